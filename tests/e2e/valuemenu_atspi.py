#!/usr/bin/python3
# Reads and drives the value menu's host (valuemenu_host) as a screen reader
# does, through AT-SPI. A pop-up menu is no child of the program's windows
# there: a screen reader learns of it from the event that it shows, and of
# its items from the menu then.
#
# Usage: valuemenu_atspi.py value NAME          the value of the dial named NAME
#        valuemenu_atspi.py set NAME VALUE      sets it through the Value interface
#        valuemenu_atspi.py actions NAME        the dial's action names, one a line
#        valuemenu_atspi.py menu [--press CAPTION] (--act NAME ACTION | -- COMMAND...)
#            while listening to the program's events, does the dial's action
#            ACTION or runs COMMAND (xdotool's input), and waits for a pop-up
#            menu to show; prints its items, "caption=1" (=0 when greyed) a
#            line, separators left out. With --press it then presses that
#            item (its first action) and prints "closed" once the menu no
#            longer shows. Exits 1 when no menu shows, or no such item.
# Waits up to 20 s for the program to appear on the accessibility bus; exits
# 1 when it does not, or when the named dial is not there (atspi_program.py).
import subprocess
import sys
import time

import pyatspi
from atspi_program import find_dial, showing, wait_for_program
from gi.repository import GLib

PROGRAM = "valuemenu_host"


def actions(node):
    action = node.queryAction()
    return [action.getName(index) for index in range(action.nActions)]


def do_action(dial, name):
    names = actions(dial)
    if name not in names:
        sys.exit("the dial has no action " + name + ": " + ", ".join(names))
    dial.queryAction().doAction(names.index(name))


# Runs the main loop's pending work until ready() gives something, for up
# to the seconds given; that something, or None.
def wait_until(ready, seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        found = ready()
        if found:
            return found
        time.sleep(0.05)
    return None


def menu(program, arguments):
    press = None
    if arguments[:1] == ["--press"]:
        press, arguments = arguments[1], arguments[2:]
    shown = []

    def on_showing(event):
        if event.detail1 == 1 and event.source is not None and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            shown.append(event.source)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    if arguments[:1] == ["--act"]:
        do_action(find_dial(program, arguments[1]), arguments[2])
    else:
        subprocess.run(arguments[1:], check=True)
    popup = wait_until(lambda: shown[-1] if shown else None, 10)
    if popup is None:
        sys.exit("no menu showed")
    items = [node for node in popup if node is not None and node.getRole() == pyatspi.ROLE_MENU_ITEM]
    for item in items:
        print("%s=%d" % (item.name, 1 if item.getState().contains(pyatspi.STATE_ENABLED) else 0))
    if press is None:
        return
    chosen = [item for item in items if item.name == press]
    if not chosen:
        sys.exit("no item " + press)
    chosen[0].queryAction().doAction(0)
    if wait_until(lambda: not showing(popup), 10):
        print("closed")


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    program = wait_for_program(PROGRAM, "the value menu's host")
    if command == "menu":
        menu(program, sys.argv[2:])
        return
    dial = find_dial(program, sys.argv[2])
    if command == "value":
        print(int(dial.queryValue().currentValue))
    elif command == "set":
        dial.queryValue().currentValue = float(sys.argv[3])
    elif command == "actions":
        for name in actions(dial):
            print(name)
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
