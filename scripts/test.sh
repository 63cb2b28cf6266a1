#!/usr/bin/env bash
# Sets up, builds and runs every test with no display; prints each stage's
# time (set-up, configure, build, database, tests).
# --sanitize: builds into build-asan/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; a memory fault, a leak or undefined behaviour
# fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
export KONTORA_BUILD_DIR=build
cmake_args=(-DKONTORA_LINE_TABLES=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
    KONTORA_BUILD_DIR=build-asan
    # clang compiles the instrumented objects in two thirds of g++'s time;
    # the normal build, the one users run, stays with g++ (README).
    cmake_args+=(-DKONTORA_SANITIZE=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
    # Set before the build too: the build lists each test program's cases
    # by running it. Leaks inside third-party libraries are suppressed in
    # scripts/lsan.supp.
    # intercept_tls_get_addr=0: the leak check's tracer of clang 14's run
    # time now and then crashed reading the thread-local blocks of libraries
    # loaded later (libpq and its TLS libraries) when a program ended; those
    # blocks are then no roots of the scan, which can add a report, never
    # hide one.
    export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
stage set-up bash scripts/setup.sh
bash scripts/build.sh "${cmake_args[@]}"
export QT_QPA_PLATFORM=offscreen
# Tests write temporary files, the log and the settings into the build
# folder, or into the build folder's name below KONTORA_TEST_ROOT when that
# is set: in a folder in memory (/dev/shm) the databases' writes through to
# the disk cost nothing (README, "Build and test time").
export KONTORA_TEST_TMP="${KONTORA_TEST_ROOT:-$PWD}/$KONTORA_BUILD_DIR/testtmp"
export KONTORA_LOG="$KONTORA_TEST_TMP/kontora.log"
export KONTORA_CONFIG="$KONTORA_TEST_TMP/settings.ini"
mkdir -p "$KONTORA_TEST_TMP"
# The PostgreSQL tests run against a throwaway server of their own on a Unix
# socket in a temporary folder, stopped at the end; a server that does not
# start fails the run.
pg_dir=$(mktemp -d /tmp/kontora-pg.XXXXXX)
trap 'bash scripts/pg_cluster.sh stop "$pg_dir"' EXIT
stage database bash scripts/pg_cluster.sh start "$pg_dir" >/dev/null
export KONTORA_PG_SOCKET="$pg_dir"
# One test a core: two a core made neither half faster on a quiet machine
# (README).
stage tests ctest --test-dir "$KONTORA_BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600
