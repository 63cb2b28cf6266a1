#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent and
# non-interactive: packages already present are not touched, so a second run
# costs only one dpkg query.
set -euo pipefail

PACKAGES=(
  # The build: compiler, CMake with Ninja, ccache when present, pkg-config
  # (finds libgsf for runtime/cfb), LLVM's linker when present (links in a
  # third of the processor time of the default one).
  g++ cmake ninja-build ccache pkg-config lld
  # The sanitizer build compiles with clang and its sanitizer run time: g++
  # took half again as long for the instrumented objects (README).
  clang-14 libclang-rt-14-dev
  # Libraries: SQLite (runtime/db), Qt widgets and printing
  # (framework/controls/qt, framework/qtui, host), compound files
  # (runtime/cfb), JPEG pictures (framework/controls), password hashes and
  # ZIP containers (runtime/utils).
  libsqlite3-dev qt6-base-dev libgsf-1-dev libjpeg-dev libssl-dev zlib1g-dev
  # Multi-page TIFF files of the mail spool pipeline (tools/TiffSpooler).
  libtiff-dev
  # DataMatrix symbols of the postage imprint (tools/StampPaint).
  libdmtx-dev
  # HTTP transfers of the online-services client (tools/Ticket).
  libcurl4-openssl-dev
  # The database server's client library (runtime/db), and the server the
  # tests start a throwaway cluster of (scripts/pg_cluster.sh).
  libpq-dev postgresql
  # Icons: Qt's SVG plugins draw the bundled icons (framework/controls/qt/
  # icons); a desktop icon theme for QIcon::fromTheme.
  libqt6svg6 adwaita-icon-theme
  # Qt's own dialogs (colour, file, font, print) in German (host).
  qt6-translations-l10n
  # Tests: GoogleTest; Python runs the layering check (scripts/layering) and,
  # with olefile, reads our compound files back (runtime/cfb, framework/forms);
  # the sqlite3 shell looks into the first start's database (host/tests).
  libgtest-dev python3 python3-olefile sqlite3
  # Tests: check digits and bank identifiers cross-checked (app/shared/KtZvk).
  python3-stdnum
  # Tests: a written RTF memo opens in LibreOffice, its PDF read back by
  # pdftotext (runtime/rtf/tests/libreoffice_test.cpp).
  libreoffice-writer-nogui poppler-utils
  # Tests: printed barcodes are read back by zbarimg (framework/qtui/tests);
  # our ZIP files are checked by the system's zip and unzip (runtime/utils).
  zbar-tools zip unzip
  # The overview's spreadsheet export (app/shared/KtChef), read back by an
  # independent reader in its tests.
  libxlsxwriter-dev xlsx2csv
  # Benchmarks (bench/, KONTORA_BENCH).
  libbenchmark-dev
)
# The peer benchmark (bench/peer_bench.cpp) compares with hledger and
# ledger-cli: only with --bench-peers.
if [ "${1:-}" = "--bench-peers" ]; then
  PACKAGES+=(hledger ledger)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
