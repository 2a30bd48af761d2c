#!/usr/bin/env bash
# The set-up scripts, each run on a small fixture in a private folder.
# Usage: test_setup_scripts.sh SOURCE_DIR CASE
#   run-quiet-and-clean  run.sh prints nothing when nothing changed, and a login without
#                        a runtime folder or a session bus gets private ones for the run,
#                        with nothing left behind
#   tmpfs-mount-refused  test-on-tmpfs.sh fails when its mount cannot be made, except in a
#                        run neither as root nor in CI, which it skips
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d -t celvora-scripts.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A project in the layout the scripts expect: scripts/ beside a CMakeLists.txt whose
# "program" records what it was started with.
make_fixture() {
    local root=$work/project
    mkdir -p "$root/scripts"
    cp "$source_dir"/scripts/{run.sh,build.sh,setup.sh} "$root/scripts/"
    echo cmake >"$root/scripts/packages-run.txt"  # installed wherever the tests build
    cat >"$root/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(RunFixture NONE)
set(program ${CMAKE_BINARY_DIR}/bin/Pixmora)
add_custom_command(OUTPUT ${program}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/program.sh ${program}
    DEPENDS ${CMAKE_SOURCE_DIR}/program.sh)
add_custom_target(Pixmora ALL DEPENDS ${program})
add_custom_target(celvora_help)
CMAKE
    cat >"$root/program.sh" <<'PROGRAM'
#!/bin/sh
{
    echo "runtime=$XDG_RUNTIME_DIR"
    echo "mode=$(stat -c %a "$XDG_RUNTIME_DIR" 2>/dev/null)"
    echo "bus=$DBUS_SESSION_BUS_ADDRESS"
} >"$RUN_RECORD"
PROGRAM
    chmod +x "$root/program.sh"
    echo "$root"
}

run_quiet_and_clean() {
    local root
    root=$(make_fixture)
    mkdir -p "$work/tmp"
    start() {  # the start command, in a login without a desktop session
        env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS TMPDIR="$work/tmp" \
            CELVORA_BUILD_DIR="$work/build" RUN_RECORD="$work/record" "$root/scripts/run.sh" \
            >"$work/out" 2>&1
    }
    start || fail "the first start failed: $(cat "$work/out")"
    start || fail "the second start failed: $(cat "$work/out")"
    [ ! -s "$work/out" ] || fail "the start with nothing changed printed:
$(head -20 "$work/out")"
    grep -qx "runtime=$work/tmp/celvora-runtime\..*" "$work/record" ||
        fail "the program got no private runtime folder: $(cat "$work/record")"
    grep -qx 'mode=700' "$work/record" || fail "the runtime folder is not private: $(cat "$work/record")"
    grep -qx 'bus=disabled:' "$work/record" || fail "the program could start a bus: $(cat "$work/record")"
    [ -z "$(ls -A "$work/tmp")" ] || fail "left behind: $(ls -A "$work/tmp")"
    # A desktop session's own folder and bus are used as they are.
    mkdir -m 700 "$work/session"
    XDG_RUNTIME_DIR=$work/session DBUS_SESSION_BUS_ADDRESS=unix:path=/nowhere \
        CELVORA_BUILD_DIR="$work/build" RUN_RECORD="$work/record" "$root/scripts/run.sh" >/dev/null 2>&1
    grep -qx "runtime=$work/session" "$work/record" && grep -qx 'bus=unix:path=/nowhere' "$work/record" ||
        fail "the session's own settings were replaced: $(cat "$work/record")"
}

tmpfs_mount_refused() {
    mkdir -p "$work/tools"
    # The namespace and mount refused, as in a container without CAP_SYS_ADMIN.
    printf '#!/bin/sh\necho "unshare: unshare failed: Operation not permitted" >&2\nexit 1\n' \
        >"$work/tools/unshare"
    chmod +x "$work/tools/unshare"
    local uid ci expected status
    while read -r uid ci expected; do
        printf '#!/bin/sh\necho %s\n' "$uid" >"$work/tools/id"
        chmod +x "$work/tools/id"
        [ "$ci" = - ] && ci=""
        status=0
        env CI="$ci" PATH="$work/tools:$PATH" CELVORA_BUILD_DIR="$work" \
            "$source_dir/scripts/test-on-tmpfs.sh" >"$work/out" 2>&1 || status=$?
        case $expected in
            fail) [ $status -ne 0 ] && grep -q 'Operation not permitted' "$work/out" ||
                fail "uid $uid, CI '$ci': exit $status, expected a failure with the reason: $(cat "$work/out")" ;;
            skip) [ $status -eq 0 ] && grep -q '^SKIP: ' "$work/out" ||
                fail "uid $uid, CI '$ci': exit $status, expected a skip: $(cat "$work/out")" ;;
        esac
    done <<'CASES'
0 - fail
0 true fail
1000 true fail
1000 - skip
CASES
}

case $2 in
    run-quiet-and-clean) run_quiet_and_clean ;;
    tmpfs-mount-refused) tmpfs_mount_refused ;;
    *) echo "unknown case $2"; exit 2 ;;
esac
[ $failures -eq 0 ] && echo PASS
exit $((failures > 0))
