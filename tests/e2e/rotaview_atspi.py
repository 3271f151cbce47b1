#!/usr/bin/python3
# Reads and drives the rotaview program's dial as a screen reader does,
# through AT-SPI.
#
# Usage: rotaview_atspi.py describe       prints "role name value min max step"
#        rotaview_atspi.py value          prints the dial's current value
#        rotaview_atspi.py set VALUE      sets the dial's value
# Waits up to 20 s for the program's dial to appear on the accessibility bus;
# exits 1 when it does not.
import sys
import time

import pyatspi


def find_dial():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None or application.name != "rotaview":
            continue
        dial = pyatspi.findDescendant(application, lambda node: node is not None and node.getRole() == pyatspi.ROLE_DIAL)
        if dial is not None:
            return dial
    return None


def wait_for_dial():
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            dial = find_dial()
            if dial is not None:
                return dial
        except Exception:  # the program may still be registering
            pass
        time.sleep(0.2)
    sys.exit("no dial of the rotaview program on the accessibility bus")


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else "describe"
    dial = wait_for_dial()
    value = dial.queryValue()
    if command == "describe":
        print(dial.getRoleName().replace(" ", "-"), dial.name.replace(" ", "-"), int(value.currentValue),
              int(value.minimumValue), int(value.maximumValue), int(value.minimumIncrement))
    elif command == "value":
        print(int(value.currentValue))
    elif command == "set":
        value.currentValue = float(sys.argv[2])
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
