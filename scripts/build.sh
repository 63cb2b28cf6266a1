#!/usr/bin/env bash
# Configures and builds into build/, or the folder KONTORA_BUILD_DIR names
# (Ninja, ccache when present, all cores); arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${KONTORA_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
