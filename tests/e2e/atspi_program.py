# What the AT-SPI helpers of the end-to-end scripts share: a program found
# on the accessibility bus by its name, and a dial in it by its name.
# Imported by mixer_atspi.py and valuemenu_atspi.py from beside them.
import sys
import time

import pyatspi


def find_program(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == name:
            return application
    return None


# Waits up to 20 s for the program NAME to show a window on the bus; exits 1
# saying that WHAT is not there when it does not.
def wait_for_program(name, what):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            program = find_program(name)
            if program is not None and program.childCount > 0:
                return program
        except Exception:  # the program may still be registering
            pass
        time.sleep(0.2)
    sys.exit(what + " is not on the accessibility bus")


def find_dial(program, name):
    dial = pyatspi.findDescendant(
        program, lambda node: node is not None and node.getRole() == pyatspi.ROLE_DIAL and node.name == name)
    if dial is None:
        sys.exit("no dial named " + name)
    return dial


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)
