#!/bin/bash
# End-to-end test of the dial with a screen reader's eyes: the rotaview
# program on a real X server, its accessibility read and driven over AT-SPI.
#
# Starts Xvfb with openbox, a D-Bus session bus of its own and the AT-SPI
# bus launcher on it, runs the program with accessibility on, and checks
# with rotaview_atspi.py that the dial is found by its role, reads 500, reads
# 501 after a Right key press, and turns when a value is set through AT-SPI.
# Everything it starts it stops again, whatever happens. Every tool is
# required: a missing one fails the test.
#
# Usage: rotaview_atspi.sh PATH/TO/rotaview
set -u

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# die, eventually, start_x_session, stop_processes and await_window;
# $XVFB_PID and $WM_PID. check and finish_checks; $FAILURES.
. "$HERE/../../tools/x_session.sh" || exit 1
. "$HERE/checks.sh" || exit 1
# start_atspi_desktop: the desktop, the buses and the cleanup trap.
. "$HERE/atspi_bus.sh" || exit 1

PROGRAM=${1:?usage: $0 PATH/TO/rotaview}
HELPER="$HERE/rotaview_atspi.py"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/rotaview-atspi.XXXXXX")

APP_PID=

start_atspi_desktop "$PROGRAM" "$WORK" Xvfb xdotool openbox convert import

# --------------------------------------------------------------- the program

# Qt bridges to AT-SPI when a screen reader has asked for it; nobody asks
# here, so the program is told to.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PROGRAM" >"$WORK/rotaview.log" 2>&1 &
APP_PID=$!
await_window Form1 "$WORK/rotaview.log" "$WORK/windows"
xdotool mousemove --window "$WINDOW" 510 220

atspi() { /usr/bin/python3 "$HELPER" "$@" 2>>"$WORK/atspi.log"; }
# Waits until the dial's value over AT-SPI reads $1.
value_becomes() {
    local I
    for I in $(seq 50); do
        VALUE=$(atspi value)
        [ "$VALUE" = "$1" ] && return 0
        sleep 0.1
    done
    echo "  the dial reads '$VALUE', wanted $1" >&2
    return 1
}
# A checksum of the dial's pixels at (56, 40), 53 x 53.
dial_picture() {
    import -window "$WINDOW" "$WORK/shot.png" 2>/dev/null
    convert "$WORK/shot.png" -crop 53x53+56+40 +repage -format '%#' info:
}

# ------------------------------------------------------------------- checks

read -r ROLE NAME VALUE MINIMUM MAXIMUM STEP < <(atspi describe)
found() { [ "$ROLE" = "dial" ]; }
check "the dial is found by its role" found
named() { [ "$NAME" = "Dial" ]; }
check "it is named Dial" named
reads_start() { [ "$VALUE" = "500" ] && [ "$MINIMUM" = "-30" ] && [ "$MAXIMUM" = "1000" ] && [ "$STEP" = "1" ]; }
check "its value reads 500 in -30..1000, step 1" reads_start

# The dial has the focus from the start.
xdotool key --window "$WINDOW" Right
check "a Right key press makes it read 501" value_becomes 501

BEFORE=$(dial_picture)
atspi set 750
check "a value set through AT-SPI reads back" value_becomes 750
moved() { [ "$(dial_picture)" != "$BEFORE" ]; }
check "and the dial has turned on the screen" eventually moved
atspi set 5000
check "a value beyond the range is clamped to Max" value_becomes 1000

finish_checks
