#!/usr/bin/env bash
# Runs a command with a private X display (Xvfb) for the parts that need one while Qt
# itself draws offscreen, such as GTK under Qt's GTK platform theme.
# Usage: with_display.sh COMMAND [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d -t celvora-display.XXXXXX)
cleanup() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
. "$here/../e2e/xsession.sh"
start_xvfb "$work"
"$@"
