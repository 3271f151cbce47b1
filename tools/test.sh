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

run_suite() {
    local folder=$1
    shift
    echo "== $folder"
    "${ROTAVIEW_AS_USER[@]}" cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
    "${ROTAVIEW_AS_USER[@]}" cmake --build "$folder" -j"$jobs"
    "${ROTAVIEW_AS_USER[@]}" ctest --test-dir "$folder" --output-on-failure -j"$jobs" --timeout 600
}

run_suite build/tests
run_suite build/sanitize -DROTAVIEW_SANITIZE=ON -DROTAVIEW_BUILD_BENCH=OFF
