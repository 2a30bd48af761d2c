#!/usr/bin/env bash
# CI's Windows step: builds the Windows package (scripts/build-windows.sh) and runs its
# tests under Wine (ctest -L wine in the Linux build tree, build/ or $CELVORA_BUILD_DIR),
# when that fits in CI's time. With Qt for Windows cached it always does; a cold cache
# means building Qt first, which is done only when the estimate below fits in what is left
# of CI's 60 minutes (CELVORA_CI_WINDOWS=0 leaves it out). CELVORA_CI_ELAPSED gives the
# seconds CI has already taken.
# The last line printed is the verdict for CI's summary; it exits 0 when the step was
# skipped, and fails when it ran and failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/windows-env.sh"
build=${CELVORA_BUILD_DIR:-$root/build}
procs=$(nproc)

# Measured (see README, "Building for Windows"): the Qt build costs this much processor
# time, and the program, package and Wine tests take this long on top.
qt_cpu_seconds=4000
rest_seconds=600
limit_seconds=3600
elapsed=${CELVORA_CI_ELAPSED:-0}

if [ -f "$CELVORA_WINDOWS_QT/build-time.txt" ]; then
    why="Qt for Windows is cached in $CELVORA_WINDOWS_QT"
elif [ "${CELVORA_CI_WINDOWS:-}" = 0 ]; then
    echo "windows: skipped: CELVORA_CI_WINDOWS=0 and no cached Qt for Windows in" \
        "$CELVORA_WINDOWS_QT; run scripts/build-windows.sh by hand"
    exit 0
else
    # The build keeps every processor busy: its wall time is its processor time shared out.
    estimate=$((qt_cpu_seconds / procs + rest_seconds))
    if [ $((elapsed + estimate)) -gt "$limit_seconds" ]; then
        echo "windows: skipped: no cached Qt for Windows, and building it on $procs processors" \
            "(about $((estimate / 60)) min with the tests) would take CI past" \
            "$((limit_seconds / 60)) min after $((elapsed / 60)) min; run scripts/build-windows.sh by hand"
        exit 0
    fi
    why="Qt for Windows built now: about $((estimate / 60)) min on $procs processors fits"
    export CELVORA_QT_JOBS=$procs
fi

"$root/scripts/build-windows.sh"
(cd "$build" && ctest --output-on-failure -L '^wine$')
echo "windows: ran ($why)"
