# Shell helpers shared by the end-to-end scripts in this folder, sourced by
# each of them: the check, die and eventually helpers that count failures in
# $FAILURES; start_x_session, which starts Xvfb on a free display with the
# openbox window manager and records their PIDs in $XVFB_PID and $WM_PID;
# await_window, which finds and activates the program's window; and
# finish_checks, which ends a script with its verdict.
#
# Each script keeps its own cleanup trap; the trap stops $XVFB_PID and
# $WM_PID, and whatever else the script started, with stop_processes on
# every way out.

XVFB_PID=
WM_PID=
FAILURES=0

# Stops the processes whose PIDs are given and waits for them. For the
# cleanup traps: the PIDs of what never started are empty and left out.
stop_processes() {
    local PID
    for PID in "$@"; do
        kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null
    done
}

# Counts a failure and ends the script; the script's EXIT trap cleans up.
die() {
    echo "FATAL: $*" >&2
    FAILURES=$((FAILURES + 1))
    exit 1
}

# Runs a command and reports it as the check named $1; a failing check is
# counted and the script goes on.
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

# Starts Xvfb and openbox with their logs and a fresh home in the folder $1,
# exports DISPLAY and returns once the window manager runs.
start_x_session() {
    local DIR=$1
    # Xvfb picks a free display itself and writes its number to the pipe.
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$DIR/display" 2>"$DIR/xvfb.log" &
    XVFB_PID=$!
    eventually test -s "$DIR/display" || die "Xvfb did not start: $(cat "$DIR/xvfb.log")"
    export DISPLAY=":$(head -n1 "$DIR/display")"
    # A fresh home keeps the user's own settings out of the test.
    export HOME="$DIR/home" XDG_CONFIG_HOME="$DIR/home/.config" XDG_RUNTIME_DIR="$DIR/runtime"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY

    openbox >"$DIR/openbox.log" 2>&1 &
    WM_PID=$!
    eventually wm_running || die "openbox did not start: $(cat "$DIR/openbox.log")"
}

# Waits for the visible window titled $1 and lists the windows of that title
# in the file $3; sets $WINDOW to the first and activates it. A window that
# never appears ends the script with the program's log, the file $2.
await_window() {
    local TITLE=$1 LOG=$2 LIST=$3
    window_listed() { xdotool search --onlyvisible --name "^$TITLE\$" >"$LIST" 2>/dev/null; }
    eventually window_listed || die "no window titled $TITLE appeared: $(cat "$LOG")"
    WINDOW=$(head -n1 "$LIST")
    xdotool windowactivate --sync "$WINDOW" 2>/dev/null
}

# Ends the script: exit code 1 when a check failed, 0 when all passed.
finish_checks() {
    if [ "$FAILURES" -ne 0 ]; then
        echo "$FAILURES check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
    exit 0
}
