#!/bin/bash
# End-to-end test of the rotaview program on a real X server.
#
# Starts Xvfb with the openbox window manager, runs the program, drives it
# with xdotool as a person would and reads the dial back from screenshots
# taken with ImageMagick. Every tool is required: a missing one fails the
# test, it never skips a check.
#
# Usage: rotaview_e2e.sh PATH/TO/rotaview [SCREENSHOT-DIRECTORY]
set -u

# die, eventually, start_x_session, stop_processes and await_window;
# $XVFB_PID and $WM_PID. check and finish_checks; $FAILURES.
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/x_session.sh" || exit 1
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh" || exit 1

PROGRAM=${1:?usage: $0 PATH/TO/rotaview [SCREENSHOT-DIRECTORY]}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/rotaview-e2e.XXXXXX")
SHOTS=${2:-$WORK}
mkdir -p "$SHOTS"

APP_PID=

# Screenshots and logs stay when a check failed, for a look.
cleanup() {
    stop_processes $APP_PID $WM_PID $XVFB_PID
    if [ "$FAILURES" -ne 0 ]; then
        echo "screenshots and logs in $SHOTS and $WORK" >&2
    elif [ "$SHOTS" = "$WORK" ]; then
        rm -rf "$WORK"
    fi
}
trap cleanup EXIT

for TOOL in Xvfb xdotool import convert openbox awk; do
    command -v "$TOOL" >/dev/null || die "$TOOL is missing; install xvfb, xdotool, imagemagick and openbox"
done
[ -x "$PROGRAM" ] || die "$PROGRAM is not an executable program"

# --------------------------------------------------------------- the desktop

start_x_session "$WORK"

# --------------------------------------------------------------- the program

"$PROGRAM" >"$WORK/rotaview.log" 2>&1 &
APP_PID=$!
await_window Form1 "$WORK/rotaview.log" "$WORK/windows"
# The mouse rests on an empty spot: a control under it would be drawn hovered.
xdotool mousemove --window "$WINDOW" 510 220

one_window() { [ "$(wc -l < "$WORK/windows")" -eq 1 ]; }
check "one window titled Form1" one_window
client_size() { xdotool getwindowgeometry "$WINDOW" | grep -q 'Geometry: 528x235'; }
check "client area of 528 x 235 pixels" client_size

# ------------------------------------------------------- reading the picture

SHOT=0
# Takes a screenshot of the client area; sets $LAST to its file.
shoot() {
    SHOT=$((SHOT + 1))
    LAST="$SHOTS/$(printf '%02d' $SHOT)-$1.png"
    import -window "$WINDOW" "$LAST" 2>/dev/null
}

# Reads the dial at (56, 40) from screenshot $1. Prints "ticks pointer angle":
# the count of pixels in the ring where the ticks stand (radius 17.5 to 24.5
# around the centre (26, 26)) that differ from the window's colour; the count
# of pixels on the pointer's path (radius 5.5 to 10.5, inside the flat top of
# the face) that differ from the face's colour; and the pointer's mean
# direction in tenths of a degree, 0 down and growing clockwise.
dial_reading() {
    local BACK
    BACK=$(convert "$1" -crop 1x1+2+2 +repage txt:- | awk 'NR == 2 { print $2 }')
    convert "$1" -crop 53x53+56+40 +repage txt:- | awk -v Back="$BACK" '
        NR > 1 {
            split($1, XY, /[,:]/); X = XY[1] - 26; Y = XY[2] - 26
            Colour[X "," Y] = $2
        }
        END {
            Face = Colour["0,0"]
            Ticks = 0; Points = 0; SX = 0; SY = 0
            for (Key in Colour) {
                split(Key, XY, ","); X = XY[1]; Y = XY[2]; R = sqrt(X * X + Y * Y)
                if (R >= 17.5 && R <= 24.5 && Colour[Key] != Back) Ticks++
                if (R >= 5.5 && R <= 10.5 && Colour[Key] != Face) { Points++; SX += X / R; SY += Y / R }
            }
            Angle = -1
            if (Points > 0) {
                Angle = atan2(-SX, SY) * 1800 / 3.14159265358979
                if (Angle < 0) Angle += 3600
            }
            printf "%d %d %d\n", Ticks, Points, Angle
        }'
}

# Waits until the dial in a fresh screenshot satisfies a condition on
# $TICKS, $POINTER and $ANGLE; the last screenshot stays in $LAST.
dial_becomes() {
    local NAME=$1 CONDITION=$2 I
    for I in $(seq 50); do
        shoot "$NAME"
        read -r TICKS POINTER ANGLE < <(dial_reading "$LAST")
        eval "$CONDITION" && return 0
        sleep 0.1
    done
    echo "  dial after '$NAME': ticks=$TICKS pointer=$POINTER angle=$ANGLE, wanted $CONDITION" >&2
    return 1
}

near() { local D=$(( ($1 - $2 + 5400) % 3600 - 1800 )); [ ${D#-} -le 80 ]; }

# The track bar's groove and thumb (256, 32, 30 x 150, left of its ticks):
# a checksum of the pixels, and the intensity (0 to 255) of the darkest one.
track_bar_picture() { convert "$1" -crop 30x150+256+32 +repage -format '%#' info:; }
track_bar_darkest() {
    convert "$1" -crop 30x150+256+32 +repage -colorspace Gray -format '%[fx:int(minima.intensity*255)]' info:
}

# ------------------------------------------------------------------- checks

check "the dial is drawn with its ticks and the pointer at angle 1843" \
    dial_becomes start '[ "$TICKS" -gt 20 ] && [ "$POINTER" -gt 2 ] && near "$ANGLE" 1843'
START_TICKS=$TICKS
START_TRACK=$(track_bar_picture "$LAST")
START_DARKEST=$(track_bar_darkest "$LAST")

# The radio group's items, one above the other inside rg1 (56, 112, 105, 105).
ITEM_X=75
ITEM_Y=(151 172 193)
click_at() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1 mousemove --window "$WINDOW" 510 220
}

click_at $ITEM_X "${ITEM_Y[0]}"
check "tsNone removes the dial's ticks" dial_becomes tsNone '[ "$TICKS" -eq 0 ] && near "$ANGLE" 1843'
track_greyed() { [ "$(track_bar_darkest "$LAST")" -gt $((START_DARKEST + 15)) ]; }
check "tsNone greys the track bar" track_greyed
# A click on the greyed bar's groove, below the thumb, changes nothing.
click_at 278 170
check "the greyed track bar is deaf" dial_becomes deaf '[ "$TICKS" -eq 0 ] && near "$ANGLE" 1843'

click_at $ITEM_X "${ITEM_Y[2]}"
check "tsManual leaves two ticks" \
    dial_becomes tsManual '[ "$TICKS" -gt 0 ] && [ "$TICKS" -lt $((START_TICKS / 3)) ]'

click_at $ITEM_X "${ITEM_Y[1]}"
check "tsAuto brings the ticks back" dial_becomes tsAuto '[ "$TICKS" -eq "$START_TICKS" ]'
track_enabled() { [ "$(track_bar_picture "$LAST")" = "$START_TRACK" ]; }
check "tsAuto enables the track bar again" track_enabled

# From the selected item, Tab goes on to the track bar.
xdotool key --window "$WINDOW" Tab Down
check "track bar at 2: Max 100 turns the pointer to the end of the arc" \
    dial_becomes trackbar2 'near "$ANGLE" 3300'

# Back to the dial, and turn it with the keyboard.
xdotool key --window "$WINDOW" shift+Tab shift+Tab Home
check "Home turns the dial to the start of the arc" dial_becomes home 'near "$ANGLE" 300'
xdotool key --window "$WINDOW" End
check "End turns the dial to the end of the arc" dial_becomes end 'near "$ANGLE" 3300'

# Drag the pointer, now at 3300 (down and to the right), to straight up.
xdotool mousemove --window "$WINDOW" 86 74 mousedown 1
for STEP in "90 66" "86 56" "82 51"; do
    xdotool mousemove --window "$WINDOW" $STEP
    sleep 0.05
done
xdotool mouseup 1
check "dragging the pointer turns the dial to straight up" dial_becomes drag 'near "$ANGLE" 1800'

# ------------------------------------------------ the focus from a real click
# The focus goes to the radio group; a click beside the dial's pointer then
# gives it to the dial, which takes it in its own press handling (controls
# take no focus from the click as such), so Home reaches the dial.
click_at $ITEM_X "${ITEM_Y[1]}"
click_at 92 76
xdotool key --window "$WINDOW" Home
check "a click gives the dial the focus: Home turns it" dial_becomes clickfocus 'near "$ANGLE" 300'

# ------------------------------------------------------------------- closing

xdotool windowactivate --sync "$WINDOW" 2>/dev/null
xdotool key alt+F4
ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
if eventually ended; then
    wait "$APP_PID"
    CODE=$?
    APP_PID=
    exit_zero() { [ "$CODE" -eq 0 ]; }
    check "Alt+F4 closes the window and the program ends with exit code 0" exit_zero
else
    check "Alt+F4 closes the window and the program ends" false
fi

finish_checks
