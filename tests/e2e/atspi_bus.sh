# The buses of the end-to-end scripts that read a program as a screen reader
# does: a D-Bus session bus of the script's own and the AT-SPI bus launcher
# on it. Sourced beside tools/x_session.sh:
#
#   require_atspi_tools       ends the script when a tool of the buses is missing
#   start_atspi_buses DIR     both buses, their logs in DIR; exports
#                             DBUS_SESSION_BUS_ADDRESS
#   atspi_bus_processes       the PIDs for the cleanup trap, the launcher's
#                             own bus and registry among them
#   start_atspi_desktop PROGRAM WORK TOOLS...
#                             checks TOOLS, the buses' tools and PROGRAM,
#                             sets the trap that stops $APP_PID, the buses and
#                             the desktop and keeps WORK only when a check
#                             failed, then starts the desktop and the buses
#
# Programs started afterwards with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 show
# themselves on that bus.

ATSPI_LAUNCHER=/usr/libexec/at-spi-bus-launcher
BUS_PID=
LAUNCHER_PID=

require_atspi_tools() {
    local TOOL
    for TOOL in dbus-daemon dbus-send; do
        command -v "$TOOL" >/dev/null || die "$TOOL is missing; install dbus"
    done
    [ -x "$ATSPI_LAUNCHER" ] || die "$ATSPI_LAUNCHER is missing; install at-spi2-core"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || die "pyatspi is missing; install python3-pyatspi"
}

start_atspi_buses() {
    local DIR=$1
    # The user's own buses stay out of the test, as the fresh home keeps out
    # the user's settings.
    unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
    dbus-daemon --config-file=/usr/share/dbus-1/session.conf --nofork --print-address=8 8>"$DIR/bus" 2>"$DIR/dbus.log" &
    BUS_PID=$!
    eventually test -s "$DIR/bus" || die "dbus-daemon did not start: $(cat "$DIR/dbus.log")"
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$DIR/bus")
    # Started before anyone asks for it, so the session bus does not start
    # one of its own that the script would not know of.
    "$ATSPI_LAUNCHER" --launch-immediately >"$DIR/launcher.log" 2>&1 &
    LAUNCHER_PID=$!
    eventually a11y_bus || die "the AT-SPI bus did not start: $(cat "$DIR/launcher.log")"
}

a11y_bus() {
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | grep -q 'string "'
}

# The launcher before its children, the session bus after them.
atspi_bus_processes() {
    local CHILDREN=
    [ -n "$LAUNCHER_PID" ] && CHILDREN=$(pgrep -P "$LAUNCHER_PID" 2>/dev/null | tr '\n' ' ')
    echo $LAUNCHER_PID $CHILDREN $BUS_PID
}

start_atspi_desktop() {
    local PROGRAM=$1 TOOL
    ATSPI_WORK=$2
    shift 2
    trap atspi_desktop_cleanup EXIT
    for TOOL in "$@"; do
        command -v "$TOOL" >/dev/null || die "$TOOL is missing; install xvfb, xdotool, openbox, x11-utils and imagemagick"
    done
    require_atspi_tools
    [ -x "$PROGRAM" ] || die "$PROGRAM is not an executable program"
    start_x_session "$ATSPI_WORK"
    start_atspi_buses "$ATSPI_WORK"
}

atspi_desktop_cleanup() {
    stop_processes $APP_PID $(atspi_bus_processes) $WM_PID $XVFB_PID
    if [ "$FAILURES" -ne 0 ]; then
        echo "logs in $ATSPI_WORK" >&2
    else
        rm -rf "$ATSPI_WORK"
    fi
}
