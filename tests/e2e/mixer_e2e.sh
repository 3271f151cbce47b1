#!/bin/bash
# End-to-end test of the mixer example under real input, read back as a
# screen reader reads it: the program on Xvfb with openbox, driven with
# xdotool, its dials read over AT-SPI (mixer_atspi.py) on buses of the
# test's own.
#
# A gain dial focused by a click takes a typed value (committed by Return,
# cancelled by Escape, junk committing nothing); a drag turns a dial with
# its value shown in a tool tip beside it, which goes soon after the
# release.
#
# Usage: mixer_e2e.sh PATH/TO/rotaview-mixer
set -u

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# die, eventually, start_x_session, stop_processes and await_window;
# $XVFB_PID and $WM_PID. check and finish_checks; $FAILURES.
# start_atspi_desktop: the desktop, the buses and the cleanup trap.
. "$HERE/../../tools/x_session.sh" || exit 1
. "$HERE/checks.sh" || exit 1
. "$HERE/atspi_bus.sh" || exit 1

PROGRAM=${1:?usage: $0 PATH/TO/rotaview-mixer}
HELPER="$HERE/mixer_atspi.py"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mixer-e2e.XXXXXX")
APP_PID=

start_atspi_desktop "$PROGRAM" "$WORK" Xvfb xdotool openbox xprop xwininfo
# Qt bridges to AT-SPI when a screen reader has asked for it; nobody asks
# here, so the program is told to. The C locale writes and reads the
# decimal point this script types and expects.
LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PROGRAM" >"$WORK/mixer.log" 2>&1 &
APP_PID=$!
await_window "Rotaview mixer example" "$WORK/mixer.log" "$WORK/windows"

atspi() { /usr/bin/python3 "$HELPER" "$@" 2>>"$WORK/atspi.log"; }

# Polls the helper's answer to "$@" until it is $WANT; a loaded machine
# answers late, so the wait is long and the report says what came.
WANT=
answer_is() {
    local I GOT
    for I in $(seq 60); do
        GOT=$(atspi "$@")
        [ "$GOT" = "$WANT" ] && return 0
        sleep 0.2
    done
    echo "  $*: '$GOT', wanted '$WANT'" >&2
    return 1
}
reads() { WANT=$2 answer_is value "$1"; }
has_focus() { WANT=yes answer_is focused "$1"; }
# The program's tool tip window as X shows it, "x y width height"; nothing
# when none is mapped.
tip_window() {
    local ID
    for ID in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        xprop -id "$ID" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '= _NET_WM_WINDOW_TYPE_TOOLTIP' || continue
        xwininfo -id "$ID" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
            /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
        return 0
    done
}
# A gain dial's value text: tenths of a decibel with one decimal.
gain_text() { awk -v V="$1" 'BEGIN { printf "%.1f dB", V / 10 }'; }

# -------------------------------------------------------- typing a value

read -r GAIN_X GAIN_Y <<<"$(atspi centre "Gain 2")"
[ -n "${GAIN_Y:-}" ] || die "Gain 2 is not on the accessibility bus: $(cat "$WORK/atspi.log")"
check "Gain 2 starts at -8.0 dB" reads "Gain 2" -80

# A click without a move focuses the dial and turns nothing.
xdotool mousemove "$GAIN_X" "$GAIN_Y" click 1
check "a click gives Gain 2 the focus" has_focus "Gain 2"

editor_reads() { WANT=$1 answer_is editor; }
# The first character typed opens the editor over the dial and replaces the
# number there.
xdotool type -- "-6.5"
check "typing -6.5 opens the editor with that text" editor_reads "-6.5"
xdotool key Return
check "Return commits it: Gain 2 reads -65" reads "Gain 2" -65
check "and closes the editor" editor_reads ""
check "the focus is back on Gain 2" has_focus "Gain 2"

# Qt 6.4's AT-SPI bridge carries only the numeric value: its Value
# interface has no Text property (newer bridges do), the dial has no Text
# interface, and the name and description are the dial's own. So a screen
# reader hears "-65" there; wherever the value's text does arrive it must be
# the dial's "-6.5 dB", never another number.
value_text_where_carried() {
    local WHERE TEXT OK=0
    while IFS='=' read -r WHERE TEXT; do
        echo "  $WHERE: '$TEXT'" >>"$WORK/value-texts"
        case $WHERE in
        name) [ "$TEXT" = "Gain 2" ] || OK=1 ;;
        *) [ -z "$TEXT" ] || [ "$TEXT" = "-6.5 dB" ] || OK=1 ;;
        esac
    done < <(atspi texts "Gain 2")
    [ "$OK" -eq 0 ] || cat "$WORK/value-texts" >&2
    return $OK
}
check "the value's text, where the bridge carries it, reads -6.5 dB" value_text_where_carried

xdotool type 3
check "a digit opens the editor again" editor_reads "3"
xdotool key Escape
check "Escape closes it" editor_reads ""
check "and leaves Gain 2 at -65" reads "Gain 2" -65

# F2 opens the editor with the number selected; typed letters replace it.
xdotool key F2
check "F2 opens the editor on the number" editor_reads "-6.5"
xdotool type "loud"
check "letters replace it" editor_reads "loud"
xdotool key Return
check "Return on text that is no number closes the editor" editor_reads ""
check "and leaves Gain 2 at -65" reads "Gain 2" -65

# ------------------------------------------------- a drag and its tool tip

# Gain 3 turns its 720 tenths of a decibel in 360 pixels: two a pixel.
read -r DRAG_X DRAG_Y <<<"$(atspi centre "Gain 3")"
check "Gain 3 starts at -6.0 dB" reads "Gain 3" -60
xdotool mousemove "$DRAG_X" "$DRAG_Y" mousedown 1
# Moves down in small steps, each a change of value, until the tool tip is
# on the screen and reads the value the dial has: it shows within a moment
# of a change and goes a second after the last one, so each look follows a
# move.
TIP=
VALUE=
TIP_WINDOW=
tip_follows_drag() {
    local I
    for I in $(seq 40); do
        xdotool mousemove_relative -- 0 2
        TIP_WINDOW=$(tip_window)
        TIP=$(atspi tooltip)
        VALUE=$(atspi value "Gain 3")
        [ -n "$TIP_WINDOW" ] && [ -n "$TIP" ] && [ "$TIP" = "$(gain_text "$VALUE")" ] && return 0
    done
    echo "  the tool tip read '$TIP' with the dial at $VALUE" >&2
    return 1
}
check "while dragged down, a tool tip shows the dial's value text" tip_follows_drag
turned_down() { [ "$VALUE" -lt -60 ]; }
check "and the dial has turned down" turned_down
# The dial is 96 pixels square round its centre.
tip_beside_dial() {
    local X Y WIDTH HEIGHT
    read -r X Y WIDTH HEIGHT <<<"$TIP_WINDOW"
    [ -n "${HEIGHT:-}" ] && [ "$X" -gt "$DRAG_X" ] && [ "$X" -lt $((DRAG_X + 96)) ] \
        && [ $((Y + HEIGHT)) -gt $((DRAG_Y - 48)) ] && [ "$Y" -lt $((DRAG_Y + 48)) ] && return 0
    echo "  the tool tip window: '$TIP_WINDOW', the dial's centre: $DRAG_X $DRAG_Y" >&2
    return 1
}
check "on the screen, the tool tip's window is beside the dial" tip_beside_dial
xdotool mouseup 1
tip_gone() { [ -z "$(atspi tooltip)" ] && [ -z "$(tip_window)" ]; }
check "a few seconds after the release the tool tip is gone" eventually tip_gone

finish_checks
