#!/usr/bin/env bash
# Runs the Windows build under Wine: the package unpacked as a user unpacks it, in a
# private Wine prefix under the build tree (never ~/.wine), with Wine's own temporary
# files there too. Usage:
#   run.sh cli WINDOWS_BUILD_DIR LINUX_BIN_DIR   the tool's tests, run against celvora.exe
#   run.sh gui WINDOWS_BUILD_DIR [TESTS...]      the editor in Xvfb, driven by real X input
# Exits 77 (skipped) when there is no Windows build or no Wine.
set -euo pipefail
kind=$1
windows_build=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

zip=$(ls "$windows_build"/Celvora-*-windows-x64.zip 2>/dev/null | head -n 1 || true)
if [ -z "$zip" ]; then
    echo "SKIPPED: no Windows build in $windows_build (scripts/build-windows.sh makes it)"
    exit 77
fi
if [ ! -x "$wine" ]; then
    echo "SKIPPED: Wine is not installed (Debian packages wine and wine64)"
    exit 77
fi

# One prefix for the build tree, made once (it is some 700 MB); the tests that use it
# take turns (CTest's resource lock), so each may end every Wine process of it.
state=$PWD
export WINEPREFIX=$state/prefix TMPDIR=$state/prefix-tmp WINEDEBUG=-all
# No Mono or Gecko installer: there is nothing to download them from, and the program
# needs neither.
export WINEDLLOVERRIDES="mscoree=d"
mkdir -p "$TMPDIR"
if [ ! -f "$WINEPREFIX/.celvora-ready" ]; then
    rm -rf "$WINEPREFIX"
    WINEDLLOVERRIDES="mscoree,mshtml=d" "$wine" wineboot -i >/dev/null 2>&1
    "$wineserver" -w
    touch "$WINEPREFIX/.celvora-ready"
fi

work=$state/work-$kind
rm -rf "$work"
mkdir -p "$work"
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    [ -n "${OPENBOX_PID:-}" ] && kill "$OPENBOX_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
"$wineserver" -k 2>/dev/null || true  # nothing of an earlier run is left running
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work"
package=$(ls -d "$work"/Celvora-*-windows-x64)
export CELVORA_WINDOWS_PACKAGE=$package CELVORA_WINE=$wine
export PYTHONDONTWRITEBYTECODE=1

case $kind in
    cli)
        bin_dir=$1
        # The tests start "celvora" in CELVORA_BIN_DIR: here that is celvora.exe in Wine.
        mkdir -p "$work/bin"
        printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$wine" "$package/celvora.exe" >"$work/bin/celvora"
        chmod +x "$work/bin/celvora"
        "$wineserver" -p 30  # one server for the whole run: each start is quicker
        CELVORA_BIN_DIR=$work/bin HOME=$work python3 "$here/cli_tests.py" "$bin_dir"
        ;;
    gui)
        . "$here/../e2e/xsession.sh"
        start_xvfb "$work"
        start_openbox "$work"
        cd "$here"
        CELVORA_WINE_WORK=$work python3 -m unittest -v "${@:-wine_gui}"
        ;;
    *)
        echo "usage: $0 cli|gui WINDOWS_BUILD_DIR ..." >&2
        exit 2
        ;;
esac
