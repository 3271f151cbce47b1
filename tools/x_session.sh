# The X session of everything here that shows the program on a virtual X
# server: the end-to-end tests (tests/e2e/), tools/run.sh without a display
# and the start-up benchmark (tools/bench.sh). Sourced by each of them:
#
#   start_xvfb DIR            Xvfb on a free display, $XVFB_PID, DISPLAY
#   start_window_manager DIR  openbox, $WM_PID
#   start_x_session DIR       both, with a fresh home for the programs
#   await_window TITLE LOG LIST   finds and activates a window, $WINDOW
#   frame_of WINDOW           the window with the frame openbox gave it
#   stop_processes PID...     for the cleanup traps
#   die, eventually           as the scripts use them
#
# DIR holds the servers' logs. Each script keeps its own cleanup trap, which
# stops $XVFB_PID and $WM_PID, and whatever else the script started, with
# stop_processes on every way out.

XVFB_PID=
WM_PID=

# Stops the processes whose PIDs are given and waits for them. For the
# cleanup traps: the PIDs of what never started are empty and left out, and
# the status of a process stopped this way never ends a script run with
# set -e.
stop_processes() {
    local PID
    for PID in "$@"; do
        { kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null; } || true
    done
}

# Ends the script with a message; a script that counts its failures in
# $FAILURES counts this one. The script's EXIT trap cleans up.
die() {
    echo "FATAL: $*" >&2
    FAILURES=$((${FAILURES:-0} + 1))
    exit 1
}

# Runs a command every 0.1 s until it succeeds; false after about 10 s.
eventually() {
    local I
    for I in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Desktops exist once a window manager runs.
wm_running() { xdotool get_desktop >/dev/null 2>&1; }

# Starts Xvfb on a free display with its log in the folder $1 and exports
# DISPLAY; Qt then shows its windows there.
start_xvfb() {
    local DIR=$1
    # Xvfb picks a free display itself and writes its number to the pipe.
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$DIR/display" 2>"$DIR/xvfb.log" &
    XVFB_PID=$!
    eventually test -s "$DIR/display" || die "Xvfb did not start: $(cat "$DIR/xvfb.log")"
    export DISPLAY=":$(head -n1 "$DIR/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    # The number comes when the server listens; a loaded machine has been
    # seen to refuse the first client after it all the same.
    eventually display_open || die "Xvfb on $DISPLAY takes no clients: $(cat "$DIR/xvfb.log")"
}

display_open() { xdotool getdisplaygeometry >/dev/null 2>&1; }

# Starts openbox with its log in the folder $1 and returns once it runs: a
# window mapped before the window manager is up may stay hidden from it.
# openbox that ends at once (it found no display) is started again, twice.
start_window_manager() {
    local DIR=$1 ATTEMPT
    for ATTEMPT in 1 2 3; do
        openbox >>"$DIR/openbox.log" 2>&1 &
        WM_PID=$!
        eventually wm_up_or_gone
        wm_running && return 0
        stop_processes "$WM_PID"
    done
    die "openbox did not start: $(cat "$DIR/openbox.log")"
}

wm_up_or_gone() { wm_running || ! kill -0 "$WM_PID" 2>/dev/null; }

# Starts Xvfb and openbox with their logs and a fresh home in the folder $1,
# exports DISPLAY and returns once the window manager runs.
start_x_session() {
    local DIR=$1
    start_xvfb "$DIR"
    # A fresh home keeps the user's own settings out of the session.
    export HOME="$DIR/home" XDG_CONFIG_HOME="$DIR/home/.config" XDG_RUNTIME_DIR="$DIR/runtime"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    start_window_manager "$DIR"
}

# Waits for the visible window titled $1 and lists the windows of that title
# in the file $3; sets $WINDOW to the first and activates it. A window that
# never appears ends the script with the program's log, the file $2.
await_window() {
    local TITLE=$1 LOG=$2 LIST=$3
    window_listed() { xdotool search --onlyvisible --name "^$TITLE\$" >"$LIST" 2>/dev/null; }
    eventually window_listed || die "no window titled $TITLE appeared: $(cat "$LOG")"
    WINDOW=$(head -n1 "$LIST")
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
}

# Prints the window $1 with the frame the window manager gave it: its
# ancestor that is a child of the root window.
frame_of() {
    local FRAME=$1 PARENT ROOT
    ROOT=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while :; do
        PARENT=$(xwininfo -children -id "$FRAME" | awk '/Parent window id:/ {print $4}')
        { [ -z "$PARENT" ] || [ "$PARENT" = "$ROOT" ]; } && break
        FRAME=$PARENT
    done
    echo "$FRAME"
}
