#!/usr/bin/env bash
# Configures and builds into build/, or the folder KONTORA_BUILD_DIR names
# (Ninja, ccache when present, all cores); arguments go to the configure step.
# Prints the time of each step.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
build="${KONTORA_BUILD_DIR:-build}"
stage configure cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
stage build cmake --build "$build" --parallel "$(nproc)"
