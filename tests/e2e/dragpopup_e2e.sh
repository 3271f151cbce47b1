#!/bin/bash
# End-to-end test of the dial's pop-up menu and drag and drop on a real X
# server: Xvfb with openbox, the small two-dial window of dragpopup_host,
# real input with xdotool, and the window's own report of its events.
#
# Usage: dragpopup_e2e.sh PATH/TO/dragpopup_host
set -u

PROGRAM=${1:?usage: $0 PATH/TO/dragpopup_host}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/dial-dragpopup-e2e.XXXXXX")
LOG="$WORK/events.log"
XVFB_PID=
WM_PID=
APP_PID=
FAILURES=0

cleanup() {
    for PID in $APP_PID $WM_PID $XVFB_PID; do
        kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null
    done
    if [ "$FAILURES" -ne 0 ]; then
        echo "events and logs in $WORK" >&2
    else
        rm -rf "$WORK"
    fi
}
trap cleanup EXIT

die() {
    echo "FATAL: $*" >&2
    FAILURES=$((FAILURES + 1))
    exit 1
}

check() {
    local WHAT=$1
    shift
    if "$@"; then
        echo "ok   - $WHAT"
    else
        echo "FAIL - $WHAT" >&2
        FAILURES=$((FAILURES + 1))
    fi
}

eventually() {
    local I
    for I in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

for TOOL in Xvfb xdotool openbox; do
    command -v "$TOOL" >/dev/null || die "$TOOL is missing; install xvfb, xdotool and openbox"
done
[ -x "$PROGRAM" ] || die "$PROGRAM is not an executable program"

Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
eventually test -s "$WORK/display" || die "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(head -n1 "$WORK/display")"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
wm_running() { xdotool get_desktop >/dev/null 2>&1; }
eventually wm_running || die "openbox did not start: $(cat "$WORK/openbox.log")"

"$PROGRAM" >"$LOG" 2>"$WORK/host.log" &
APP_PID=$!
find_window() { xdotool search --onlyvisible --name '^DialDragPopup$' > "$WORK/windows" 2>/dev/null; }
eventually find_window || die "no window titled DialDragPopup appeared: $(cat "$WORK/host.log")"
WINDOW=$(head -n1 "$WORK/windows")
xdotool windowactivate --sync "$WINDOW" 2>/dev/null
sleep 0.3

# The lines the window wrote after line $1, joined with "|".
events_after() { tail -n +"$(($1 + 1))" "$LOG" | paste -sd'|'; }
lines() { wc -l < "$LOG"; }
# Waits until the events after line $1 are exactly $2.
events_become() {
    local FROM=$1 WANT=$2
    got() { [ "$(events_after "$FROM")" = "$WANT" ]; }
    eventually got && return 0
    echo "  events: '$(events_after "$FROM")', wanted '$WANT'" >&2
    return 1
}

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

if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
