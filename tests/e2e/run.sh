#!/usr/bin/env bash
# Runs the end-to-end tests: a private X server (Xvfb) with a small window manager,
# a private session bus with the accessibility bus, and the real executable.
# Usage: run.sh BIN_DIR [unittest names...]
set -euo pipefail
bin_dir=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/celvora-e2e.XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# A display number nobody uses.
display=""
for n in $(seq 90 140); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.05; done

export DISPLAY=:$display
export CELVORA_BIN_DIR=$bin_dir CELVORA_E2E_WORK=$work
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_DATA_HOME=$work/data HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0

exec dbus-run-session -- bash -c '
    openbox >"$CELVORA_E2E_WORK/openbox.log" 2>&1 &
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$CELVORA_E2E_WORK/atspi.log" 2>&1 &
    sleep 0.3
    cd "'"$here"'" && /usr/bin/python3 -m unittest -v "$@"
' bash "${@:-e2e_tests}" 2> >(grep -v -E "dbus-daemon|fd limit" >&2)
