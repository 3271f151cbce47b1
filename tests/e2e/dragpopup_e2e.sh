#!/bin/bash
# End-to-end test of the dial's pop-up menu and drag and drop on a real X
# server: Xvfb with openbox, the small three-dial window of dragpopup_host,
# real input with xdotool, and the window's own report of its events.
#
# Usage: dragpopup_e2e.sh PATH/TO/dragpopup_host
set -u

# die, eventually, start_x_session, stop_processes and await_window;
# $XVFB_PID and $WM_PID. check and finish_checks; $FAILURES. The host's
# start and its events: start_event_host, lines, events_become and
# events_settle; $WORK, $LOG and $WINDOW.
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/x_session.sh" || exit 1
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh" || exit 1
. "$(dirname "${BASH_SOURCE[0]}")/event_host.sh" || exit 1

PROGRAM=${1:?usage: $0 PATH/TO/dragpopup_host}
start_event_host "$PROGRAM" DialDragPopup dial-dragpopup-e2e
sleep 0.3

# ------------------------------------------------------------ the pop-up menu

# A right click beside B's pointer: press and release first, then the menu
# at the pointer; Down and Return choose its one item.
FROM=$(lines)
xdotool mousemove --window "$WINDOW" 175 60 click 3
check "a right click runs OnMouseDown and OnMouseUp, then shows the menu" \
    events_become "$FROM" "down B right|up B right|popup"
xdotool key Down Return
check "choosing the item runs its OnClick" events_become "$FROM" "down B right|up B right|popup|click Reset"

# The focused dial's menu from the keyboard.
FROM=$(lines)
xdotool key --window "$WINDOW" Menu
check "the context-menu key shows the menu" events_become "$FROM" "popup"
xdotool key Escape
FROM=$(lines)
xdotool key --window "$WINDOW" shift+F10
check "Shift+F10 shows the menu" events_become "$FROM" "popup"
xdotool key Down Return
check "and its item runs" events_become "$FROM" "popup|click Reset"

# --------------------------------------------------------- drag and drop

drag_from_a_to() {
    xdotool mousemove --window "$WINDOW" 60 60 mousedown 1
    for X in 90 130 170 "$1"; do
        xdotool mousemove --window "$WINDOW" "$X" 60
        sleep 0.05
    done
}

FROM=$(lines)
drag_from_a_to 200
xdotool mouseup 1
check "a left press on A drags it onto B, which takes the drop" \
    events_become "$FROM" "start A|over B enter from A|over B move from A|drop on B from A|end A on B"

FROM=$(lines)
drag_from_a_to 200
xdotool key Escape
check "Escape cancels the drag: B is left, A ends on no target" \
    events_become "$FROM" "start A|over B enter from A|over B move from A|over B leave from A|end A on none"
xdotool mouseup 1
sleep 0.3
check "the release after the cancel reaches no control" \
    events_become "$FROM" "start A|over B enter from A|over B move from A|over B leave from A|end A on none"

FROM=$(lines)
drag_from_a_to 280
xdotool mouseup 1
check "a drop beside the dials ends the drag on no target" \
    events_become "$FROM" "start A|over B enter from A|over B leave from A|end A on none"

# ------------------------------------------- a drag begun in OnMouseDown

# C begins a drag in its own OnMouseDown: the press is the drag's alone. Held
# past the repeat's delay, it neither steps nor repeats; the release drops on
# B and is no click; afterwards C does not follow the mouse.
read -r _ _ POINTER_X POINTER_Y < <(grep '^pointer C ' "$LOG")
for PLACE in "315 60" "$POINTER_X $POINTER_Y"; do
    FROM=$(lines)
    xdotool mousemove --window "$WINDOW" $PLACE mousedown 1
    sleep 0.8
    for X in 280 240 200; do
        xdotool mousemove --window "$WINDOW" "$X" 60
        sleep 0.05
    done
    xdotool mouseup 1
    xdotool mousemove --window "$WINDOW" 350 30
    sleep 0.5
    check "a drag begun in OnMouseDown at $PLACE leaves C's value and State alone" \
        events_become "$FROM" "over B enter from C|over B move from C|drop on B from C|end C on B"
done

finish_checks
