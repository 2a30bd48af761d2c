#!/usr/bin/env bash
# Configures and builds into build/ (or $CELVORA_BUILD_DIR). CELVORA_CMAKE_ARGS adds
# options to the configuration (CI: -DCELVORA_WERROR=ON); CELVORA_JOBS caps the jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CELVORA_BUILD_DIR:-$root/build}
# shellcheck disable=SC2086 # the options are words
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CELVORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"${CELVORA_JOBS:-$(nproc)}"
