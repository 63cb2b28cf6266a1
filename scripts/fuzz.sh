#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer into build-fuzz/
# and runs each for the given seconds (default 60) on its seed corpus.
#   bash scripts/fuzz.sh [seconds per target] [target...]
# Targets: resources rtf jet_sql table_file compound_file form_library spool xml_request
#          datev_file exchange_file office_document chart_catalogue booking_file bank_statement article_picture
# (all when none is named). New inputs go to build-fuzz/corpus/<target>/;
# an input that makes a target fail is kept as build-fuzz/crashes/<target>/
# crash-* (or leak-*, timeout-*, oom-*): mend the reader, then move the input
# into fuzz/regressions/<target>/, which the normal test run replays.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(resources rtf jet_sql table_file compound_file form_library spool xml_request datev_file exchange_file
             office_document chart_catalogue booking_file bank_statement article_picture)
fi

bash scripts/setup.sh
# The fuzz build alone needs clang 16 and its sanitizer and fuzzer run time.
for p in clang-16 libclang-rt-16-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        SUDO=""
        if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
        $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang-16 libclang-rt-16-dev
        break
    fi
done

build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-16 \
    -DCMAKE_CXX_COMPILER=clang++-16 -DKONTORA_FUZZ=ON -DKONTORA_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "${KONTORA_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzz}"

asan_options="detect_leaks=1:allocator_may_return_null=1"
if command -v llvm-symbolizer >/dev/null; then export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer)"; fi
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# The targets' scratch files (spools, databases, libraries) go to memory
# when it can take them: a database commit then costs no disk sync.
scratch="$PWD/$build/fuzztmp"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi
mkdir -p "$scratch"
failed=0
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    crashes="$build/crashes/$t"
    mkdir -p "$corpus" "$crashes"
    seeds=(fuzz/seeds/"$t")
    if [ -d fuzz/regressions/"$t" ]; then seeds+=(fuzz/regressions/"$t"); fi
    # The targets that read compound files (libgsf, built without frame
    # pointers) take full stacks of every allocation, so that the leak
    # suppressed in scripts/lsan.supp is matched by its function; slower.
    case "$t" in
    compound_file | form_library) export ASAN_OPTIONS="$asan_options:fast_unwind_on_malloc=0" ;;
    *) export ASAN_OPTIONS="$asan_options" ;;
    esac
    echo "== $t: ${seconds} s"
    # -rss_limit_mb and -malloc_limit_mb make a huge allocation a finding;
    # -timeout one that takes longer than 10 s on one input.
    if ! TMPDIR="$scratch" "$build/bin/${t}_fuzz" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=65536 -artifact_prefix="$crashes/" \
        "$corpus" "${seeds[@]}" 2>"$build/$t.log"; then
        echo "   $t found a fault: see $build/$t.log and $crashes/"
        failed=1
    fi
    tail -n 1 "$build/$t.log"
done
exit $failed
