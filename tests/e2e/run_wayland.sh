#!/usr/bin/env bash
# Runs the end-to-end tests of a Wayland session: a private headless weston (no screen, no
# input seat, so the tests open no file dialog: Qt 6.4's crashes without a seat), a private
# session bus with the accessibility bus, and the real executable as a native Wayland
# client. The tests act and read back through the accessibility bus.
# Usage: run_wayland.sh BIN_DIR [unittest names...]; exits with 77 when a piece is missing.
set -euo pipefail
bin_dir=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
for tool in weston dbus-run-session python3; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so" >/dev/null ||
    { echo "SKIP: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }

work=$(mktemp -d -t celvora-wayland.XXXXXX)
weston_pid=""
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export CELVORA_BIN_DIR=$bin_dir CELVORA_E2E_WORK=$work
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_DATA_HOME=$work/data HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY QT_QPA_PLATFORMTHEME
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-celvora
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PYTHONDONTWRITEBYTECODE=1  # nothing written into the source tree

# The socket lives in the private runtime folder, so no other session is met.
weston --backend=headless-backend.so --use-pixman --socket=$WAYLAND_DISPLAY --no-config \
    --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { echo "weston did not start"; cat "$work/weston.log"; exit 1; }

dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$CELVORA_E2E_WORK/atspi.log" 2>&1 &
    bus=$!
    # Answers once the accessibility bus is there (starting it if need be).
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null || exit 1
    cd "$1" && shift
    # pyatspi calls deprecated functions of its own library on every action.
    /usr/bin/python3 -W ignore::DeprecationWarning -m unittest -v "$@"
    rc=$?
    kill $bus 2>/dev/null
    pkill -P $bus 2>/dev/null
    wait 2>/dev/null
    exit $rc
' bash "$here" "${@:-wayland_tests}" 2>"$work/session.log" || {
    rc=$?
    grep -v -E 'dbus-daemon|fd limit' "$work/session.log" >&2
    exit $rc
}
grep -v -E 'dbus-daemon|fd limit' "$work/session.log" >&2
