#!/usr/bin/env bash
# Installs what building and running need (packages-run.txt), builds the program and
# starts it in the folder that holds its tips and help. Quiet when nothing changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --quiet Pixmora celvora_help
build=${CELVORA_BUILD_DIR:-$root/build}
cd "$build/bin"

# A login without a desktop session (a bare root shell, a container) has no session bus,
# where the bus library would start one that outlives the program and leaves its address
# in ~/.dbus, and no runtime folder, where Qt would make /tmp/runtime-USER and leave it.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -S "$XDG_RUNTIME_DIR/bus" ]; then
        export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    else
        export DBUS_SESSION_BUS_ADDRESS=disabled:
    fi
fi
if [ -n "${XDG_RUNTIME_DIR:-}" ]; then
    exec ./Pixmora "$@"
fi
XDG_RUNTIME_DIR=$(mktemp -d -t celvora-runtime.XXXXXX)  # mode 0700, as Qt wants it
export XDG_RUNTIME_DIR
./Pixmora "$@" &
program=$!
trap 'kill "$program" 2>/dev/null' HUP INT TERM
status=0
wait "$program" || status=$?
# wait returns early when a signal arrives: the program may still be ending.
while kill -0 "$program" 2>/dev/null; do wait "$program" || status=$?; done
rm -rf "$XDG_RUNTIME_DIR"
exit "$status"
