#!/usr/bin/env bash
# Benchmarks: in-process figures (Google Benchmark, offscreen) and whole-process
# start-up under Xvfb (exec to a visible window, peak memory), with a bare Qt window of
# the same widgets measured in the same run as the baseline.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CELVORA_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null
bin=$build/bin
echo "== in-process (offscreen)"
"$bin/celvora_bench" --benchmark_counters_tabular=true
"$bin/celvora_bench_display"
"$bin/celvora_bench_recovery"
"$bin/celvora_bench_windows"

echo "== whole process under Xvfb (exec to visible window; peak RSS)"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
display=131
Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
sleep 0.5
export DISPLAY=:$display XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
runs=${RUNS:-15}
measure() {  # program title
    local total=0 rss=0
    for _ in $(seq "$runs"); do
        local t0 t1 pid
        t0=$(date +%s%N)
        (cd "$bin" && exec "$1") >/dev/null 2>&1 &
        pid=$!
        # Poll as fast as xdotool answers (its own --sync waits in half seconds).
        until xdotool search --onlyvisible --pid "$pid" --name "^$2\$" >/dev/null 2>&1; do :; done
        t1=$(date +%s%N)
        total=$((total + (t1 - t0) / 1000))
        rss=$((rss + $(awk '/VmHWM/ {print $2}' /proc/$pid/status)))
        kill "$pid"; wait "$pid" 2>/dev/null || true
    done
    printf '%-28s %7.1f ms  %6.1f MiB peak RSS  (mean of %d)\n' "$1" \
        "$(echo "$total / $runs / 1000" | bc -l)" "$(echo "$rss / $runs / 1024" | bc -l)" "$runs"
}
measure ./celvora_baseline_window Baseline
measure ./Pixmora Celvora
