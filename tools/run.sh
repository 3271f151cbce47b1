#!/usr/bin/env bash
# Builds Rotaview and starts it. Without a display it runs the program on a
# virtual X server long enough to save a screenshot of its window.
#
# Run it as yourself: it asks sudo for the package installation only, when
# packages are missing. Started through sudo, it builds and runs the program
# as the user who called sudo; the program never runs as root because of
# this script.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

rotaview_install_packages "${ROTAVIEW_BUILD_PACKAGES[@]}"
"${ROTAVIEW_AS_USER[@]}" cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DROTAVIEW_BUILD_TESTS=OFF -DROTAVIEW_BUILD_BENCH=OFF >/dev/null
# The mixer example (examples/mixer) comes along: a few small files more;
# and the Python module, which examples/python/mixer.py finds there.
targets=(rotaview rotaview-mixer)
grep -q '^ROTAVIEW_BUILD_PYTHON:BOOL=ON' build/release/CMakeCache.txt && targets+=(rotaview_python)
"${ROTAVIEW_AS_USER[@]}" cmake --build build/release --target "${targets[@]}" -j"$(nproc)"
program=build/release/app/rotaview

if [ -n "${DISPLAY:-}" ] && { ! command -v xdpyinfo >/dev/null || xdpyinfo >/dev/null 2>&1; }; then
    exec "${ROTAVIEW_AS_USER_RUN[@]}" "$program"
fi

rotaview_install_packages "${ROTAVIEW_XVFB_PACKAGES[@]}"
source tools/x_session.sh
shot="$PWD/build/rotaview-screenshot.png"
echo "No display: running Rotaview on a virtual X server (Xvfb) to save a screenshot of its window."
session=$(mktemp -d "${TMPDIR:-/tmp}/rotaview-run.XXXXXX")
pid=
trap 'stop_processes $pid $WM_PID $XVFB_PID; rm -rf "$session"' EXIT
start_xvfb "$session"
# A small window manager gives the window its frame and the focus.
start_window_manager "$session"
"${ROTAVIEW_AS_USER_RUN[@]}" "$program" >"$session/rotaview.log" 2>&1 &
pid=$!
await_window Form1 "$session/rotaview.log" "$session/windows"
sleep 1
"${ROTAVIEW_AS_USER[@]}" import -window "$(frame_of "$WINDOW")" "$shot"
echo "Screenshot saved to $shot"
