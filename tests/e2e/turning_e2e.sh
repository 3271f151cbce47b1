#!/bin/bash
# End-to-end test of the dial's turning on a real X server: Xvfb with
# openbox, the scroll area of four dials of turning_host, real input with
# xdotool, and the window's own report of its events. The wheel over a dial
# turns it or scrolls the area as its WheelPolicy says; a vertical turn
# slows to a tenth while Shift is held and never jumps; a double click
# resets to DefaultPos. A wrapping dial goes on past Max under the wheel, a
# drag that holds its ends stays at Max across the gap, and a detent holds
# a turn for its pixels and lets it go on.
#
# Usage: turning_e2e.sh PATH/TO/turning_host
set -u

# die, eventually, start_x_session, stop_processes and await_window;
# $XVFB_PID and $WM_PID. check and finish_checks; $FAILURES. The host's
# start and its events: start_event_host, lines, events_become and
# events_settle; $WORK, $LOG and $WINDOW.
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/x_session.sh" || exit 1
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh" || exit 1
. "$(dirname "${BASH_SOURCE[0]}")/event_host.sh" || exit 1

PROGRAM=${1:?usage: $0 PATH/TO/turning_host}
start_event_host "$PROGRAM" DialTurning dial-turning-e2e
eventually grep -q '^ready$' "$LOG" || die "the window never said it was ready: $(cat "$WORK/host.log")"
eventually grep -q '^focus N$' "$LOG" || die "N never had the focus: $(cat "$LOG")"
sleep 0.3

# The centre of dial $1 in the window, as the window said at its start.
centre_of() { grep "^centre $1 " "$LOG" | cut -d' ' -f3-; }

# One wheel notch over dial $1: button 4 turns the wheel up, 5 down.
notch_over() {
    xdotool mousemove --window "$WINDOW" $(centre_of "$1") click "$2"
}

# ------------------------------------------------------------- the wheel

# N never takes the wheel: the area scrolls a notch (ten pixels) and back,
# which leaves N under the mouse, and N keeps its value.
FROM=$(lines)
notch_over N 5
check "a notch down over N (wpNever) scrolls the area, N stays" events_settle "$FROM" "scroll 10"
notch_over N 4
check "a notch up over N scrolls back, N stays" events_settle "$FROM" "scroll 10|scroll 0"

# A always takes it, focused or not, and the area stays put.
FROM=$(lines)
notch_over A 4
check "a notch up over A (wpAlways) turns it a step, the area stays" events_settle "$FROM" "change A 51"
notch_over A 5
notch_over A 5
check "two notches down turn it two steps back" events_settle "$FROM" "change A 51|change A 50|change A 49"

# F takes it once it has the focus: Tab goes from N through A to F.
FROM=$(lines)
notch_over F 5
check "a notch over F (wpFocused) while unfocused scrolls the area" events_settle "$FROM" "scroll 10"
notch_over F 4
check "and back" events_settle "$FROM" "scroll 10|scroll 0"
FROM=$(lines)
xdotool key --window "$WINDOW" Tab Tab
check "Tab twice gives F the focus" events_settle "$FROM" "focus A|focus F"
FROM=$(lines)
notch_over F 4
check "focused, F turns a step up and the area stays" events_settle "$FROM" "change F 51"
notch_over F 5
check "and a step down" events_settle "$FROM" "change F 51|change F 50"

# ------------------------------------------- a vertical turn, fine with Shift

# V turns its whole range 0..100 in 100 pixels up: a step a pixel, a tenth
# of that with Shift. Each move waits for its value before the next, so the
# window's report is the same however the machine is loaded.
read -r V_X V_Y <<<"$(centre_of V)"
WANT="focus V|turnStarted V"
turn_to() {
    local Y=$1 VALUE=$2
    xdotool mousemove --window "$WINDOW" "$V_X" "$Y"
    WANT="$WANT|change V $VALUE"
    events_become "$FROM" "$WANT"
}

FROM=$(lines)
xdotool mousemove --window "$WINDOW" "$V_X" "$V_Y" mousedown 1
check "a press on V starts a turn and changes nothing" events_settle "$FROM" "$WANT"
check "10 pixels up turn V ten steps" turn_to $((V_Y - 10)) 60
check "20 pixels up, twenty" turn_to $((V_Y - 20)) 70
xdotool keydown shift
check "with Shift pressed, 10 pixels more turn one step, no jump" turn_to $((V_Y - 30)) 71
check "and 10 more, one more" turn_to $((V_Y - 40)) 72
xdotool keyup shift
check "Shift released, 10 pixels turn ten steps again, no jump" turn_to $((V_Y - 50)) 82
xdotool mouseup 1
WANT="$WANT|turnFinished V"
check "the release finishes the turn" events_settle "$FROM" "$WANT"

# ------------------------------------------------------- the double click

# The first click of the two is a click, which turns nothing; the second
# press resets V to its DefaultPos, 20.
FROM=$(lines)
xdotool mousemove --window "$WINDOW" "$V_X" "$V_Y" click --repeat 2 --delay 80 1
check "a double click on V resets it to DefaultPos" \
    events_settle "$FROM" "turnStarted V|turnFinished V|change V 20"

# ------------------------------------------------ wrapping, ends, detents

FROM=$(lines)
notch_over W 4
notch_over W 4
notch_over W 4
check "W wraps: three notches up from 99 go through Max to Min and on" \
    events_settle "$FROM" "change W 100|change W 0|change W 1"

# The value H shows after its last change.
value_of() { grep "^change $1 " "$LOG" | tail -1 | cut -d' ' -f3; }
h_is() { test "$(value_of H)" = "$1"; }
h_below() { test "$(value_of H)" -lt "$1"; }
# Moves the mouse to X Y relative to H's centre and waits until the window
# has said all it will say.
drag_h_to() {
    xdotool mousemove --window "$WINDOW" $((H_X + $1)) $((H_Y + $2))
    sleep 0.4
}
read -r H_X H_Y <<<"$(centre_of H)"
# The pointer stands straight up at 50, from the rim inward.
xdotool mousemove --window "$WINDOW" "$H_X" $((H_Y - 30)) mousedown 1
drag_h_to 30 0
drag_h_to 25 20
drag_h_to 8 30
drag_h_to 0 30
check "H: a drag round to the gap reaches Max" eventually h_is 100
drag_h_to -8 30
drag_h_to -25 20
drag_h_to -30 0
check "H: on through the gap to the other side it holds Max" h_is 100
drag_h_to -25 20
drag_h_to 0 30
drag_h_to 25 20
check "H: back across Max into the arc it turns back" eventually h_below 100
xdotool mouseup 1

read -r D_X D_Y <<<"$(centre_of D)"
FROM=$(lines)
xdotool mousemove --window "$WINDOW" "$D_X" "$D_Y" mousedown 1
WANT="focus D|turnStarted D"
turn_d_to() {
    xdotool mousemove --window "$WINDOW" "$D_X" $((D_Y - $1))
    WANT="$WANT|change D $2"
    events_become "$FROM" "$WANT"
}
check "D: 45 pixels up turn to 45" turn_d_to 45 45
check "D: 55 pixels up stop on the detent at 50" turn_d_to 55 50
check "D: 65 pixels up go on from it, as if the hold was not travelled" turn_d_to 65 55
xdotool mouseup 1

finish_checks
