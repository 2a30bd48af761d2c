#!/usr/bin/env bash
# Runs the end-to-end tests: a private X server (Xvfb) with a small window manager,
# a private session bus with the accessibility bus, and the real executable.
# Usage: run.sh BIN_DIR [unittest names...] (every module when none is named; CTest runs
# each module as an entry of its own, with its own X server and bus, beside the others)
set -euo pipefail
bin_dir=$(cd "$1" && pwd)  # absolute: the tests run from their own folders
shift
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d -t celvora-e2e.XXXXXX)
cleanup() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

modules=("$@")
[ ${#modules[@]} -gt 0 ] || modules=(e2e_tests e2e_access e2e_document e2e_set e2e_task e2e_screens e2e_frames e2e_bigfont)

. "$here/xsession.sh"
start_xvfb "$work"
export CELVORA_BIN_DIR=$bin_dir CELVORA_E2E_WORK=$work
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_DATA_HOME=$work/data HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PYTHONDONTWRITEBYTECODE=1  # nothing written into the source tree

# Inside the private session: the window manager and the accessibility bus, then the
# tests; everything started there is ended before the session closes.
dbus-run-session -- bash -c '
    . "$1/xsession.sh"
    start_openbox "$CELVORA_E2E_WORK" || { kill "$OPENBOX_PID"; exit 1; }
    wm=$OPENBOX_PID
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$CELVORA_E2E_WORK/atspi.log" 2>&1 &
    bus=$!
    # Answers once the accessibility bus is there (starting it if need be).
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null || exit 1
    cd "$1" && shift
    /usr/bin/python3 -m unittest -v "$@"
    rc=$?
    kill $wm $bus 2>/dev/null
    pkill -P $bus 2>/dev/null
    wait 2>/dev/null
    exit $rc
' bash "$here" "${modules[@]}" 2>"$work/session.log" || { rc=$?; grep -v -E 'dbus-daemon|fd limit' "$work/session.log" >&2; exit $rc; }
grep -v -E 'dbus-daemon|fd limit' "$work/session.log" >&2
