#!/usr/bin/env bash
# The real program, closed by the window manager while its settings cannot be stored (the
# settings folder is a regular file): it shows its error boxes, one per window, and ends
# once they are answered. Runs in a private X server with a window manager.
# Usage: close_unstorable.sh BIN_DIR
set -euo pipefail
bin_dir=$1
work=$(mktemp -d -t celvora-close.XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}" ${OPENBOX_PID:-} ${XVFB_PID:-}; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for tool in Xvfb openbox xdotool; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

. "$(dirname "$0")/../e2e/xsession.sh"
start_xvfb "$work"

export DBUS_SESSION_BUS_ADDRESS=disabled: HOME=$work/home
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME
echo "not a folder" >"$XDG_CONFIG_HOME/VarnelloInc"

start_openbox "$work"
"$bin_dir/Pixmora" >"$work/pixmora.log" 2>&1 &
program=$!
pids+=($program)

running() { [ -e /proc/$program ] && ! grep -q '^[0-9]* ([^)]*) Z' /proc/$program/stat; }

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Celvora$' | head -1)
[ -n "$main" ] || { echo "FAIL: the main window did not appear"; exit 1; }
# The window manager runs, so the window gets activated and Alt+F4 reaches it.
close_main() {
    xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4 ||
        { echo "FAIL: the main window could not be activated"; exit 1; }
    closed_at=$SECONDS
}
close_main

# Every window still on show after the main window went is an error box: answer it.
boxes=0
deadline=$((SECONDS + 20))
while running && [ $SECONDS -lt $deadline ]; do
    box=$(xdotool search --onlyvisible --name '^Celvora$' 2>/dev/null | grep -vx "$main" | head -1 || true)
    if [ -n "$box" ]; then
        xdotool windowactivate --sync "$box" key --clearmodifiers Return ||
            { echo "FAIL: error box $box could not be activated"; exit 1; }
        boxes=$((boxes + 1))
        while xdotool search --onlyvisible --name '^Celvora$' 2>/dev/null | grep -qx "$box"; do
            sleep 0.05
            [ $SECONDS -lt $deadline ] || break
        done
    elif [ $boxes -eq 0 ] && [ $((SECONDS - closed_at)) -ge 4 ] &&
        xdotool search --onlyvisible --name '^Celvora$' 2>/dev/null | grep -qx "$main"; then
        # Nothing asked and the window still there: on a loaded machine the key can be
        # lost while the window is activated (the window was seen still open and idle).
        close_main
    fi
    sleep 0.05
done
if running; then
    echo "FAIL: the program still runs 20 s after closing ($boxes error boxes answered)"
    exit 1
fi
set +e
wait $program
rc=$?
set -e
echo "the program ended with exit code $rc after $boxes error boxes"
[ $rc -eq 0 ] || { echo "FAIL: exit code $rc"; cat "$work/pixmora.log"; exit 1; }
[ $boxes -eq 2 ] || { echo "FAIL: $boxes error boxes, expected 2 (main window, Tip of the Day)"; exit 1; }
[ "$(cat "$XDG_CONFIG_HOME/VarnelloInc")" = "not a folder" ] || { echo "FAIL: the file changed"; exit 1; }
echo PASS
