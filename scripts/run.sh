#!/usr/bin/env bash
# Sets up, builds and starts the program, in the folder that holds its tips and help.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${CELVORA_BUILD_DIR:-$root/build}
cd "$build/bin"
exec ./Pixmora "$@"
