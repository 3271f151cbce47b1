#!/usr/bin/env bash
# Builds Rotaview and starts it. Without a display it runs the program on a
# virtual X server long enough to save a screenshot of its window.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

rotaview_install_packages "${ROTAVIEW_BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DROTAVIEW_BUILD_TESTS=OFF -DROTAVIEW_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target rotaview -j"$(nproc)"
program=build/release/app/rotaview

if [ -n "${DISPLAY:-}" ] && { ! command -v xdpyinfo >/dev/null || xdpyinfo >/dev/null 2>&1; }; then
    exec "$program"
fi

rotaview_install_packages "${ROTAVIEW_XVFB_PACKAGES[@]}"
shot="$PWD/build/rotaview-screenshot.png"
echo "No display: running Rotaview on a virtual X server (Xvfb) to save a screenshot of its window."
rotaview_start_xvfb
trap 'kill "$ROTAVIEW_XVFB_PID" 2>/dev/null || true' EXIT
"$program" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
sleep 1
import -window "$window" "$shot"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "Screenshot saved to $shot"
