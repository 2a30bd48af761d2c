#!/usr/bin/env bash
# Installs what building and testing need (packages-run.txt and packages.txt), builds,
# and runs every test: unit, widget (offscreen) and end-to-end (Xvfb, weston). The one test that installs the package into the system runs only with
# CELVORA_SYSTEM_INSTALL=1 (and as root). CELVORA_JOBS caps the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --test
"$root/scripts/build.sh"
build=${CELVORA_BUILD_DIR:-$root/build}
cd "$build"
ctest --output-on-failure -j"${CELVORA_JOBS:-$(nproc)}" "$@"
