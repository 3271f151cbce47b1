#!/usr/bin/env bash
# Builds Rotaview and runs the whole test suite twice: a normal build, and a
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
#
# Run it as yourself: it asks sudo for the package installation only, when
# packages are missing. Started through sudo, it builds and tests as the user
# who called sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

rotaview_install_packages "${ROTAVIEW_BUILD_PACKAGES[@]}" "${ROTAVIEW_XVFB_PACKAGES[@]}" "${ROTAVIEW_TEST_PACKAGES[@]}"
jobs=$(nproc)

# What each build took and how many tests ran, printed at the end.
timings=()
ran=0
failed=0

run_suite() {
    local folder=$1
    shift
    echo "== $folder"
    local start=$SECONDS
    "${ROTAVIEW_AS_USER[@]}" cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
    "${ROTAVIEW_AS_USER[@]}" cmake --build "$folder" -j"$jobs"
    local built=$SECONDS
    "${ROTAVIEW_AS_USER[@]}" ctest --test-dir "$folder" --output-on-failure -j"$jobs" --timeout 600 | "${ROTAVIEW_AS_USER[@]}" tee "$folder/ctest.log"
    timings+=("$folder: built in $((built - start)) s, tested in $((SECONDS - built)) s")
    local counts
    counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$folder/ctest.log" | tail -1)
    failed=$((failed + ${counts% *}))
    ran=$((ran + ${counts#* }))
}

run_suite build/tests
run_suite build/sanitize -DROTAVIEW_SANITIZE=ON -DROTAVIEW_BUILD_BENCH=OFF
echo "== wall time"
printf '%s\n' "${timings[@]}"
echo "whole suite: $SECONDS s"
echo "suite: $((ran - failed)) passed, $failed failed"
