# A window of the end-to-end scripts that reports its events, one a line on
# its standard output: its start on an X session of its own, and the waits
# on what it wrote. Sourced beside tools/x_session.sh and checks.sh:
#
#   start_event_host PROGRAM TITLE NAME   Xvfb, openbox and PROGRAM in a
#                                 fresh folder $WORK; its window $WINDOW, its
#                                 events in $LOG; everything stopped at exit
#   lines                         the number of lines written so far
#   events_after N                the lines after line N, joined with "|"
#   events_become N WANT          waits until those are exactly WANT
#   events_settle N WANT          and nothing more comes half a second later

APP_PID=

# The cleanup of every way out: the logs stay when a check failed.
stop_event_host() {
    stop_processes $APP_PID $WM_PID $XVFB_PID
    if [ "$FAILURES" -ne 0 ]; then
        echo "events and logs in $WORK" >&2
    else
        rm -rf "$WORK"
    fi
}

start_event_host() {
    local PROGRAM=$1 TITLE=$2 NAME=$3 TOOL
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/$NAME.XXXXXX")
    LOG="$WORK/events.log"
    trap stop_event_host EXIT
    for TOOL in Xvfb xdotool openbox; do
        command -v "$TOOL" >/dev/null || die "$TOOL is missing; install xvfb, xdotool and openbox"
    done
    [ -x "$PROGRAM" ] || die "$PROGRAM is not an executable program"
    start_x_session "$WORK"
    "$PROGRAM" >"$LOG" 2>"$WORK/host.log" &
    APP_PID=$!
    await_window "$TITLE" "$WORK/host.log" "$WORK/windows"
}

events_after() { tail -n +"$(($1 + 1))" "$LOG" | paste -sd'|'; }
lines() { wc -l < "$LOG"; }

events_become() {
    local FROM=$1 WANT=$2
    got() { [ "$(events_after "$FROM")" = "$WANT" ]; }
    eventually got && return 0
    echo "  events: '$(events_after "$FROM")', wanted '$WANT'" >&2
    return 1
}

# A scroll or a step that should not come is not missed for being late.
events_settle() {
    events_become "$@" || return 1
    sleep 0.5
    events_become "$@"
}
