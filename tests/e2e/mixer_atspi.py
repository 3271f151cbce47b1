#!/usr/bin/python3
# Reads the mixer example as a screen reader does, through AT-SPI.
#
# Usage: mixer_atspi.py value NAME     the value of the dial named NAME
#        mixer_atspi.py focused NAME   "yes" when that dial has the focus, else "no"
#        mixer_atspi.py centre NAME    its centre on the screen, "x y"
#        mixer_atspi.py texts NAME     where a value's text could reach a screen
#                                      reader: the dial's name, description,
#                                      the Value interface's Text and a Text
#                                      interface, one "where=text" a line
#        mixer_atspi.py tooltip        the text of the program's showing tool
#                                      tips, one a line; nothing when none shows
#        mixer_atspi.py editor         the text of a showing editable text
#                                      field, nothing when none shows
# Waits up to 20 s for the program to appear on the accessibility bus; exits
# 1 when it does not, or when the named dial is not there.
import sys

import gi
import pyatspi
from atspi_program import find_dial, showing, wait_for_program

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402  (after the version is chosen)

PROGRAM = "rotaview-mixer"


def texts(dial):
    # The Value interface's Text is newer than some bridges: one without it
    # answers with nothing or an error.
    try:
        value_text = Atspi.Value.get_text(dial)
    except Exception:
        value_text = None
    try:
        text = dial.queryText().getText(0, -1)
    except NotImplementedError:
        text = None
    return {"name": dial.name, "description": dial.description, "value-text": value_text, "text": text}


def tool_tips(program):
    tips = pyatspi.findAllDescendants(
        program, lambda node: node is not None and node.getRole() == pyatspi.ROLE_TOOL_TIP and showing(node))
    return [tip.name for tip in tips]


def editor_text(program):
    editor = pyatspi.findDescendant(
        program, lambda node: node is not None and node.getState().contains(pyatspi.STATE_EDITABLE) and showing(node))
    return None if editor is None else editor.queryText().getText(0, -1)


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    program = wait_for_program(PROGRAM, "the mixer example")
    if command == "tooltip":
        for tip in tool_tips(program):
            print(tip)
        return
    if command == "editor":
        text = editor_text(program)
        if text is not None:
            print(text)
        return
    dial = find_dial(program, sys.argv[2])
    if command == "value":
        print(int(dial.queryValue().currentValue))
    elif command == "focused":
        print("yes" if dial.getState().contains(pyatspi.STATE_FOCUSED) else "no")
    elif command == "centre":
        box = dial.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x + box.width // 2, box.y + box.height // 2)
    elif command == "texts":
        for where, text in texts(dial).items():
            print("%s=%s" % (where, "" if text is None else text))
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
