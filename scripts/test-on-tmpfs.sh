#!/usr/bin/env bash
# Runs the tests of a build once more with /tmp, and so TMPDIR, on a fresh tmpfs (where a
# small write takes well under a millisecond), then checks that they left nothing there.
# The tmpfs is mounted in a private mount and network namespace: no one else sees it, and
# the tests' X servers and buses are the only ones their programs can meet. Needs root
# (CAP_SYS_ADMIN). When the private mount cannot be made, the run fails, with the reason;
# only a run that is neither as root nor in CI ($CI set) is skipped, with a message.
# Usage: test-on-tmpfs.sh [ctest arguments...]   (build/ or $CELVORA_BUILD_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CELVORA_BUILD_DIR:-$root/build}
namespace=(unshare --mount --net --propagation private)
if ! why=$("${namespace[@]}" mount -t tmpfs tmpfs /tmp 2>&1); then
    if [ "$(id -u)" -ne 0 ] && [ -z "${CI:-}" ]; then
        echo "SKIP: no run on a tmpfs: a private mount needs root (${why:-no reason given})"
        exit 0
    fi
    echo "FAIL: no run on a tmpfs: the private mount could not be made: ${why:-no reason given}"
    exit 1
fi
exec "${namespace[@]}" bash -c '
    set -uo pipefail
    mount -t tmpfs -o mode=1777,size=4g tmpfs /tmp || exit 1
    export TMPDIR=/tmp
    cd "$1" && shift
    ctest --output-on-failure "$@"
    status=$?
    # X servers leave their empty socket folders (.X11-unix and the like); nothing else may stay.
    left=$(find /tmp -mindepth 1 ! \( -type d -name ".*-unix" -empty \) -print)
    if [ -n "$left" ]; then
        echo "FAIL: the tests left in /tmp:"
        echo "$left"
        status=1
    fi
    exit $status
' bash "$build" "$@"
