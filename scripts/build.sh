#!/usr/bin/env bash
# Configures and builds into build/ (or $CELVORA_BUILD_DIR): everything, or the targets
# given. CELVORA_CMAKE_ARGS adds options to the configuration (CI: -DCELVORA_WERROR=ON);
# CELVORA_JOBS caps the jobs. With --quiet only the steps that do work are shown, so a
# build with nothing to do prints nothing.
# Usage: build.sh [--quiet] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CELVORA_BUILD_DIR:-$root/build}
quiet=false
if [ "${1:-}" = --quiet ]; then
    quiet=true
    shift
fi
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
# shellcheck disable=SC2086 # the options are words
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CELVORA_CMAKE_ARGS:-} >/dev/null
build_command=(cmake --build "$build" -j"${CELVORA_JOBS:-$(nproc)}" "${targets[@]}")
if ! $quiet; then
    exec "${build_command[@]}"
fi
# The lines every build prints, work or not: targets found up to date, the code
# generators' checks and the dependency scans.
set +e
"${build_command[@]}" 2>&1 | grep -v -E \
    '^(\[ *[0-9]+%\] )?(Built target |Automatic (MOC|RCC|UIC|MOC and UIC) for target )|^Consolidate compiler generated dependencies of target '
status=${PIPESTATUS[0]}
set -e
exit "$status"
