#!/usr/bin/env bash
# Tries the README's two commands as a new user would, on a fresh minimal Debian 12
# (debootstrap --variant=minbase) with /tmp on a tmpfs, and prints what each took:
#   1. ./scripts/run.sh must show the main window and install no test tool (nothing of
#      scripts/packages.txt), leaving nothing in /tmp or ~/.dbus;
#   2. ./scripts/test.sh must exit 0 and leave nothing in /tmp.
# The root gets a clone of this repository's committed HEAD. Everything is mounted in a
# private mount namespace, so the mounts go when the script ends; the tests run without
# network (their packages are installed first, as test.sh itself would). The program of
# step 1 shows on a private Xvfb of this machine, reached through its abstract socket.
# As root; needs debootstrap, Xvfb and xdotool here, about 6 GB of disk and a Debian mirror.
# Usage: check-fresh-debian.sh [WORK_DIR]   (default /var/tmp/celvora-fresh, removed at
#        the end unless KEEP=1; MIRROR, CELVORA_JOBS as for the other scripts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-/var/tmp/celvora-fresh}
mirror=${MIRROR:-http://deb.debian.org/debian}
jobs=${CELVORA_JOBS:-$(nproc)}
[ "$(id -u)" -eq 0 ] || { echo "FAIL: needs root (debootstrap, chroot, mounts)"; exit 1; }
for tool in debootstrap Xvfb xdotool unshare; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is not installed here"; exit 1; }
done

if [ -z "${CELVORA_FRESH_INSIDE:-}" ]; then
    # Once more inside a private mount namespace: nothing mounted here is seen outside.
    CELVORA_FRESH_INSIDE=1 exec unshare --mount --propagation private "$0" "$work"
fi

target=$work/root
log=$work/log
display_pid=""
cleanup() {
    [ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    [ "${KEEP:-0}" = 1 ] && return
    umount -R "$target/dev/pts" "$target/dev/shm" "$target/dev" "$target/proc" "$target/sys" \
        "$target/tmp" 2>/dev/null || true
    # Never into a file system still mounted there (this machine's /dev above all).
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
rm -rf --one-file-system "$work"
mkdir -p "$work" "$log"

installed_kib() {  # the installed size of every package in the root, in KiB
    chroot "$target" dpkg-query -W -f='${Installed-Size}\n' | awk '{s += $1} END {print s}'
}
mib() { echo $((($1 + 512) / 1024)); }
in_root() {  # COMMAND...: as root logged in on a text console of the fresh machine
    chroot "$target" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        CELVORA_JOBS="$jobs" "$@"
}
leftovers() {  # what a command left in the root's /tmp and ~/.dbus (X's empty socket folders aside)
    find "$target/tmp" -mindepth 1 ! \( -type d -name ".*-unix" -empty \) -print
    [ ! -e "$target/root/.dbus" ] || find "$target/root/.dbus" -print
}

echo "== debootstrap (minbase, bookworm)"
SECONDS=0
debootstrap --variant=minbase bookworm "$target" "$mirror" >"$log/debootstrap" 2>&1 ||
    { tail -20 "$log/debootstrap"; echo "FAIL: debootstrap"; exit 1; }
echo "   ${SECONDS} s, $(mib "$(installed_kib)") MiB installed"
cp /etc/resolv.conf "$target/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' >"$target/usr/sbin/policy-rc.d"  # no services start in a chroot
chmod +x "$target/usr/sbin/policy-rc.d"
mount -t proc proc "$target/proc"
mount -t sysfs sysfs "$target/sys"
mount --bind /dev "$target/dev"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$target/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$target/dev/shm"
mount -t tmpfs -o mode=1777,size=4g tmpfs "$target/tmp"
git clone -q --no-hardlinks "$root" "$target/root/celvora"

echo "== start command: ./scripts/run.sh"
base=$(installed_kib)
display=$((200 + RANDOM % 200))
while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >"$log/xvfb" 2>&1 &
display_pid=$!
SECONDS=0
in_root env DISPLAY=:$display bash -c 'cd /root/celvora && ./scripts/run.sh' >"$log/run" 2>&1 &
starter=$!
window=""
while [ -z "$window" ] && kill -0 $starter 2>/dev/null && [ $SECONDS -lt 3600 ]; do
    sleep 2
    window=$(DISPLAY=:$display xdotool search --onlyvisible --name '^Celvora$' 2>/dev/null | head -1 || true)
done
[ -n "$window" ] || { tail -30 "$log/run"; echo "FAIL: no main window after ${SECONDS} s"; exit 1; }
echo "   the main window showed after ${SECONDS} s"
program=$(DISPLAY=:$display xdotool getwindowpid "$window")
kill "$program"
wait $starter || true
kill "$display_pid"
wait "$display_pid" 2>/dev/null || true
display_pid=""
run_kib=$(($(installed_kib) - base))
echo "   installed: $(mib $run_kib) MiB"
echo "   its output: $(wc -l <"$log/run") lines"
status=0
tools=$(grep -v -E '^\s*(#|$)' "$target/root/celvora/scripts/packages.txt" | while read -r p; do
    chroot "$target" dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' && echo "$p"
done || true)
[ -z "$tools" ] || { echo "FAIL: the start command installed test tools: $tools"; status=1; }
left=$(leftovers)
[ -z "$left" ] || { echo "FAIL: the start command left behind:"; echo "$left"; status=1; }
echo "   the start command again, nothing changed:"
SECONDS=0
in_root bash -c 'cd /root/celvora && timeout 60 ./scripts/setup.sh && timeout 300 ./scripts/build.sh --quiet Pixmora celvora_help' \
    >"$log/run-again" 2>&1 || { cat "$log/run-again"; echo "FAIL: the second build"; status=1; }
echo "   ${SECONDS} s, $(wc -l <"$log/run-again") lines of output"
[ ! -s "$log/run-again" ] || { head "$log/run-again"; status=1; }

echo "== test command: ./scripts/test.sh"
base=$(installed_kib)
SECONDS=0
in_root bash -c 'cd /root/celvora && ./scripts/setup.sh --test' >"$log/setup-test" 2>&1 ||
    { tail -30 "$log/setup-test"; echo "FAIL: installing the test tools"; exit 1; }
echo "   the test tools: ${SECONDS} s, $(mib $(($(installed_kib) - base))) MiB installed"
echo "   run and test together: $(mib $(($(installed_kib) - base + run_kib))) MiB"
# The tests need no network: without one they cannot meet this machine's X servers either.
SECONDS=0
set +e
unshare --net chroot "$target" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CELVORA_JOBS="$jobs" \
    bash -c 'cd /root/celvora && ./scripts/test.sh' >"$log/test" 2>&1
rc=$?
set -e
echo "   exit code $rc after ${SECONDS} s"
grep -E 'tests passed|tests failed out of' "$log/test" | sed 's/^/   /' || true
if [ $rc -ne 0 ]; then
    grep -E '^ *[0-9]+ - |\*\*\*Failed|Failed  |FAIL' "$log/test" | head -30
    status=1
fi
left=$(leftovers)
[ -z "$left" ] || { echo "FAIL: the test command left behind:"; echo "$left"; status=1; }
[ "${KEEP:-0}" != 1 ] || echo "   the root and the logs stay in $work"
[ $status -eq 0 ] && echo "PASS: both commands on a fresh minimal Debian 12"
exit $status
