#!/usr/bin/env bash
# Sets up, builds and starts the suite on its default data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/bin/wuxmain "$@"
