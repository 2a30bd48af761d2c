#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs each
# for a bounded time: FUZZ_SECONDS each (60 by default; a few for a smoke run).
# A crash input is copied into fuzz/regressions/<target>/ so the ordinary test suite
# replays it from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CELVORA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
command -v clang++ >/dev/null || { echo "clang++ is needed: apt-get install clang"; exit 1; }
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCELVORA_FUZZ=ON -DCELVORA_WERROR=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=$(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
cmake --build "$build" -j"${CELVORA_JOBS:-$(nproc)}" --target $targets >/dev/null
status=0
for t in $targets; do
    name=${t#fuzz_}
    corpus=$(mktemp -d)
    cp -r "$root/fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
    artifacts=$(mktemp -d)
    home=$(mktemp -d)  # the target's own XDG folders, as the tests have
    mkdir -m 700 "$home/runtime"
    echo "== $name (${seconds}s)"
    set +e
    QT_QPA_PLATFORM=offscreen HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home \
        XDG_CACHE_HOME=$home XDG_DATA_HOME=$home DBUS_SESSION_BUS_ADDRESS=disabled: \
        "$build/bin/$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" \
        >"$artifacts/log" 2>&1
    rc=$?
    set -e
    grep -E '^#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb' \
        "$artifacts/log" | sed 's/^/   /'
    if [ $rc -ne 0 ]; then
        status=1
        mkdir -p "$root/fuzz/regressions/$name"
        for f in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
            [ -e "$f" ] && cp "$f" "$root/fuzz/regressions/$name/" && echo "   kept $(basename "$f")"
        done
        tail -30 "$artifacts/log"
    else
        echo "   no findings"
    fi
    rm -rf "$corpus" "$artifacts" "$home"
done
exit $status
