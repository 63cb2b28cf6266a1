#!/usr/bin/env bash
# Sets up, builds and runs every test with no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# Tests write temporary files, the log and the settings into the build folder.
export KONTORA_TEST_TMP="$PWD/build/testtmp"
export KONTORA_LOG="$KONTORA_TEST_TMP/kontora.log"
export KONTORA_CONFIG="$KONTORA_TEST_TMP/settings.ini"
mkdir -p "$KONTORA_TEST_TMP"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
