#!/bin/bash
# End-to-end test of the Python mixer example (examples/python/mixer.py) on
# a real X server: Xvfb with openbox, real drags with xdotool, and the
# values the example prints when a turn by hand ends. A drag up turns a gain
# dial up, through the Python module's dial, and the same drag with Shift
# held turns it a tenth as far.
#
# Usage: python_mixer_e2e.sh PYTHON PATH/TO/mixer.py
set -u

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# die, eventually, start_x_session, stop_processes and await_window;
# $XVFB_PID and $WM_PID. check and finish_checks; $FAILURES.
. "$HERE/../../tools/x_session.sh" || exit 1
. "$HERE/checks.sh" || exit 1

PYTHON=${1:?usage: $0 PYTHON PATH/TO/mixer.py}
EXAMPLE=${2:?usage: $0 PYTHON PATH/TO/mixer.py}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/python-mixer-e2e.XXXXXX")
APP_PID=
trap 'stop_processes $APP_PID $WM_PID $XVFB_PID; [ "$FAILURES" -eq 0 ] && rm -rf "$WORK"' EXIT

for TOOL in Xvfb xdotool openbox; do
    command -v "$TOOL" >/dev/null || die "$TOOL is missing"
done
start_x_session "$WORK"
LOG="$WORK/mixer.log"
"$PYTHON" "$HERE/python_mixer_host.py" "$EXAMPLE" >"$LOG" 2>&1 &
APP_PID=$!
# The title is a regular expression to await_window.
await_window "Rotaview mixer example \\(Python\\)" "$LOG" "$WORK/windows"
eventually grep -q '^ready$' "$LOG" || die "the window never said where its dials are: $(cat "$LOG")"

read -r X Y <<<"$(sed -n 's/^centre Gain 1: //p' "$LOG")"
[ -n "${Y:-}" ] || die "no Gain 1 in the window: $(cat "$LOG")"

# The gain in tenths of a decibel that the example printed last for Gain 1.
last_gain() { sed -n 's/^Gain 1: \(.*\) dB$/\1/p' "$LOG" | tail -n1 | awk '{ printf "%d", $1 * 10 }'; }
printed() { [ "$(grep -c '^Gain 1: ' "$LOG")" -ge "$1" ]; }

# Drags Gain 1 up by $1 pixels in steps of ten, with the keys $2 held.
drag_up() {
    local PIXELS=$1 KEYS=${2:-} MOVED=0
    [ -n "$KEYS" ] && xdotool keydown "$KEYS"
    xdotool mousemove "$X" "$Y" mousedown 1
    while [ "$MOVED" -lt "$PIXELS" ]; do
        MOVED=$((MOVED + 10))
        xdotool mousemove "$X" $((Y - MOVED))
        sleep 0.05
    done
    xdotool mouseup 1
    [ -n "$KEYS" ] && xdotool keyup "$KEYS"
    xdotool mousemove "$X" "$Y"
}

# Gain 1 starts at -3.5 dB and turns 72 dB in 360 pixels: 60 pixels up,
# less the 8 that hold it at 0 dB, bring it to about 6.9 dB.
drag_up 60
eventually printed 1
FIRST=$(last_gain)
rose_to_about() { [ "${FIRST:-0}" -ge "$1" ] && [ "$FIRST" -le "$2" ]; }
check "a drag up turns Gain 1 from -3.5 dB to about 6.9 dB ($FIRST tenths printed)" rose_to_about 60 80

# With Shift a tenth as far: about 1.2 dB for the same 60 pixels.
drag_up 60 shift
eventually printed 2
SECOND=$(last_gain)
rose_by_a_tenth() { [ $((SECOND - FIRST)) -ge 8 ] && [ $((SECOND - FIRST)) -le 16 ]; }
check "a drag with Shift turns it a tenth as far ($((SECOND - FIRST)) tenths)" rose_by_a_tenth

finish_checks
