#!/usr/bin/env bash
# Runs the dial fuzzer for as long as asked: builds it with clang in
# build-fuzz, then fuzzes from the seed corpus and from what earlier runs
# found there, for SECONDS seconds (default 600), on one core.
#
#   tools/fuzz.sh [SECONDS] [LIBFUZZER_OPTIONS...]
#
# At the end it prints the number of inputs run (stat::number_of_executed_units).
# A crash, a leak or a broken invariant stops the run and leaves the input in
# build-fuzz/crash-* (or leak-*); to see what it does:
#
#   ROTAVIEW_FUZZ_TRACE=1 QT_QPA_PLATFORM=offscreen build-fuzz/fuzz/dial_fuzzer build-fuzz/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

rotaview_install_packages "${ROTAVIEW_BUILD_PACKAGES[@]}" "${ROTAVIEW_TEST_PACKAGES[@]}"
seconds=${1:-600}
[ $# -gt 0 ] && shift
exec fuzz/run_fuzzer.sh build-fuzz -max_total_time="$seconds" "$@"
