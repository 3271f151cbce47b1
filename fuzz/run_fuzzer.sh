#!/usr/bin/env bash
# Builds the dial fuzzer with clang in FOLDER (a build of the project with
# ROTAVIEW_BUILD_FUZZER) and runs it over the seed
# corpus kept in the repository, with the libFuzzer options given after the
# folder (-runs=3000 -seed=1, -max_total_time=600, ...).
#
#   run_fuzzer.sh [--fresh] FOLDER [LIBFUZZER_OPTIONS...]
#
# The inputs it finds go to FOLDER/found and are read again by the next run,
# never into the repository's corpus; --fresh starts from the corpus alone,
# so that a run with a fixed seed and number of runs is the same every time.
# A crashing input is written into FOLDER as crash-*.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fresh=0
if [ "${1:-}" = --fresh ]; then
    fresh=1
    shift
fi
folder=${1:?usage: run_fuzzer.sh [--fresh] FOLDER [LIBFUZZER_OPTIONS...]}
shift

root=$(dirname "$here")

# A folder configured before from another source tree (the fuzzer was once a
# project of its own) is configured afresh.
if [ -f "$folder/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$folder/CMakeCache.txt"; then
    rm -rf "$folder/CMakeCache.txt" "$folder/CMakeFiles"
fi
# The project's libraries with the fuzzer's instrumentation, and the fuzzer:
# nothing else.
cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DROTAVIEW_BUILD_FUZZER=ON -DROTAVIEW_BUILD_APP=OFF -DROTAVIEW_BUILD_BENCH=OFF \
    -DROTAVIEW_BUILD_DESIGNER_PLUGIN=OFF -DROTAVIEW_INSTALL=OFF >/dev/null
cmake --build "$folder" --target dial_fuzzer -j"${ROTAVIEW_JOBS:-2}"

[ "$fresh" = 1 ] && rm -rf "$folder/found"
mkdir -p "$folder/found"
export QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp}
cd "$folder"
exec fuzz/dial_fuzzer found "$here/corpus" -print_final_stats=1 "$@"
