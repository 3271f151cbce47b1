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
"${ROTAVIEW_AS_USER[@]}" cmake --build build/release --target rotaview -j"$(nproc)"
program=build/release/app/rotaview

if [ -n "${DISPLAY:-}" ] && { ! command -v xdpyinfo >/dev/null || xdpyinfo >/dev/null 2>&1; }; then
    exec "${ROTAVIEW_AS_USER_RUN[@]}" "$program"
fi

rotaview_install_packages "${ROTAVIEW_XVFB_PACKAGES[@]}"
shot="$PWD/build/rotaview-screenshot.png"
echo "No display: running Rotaview on a virtual X server (Xvfb) to save a screenshot of its window."
rotaview_start_xvfb
# A small window manager gives the window its frame and the focus.
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" "$ROTAVIEW_XVFB_PID" 2>/dev/null || true' EXIT
# A window mapped before the window manager is up may stay hidden from it.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"${ROTAVIEW_AS_USER_RUN[@]}" "$program" &
pid=$!
window=
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "The window did not appear." >&2; exit 1; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
# The window with the frame the window manager gave it: its ancestor that is
# a child of the root window.
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
frame=$window
while :; do
    parent=$(xwininfo -children -id "$frame" | awk '/Parent window id:/ {print $4}')
    [ -z "$parent" ] || [ "$parent" = "$root" ] && break
    frame=$parent
done
"${ROTAVIEW_AS_USER[@]}" import -window "$frame" "$shot"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "Screenshot saved to $shot"
