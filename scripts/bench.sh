#!/usr/bin/env bash
# Benchmarks: in-process figures (offscreen; Google Benchmark for the editing paths) and
# whole-process start-up under Xvfb (exec to the first paint, peak memory). Start-up is
# compared with two baselines measured in the same run, interleaved, by medians: a bare
# Qt window of the same widgets and a minimal Qt window. RUNS sets the rounds (31).
# Usage: bench.sh [startup]   (startup: the start-up figures alone)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CELVORA_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >/dev/null
bin=$build/bin
echo "== in-process (offscreen)"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run XDG_STATE_HOME=$work/state
export XDG_CACHE_HOME=$work/cache DBUS_SESSION_BUS_ADDRESS=disabled:
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
"$bin/celvora_bench_startup" "${RUNS:-31}"
if [ "${1:-}" != startup ]; then
    "$bin/celvora_bench" --benchmark_counters_tabular=true
    "$bin/celvora_bench_display"
    "$bin/celvora_bench_windows"
    "$bin/celvora_bench_bigfont"
    "$bin/celvora_bench_screens"
    "$bin/celvora_bench_bigfont_editor"
    "$bin/celvora_bench_animation"
    "$bin/celvora_bench_player"
fi

# Each round starts all three programs, in an order that turns from round to round; the
# medians are compared. The root is black (-br), so the timer sees the first paint.
echo "== whole process under Xvfb (exec to the first paint of the main window; peak RSS)"
display=131
while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -br -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
sleep 0.5
export DISPLAY=:$display
runs=${RUNS:-31}
names=("minimal window" "bare window, same widgets" "Celvora")
titles=(Minimal Baseline Celvora)
commands=("./celvora_baseline_window --minimal" ./celvora_baseline_window ./Pixmora)
for i in 0 1 2; do : >"$work/times$i"; done
cd "$bin"
for round in $(seq 0 $((runs - 1))); do
    for k in 0 1 2; do
        i=$(((round + k) % 3))
        # shellcheck disable=SC2086 # the command and its arguments are words
        ./celvora_first_paint "${titles[$i]}" ${commands[$i]} >>"$work/times$i"
    done
done
median() {  # COLUMN FILE
    sort -n -k"$1" "$2" | awk -v c="$1" '{v[NR] = $c} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
for i in 0 1 2; do
    t[$i]=$(median 1 "$work/times$i")
    printf '  %-28s %7.1f ms  %6.1f MiB peak RSS  (median of %d)\n' "${names[$i]}" \
        "$(echo "${t[$i]} / 1000" | bc -l)" "$(echo "$(median 2 "$work/times$i") / 1024" | bc -l)" "$runs"
done
printf '  Celvora / bare window:    %.2fx\n' "$(echo "${t[2]} / ${t[1]}" | bc -l)"
printf '  Celvora / minimal window: %.2fx\n' "$(echo "${t[2]} / ${t[0]}" | bc -l)"
