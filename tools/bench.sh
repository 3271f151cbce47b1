#!/usr/bin/env bash
# Builds Rotaview in Release and runs every benchmark: our dial against QDial
# in one process on the offscreen platform, tick lists of growing size, the
# full 32-bit range in a process of its own, consoles of many dials against
# the same consoles of QDials, each in a process of its own, and start-up of the program
# against the same window built from stock Qt widgets and against a bare
# QDial window on Xvfb. Prints the goals table.
#
# ROTAVIEW_BENCH_BUILD      build folder (build-bench)
# ROTAVIEW_BENCH_REPETITIONS repetitions of each in-process benchmark (5)
# ROTAVIEW_BENCH_ROUNDS     start-up rounds of each program (15)
# ROTAVIEW_BENCH_CONSOLE_ROUNDS rounds of each console, ours and QDial (15)
# ROTAVIEW_BENCH_CALLGRIND  0 skips the consoles' instruction counts (callgrind)
# ROTAVIEW_BENCH_FULL_RANGE 1 runs the full range case, 0 skips it; unset, it
#                           runs when a sample shows the tick list can take it
# Extra arguments go to the in-process run, e.g. --benchmark_filter=value_change.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

rotaview_install_packages "${ROTAVIEW_BUILD_PACKAGES[@]}" "${ROTAVIEW_BENCH_PACKAGES[@]}"
command -v python3 >/dev/null || rotaview_install_packages python3

folder=${ROTAVIEW_BENCH_BUILD:-build-bench}
repetitions=${ROTAVIEW_BENCH_REPETITIONS:-5}
rounds=${ROTAVIEW_BENCH_ROUNDS:-15}
console_rounds=${ROTAVIEW_BENCH_CONSOLE_ROUNDS:-15}
results="$folder/bench-results"

cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DROTAVIEW_BUILD_TESTS=OFF -DROTAVIEW_BUILD_BENCH=ON >/dev/null
cmake --build "$folder" --target rotaview rotaview_bench rotaview_bench_stock rotaview_bench_probe rotaview_bench_console -j"$(nproc)"
mkdir -p "$results"

# Qt wants a private runtime folder; without one it warns on every start.
# The X server's log goes there too.
source tools/x_session.sh
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
cleanup() {
    stop_processes $XVFB_PID
    rm -rf "$runtime"
}
trap cleanup EXIT

echo "== our dial and QDial, tick lists (load: $(cut -d' ' -f1-3 /proc/loadavg))"
QT_QPA_PLATFORM=offscreen "$folder/bench/rotaview_bench" \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_out="$results/dial.json" --benchmark_out_format=json "$@"

echo "== the full 32-bit range"
full_range_exit=0
QT_QPA_PLATFORM=offscreen "$folder/bench/rotaview_bench" --rotaview_full_range \
    --benchmark_out="$results/full_range.json" --benchmark_out_format=json || full_range_exit=$?

echo "== consoles of dials, ours and QDial (load: $(cut -d' ' -f1-3 /proc/loadavg))"
bash bench/console.sh "$folder/bench/rotaview_bench_console" "$console_rounds" "$results/console.json" \
    "${ROTAVIEW_BENCH_CALLGRIND:-1}"

echo "== start-up on Xvfb"
# No window manager, as bench/startup.sh asks.
start_xvfb "$runtime"
bash bench/startup.sh "$folder/bench/rotaview_bench_probe" "$folder/app/rotaview" "$folder/bench/rotaview_bench_stock" \
    "$rounds" "$results/startup.json"

echo
echo "== goals (medians, with the spread of the rounds; results in $results)"
python3 bench/report.py "$results/dial.json" "$results/full_range.json" "$full_range_exit" "$results/startup.json" \
    "$results/console.json"
