#!/usr/bin/env bash
# Lists what the last ctest run in a build tree skipped, one line per skip with its
# reason ("test_registry: fullDiskRefusesWrite: cannot mount a small tmpfs here"), from
# the full output ctest keeps: QtTest's SKIP lines, Python's "skipped '...'" and the
# scripts' "SKIP: ..." lines. Prints nothing when nothing was skipped.
# Usage: ctest-skips.sh BUILD_DIR
set -euo pipefail
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
awk '
    /^[0-9]+\/[0-9]+ Test: / { test = $3; next }
    /^SKIP   : / {
        line = substr($0, 10)
        sub(/^[A-Za-z0-9_]+::/, "", line)
        print test ": " line
        next
    }
    / \.\.\. skipped / {
        name = $1
        reason = $0
        sub(/.* \.\.\. skipped /, "", reason)
        print test ": " name ": " reason
        next
    }
    /^SKIP: / { print test ": " substr($0, 7) }
' "$log"
