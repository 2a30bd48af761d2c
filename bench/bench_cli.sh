#!/usr/bin/env bash
# celvora export of many .LCD files in one call, against reading the same files with cat
# (the I/O floor), in the same run. Usage: bench/bench_cli.sh [FILES] (default 10000);
# RUNS (default 5) repeats each measurement and the best time is printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CELVORA_BUILD_DIR:-$root/build}
count=${1:-10000}
runs=${RUNS:-5}
if [ ! -x "$build/bin/celvora" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j"$(nproc)" --target celvora >/dev/null
fi
celvora=$build/bin/celvora

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 11-byte definition files: random dots, every tenth one with dots in the hidden rows.
python3 - "$work" "$count" <<'PY'
import os, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
random.seed(1)
for i in range(count):
    rows = [random.randrange(32) for _ in range(8)] + [0, 0, 0]
    if i % 10 == 0:
        rows[8:] = [random.randrange(32) for _ in range(3)]
    with open(os.path.join(folder, "c%05d.LCD" % i), "wb") as f:
        f.write(bytes(rows))
PY
cd "$work"
files=(c*.LCD)
printf '%d files, %d bytes of arguments (ARG_MAX %d)\n' "${#files[@]}" \
    "$(printf '%s ' "${files[@]}" | wc -c)" "$(getconf ARG_MAX)"

best() {  # label command...: runs the command $runs times, prints the best wall time
    local label=$1 min=0
    shift
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null
        t1=$(date +%s%N)
        local us=$(((t1 - t0) / 1000))
        if [ "$min" -eq 0 ] || [ "$us" -lt "$min" ]; then min=$us; fi
    done
    printf '%-44s %9.1f ms\n' "$label" "$(echo "$min / 1000" | bc -l)"
}

cat "${files[@]}" >/dev/null  # warm the page cache for both
best "cat (read every file, the I/O floor)" cat "${files[@]}"
best "celvora export of 1 file (start-up alone)" "$celvora" export --format c "${files[0]}"
for format in basic c json; do
    best "celvora export --banks --format $format" "$celvora" export --banks --format "$format" "${files[@]}"
done
best "celvora export --banks --format c -o out.h" "$celvora" export --banks --format c -o out.h "${files[@]}"
printf '%s' "${files[@]/%/$'\n'}" >list.txt
best "celvora export --banks --format c @list.txt" "$celvora" export --banks --format c @list.txt
# Every character of one name: each gets the next free number (heart, heart_2, ...).
for _ in $(seq "$count"); do printf '%s\n' "${files[0]}"; done >same.txt
best "celvora export --banks --format c, one name" "$celvora" export --banks --format c @same.txt
printf 'output of the c export: %d bytes, %d banks\n' "$(wc -c <out.h)" "$(grep -c '_count = ' out.h)"
