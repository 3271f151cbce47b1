#!/bin/bash
# End-to-end test of the dial's value menu on a real X server: Xvfb with
# openbox, the one-dial window of valuemenu_host with accessibility on, real
# input with xdotool, the window's own report of its events, and the menu
# found and used over AT-SPI (valuemenu_atspi.py) as a screen reader does,
# on buses of the test's own. A screenshot of the menu on the screen is kept
# in the work folder when a check fails.
#
# Usage: valuemenu_e2e.sh PATH/TO/valuemenu_host
set -u

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# die, eventually, start_x_session, stop_processes and await_window;
# $XVFB_PID and $WM_PID. check and finish_checks; $FAILURES.
# start_atspi_desktop: the desktop, the buses and the cleanup trap. lines,
# events_after and events_become on the host's events in $LOG.
. "$HERE/../../tools/x_session.sh" || exit 1
. "$HERE/checks.sh" || exit 1
. "$HERE/atspi_bus.sh" || exit 1
. "$HERE/event_host.sh" || exit 1

PROGRAM=${1:?usage: $0 PATH/TO/valuemenu_host}
HELPER="$HERE/valuemenu_atspi.py"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/valuemenu-e2e.XXXXXX")
LOG="$WORK/events.log"
APP_PID=

start_atspi_desktop "$PROGRAM" "$WORK" Xvfb xdotool openbox import
# Qt bridges to AT-SPI when a screen reader has asked for it; nobody asks
# here, so the program is told to.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PROGRAM" >"$LOG" 2>"$WORK/host.log" &
APP_PID=$!
await_window DialValueMenu "$WORK/host.log" "$WORK/windows"
ready() { grep -q '^ready$' "$LOG"; }
eventually ready || die "the host did not start: $(cat "$WORK/host.log")"
xdotool mousemove --window "$WINDOW" 200 100

atspi() { /usr/bin/python3 "$HELPER" "$@" 2>>"$WORK/atspi.log"; }
# Polls the dial's value over AT-SPI until it reads $1.
reads() {
    local I GOT
    for I in $(seq 60); do
        GOT=$(atspi value Level)
        [ "$GOT" = "$1" ] && return 0
        sleep 0.2
    done
    echo "  the dial reads '$GOT', wanted $1" >&2
    return 1
}
# What the helper's last "menu" printed, joined with "|", is $1.
MENU=
menu_was() {
    [ "$MENU" = "$1" ] && return 0
    echo "  the menu over AT-SPI: '$MENU', wanted '$1'" >&2
    return 1
}
menu() { MENU=$(atspi menu "$@" | paste -sd'|'); }
AT_50="Reset=1|Type a value…=1|Copy=1|Paste=0|Learn MIDI controller=1"
AT_DEFAULT="Reset=0|Type a value…=1|Copy=1|Paste=0|Learn MIDI controller=1"

# ------------------------------------------------ a right click, by mouse

# Beside the upright pointer, left of the centre: the press turns nothing,
# and the menu shows, the program's item after the dial's. A screen reader
# hears of it as it shows.
FROM=$(lines)
menu -- xdotool mousemove --window "$WINDOW" 30 60 click 3
check "a right click beside the pointer shows the value menu and steps nothing" events_become "$FROM" "menu"
check "over AT-SPI it holds the dial's items, then the program's" menu_was "$AT_50"
import -window root "$WORK/menu.png" 2>/dev/null
xdotool key Down Return
check "Down and Return choose Reset: the dial goes to its default, 0" events_become "$FROM" "menu|change A 0"
check "and reads 0 over AT-SPI" reads 0

# ------------------------------------------- the menu as a screen reader uses it

atspi set Level 50
check "a value set over AT-SPI reads back" reads 50
# The dial has the focus since the click: the context-menu key shows the
# menu, whose Reset is found and pressed over AT-SPI.
FROM=$(lines)
menu --press Reset -- xdotool key --window "$WINDOW" Menu
check "the context-menu key shows the menu, Reset pressed over AT-SPI closes it" menu_was "$AT_50|closed"
check "and sets the default" events_become "$FROM" "menu|change A 0"
check "the dial reads 0" reads 0

# The dial's own action shows the menu too; at the default Reset is
# greyed. Type a value, pressed over AT-SPI, opens the editor, which takes
# what is typed on the keyboard.
FROM=$(lines)
menu --press "Type a value…" --act Level ShowMenu
check "the dial's ShowMenu action shows it, Reset greyed at the default" menu_was "$AT_DEFAULT|closed"
sleep 0.3
xdotool type 7
xdotool key Return
check "a value typed in the editor that Type a value opened is the dial's" events_become "$FROM" "menu|change A 7"
check "it reads 7" reads 7

FROM=$(lines)
menu --press "Learn MIDI controller" -- xdotool mousemove --window "$WINDOW" 30 60 click 3
check "the program's item, pressed over AT-SPI, runs its handler" events_become "$FROM" "menu|learn"

finish_checks
