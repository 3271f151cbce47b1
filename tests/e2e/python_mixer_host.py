"""Shows the Python mixer example's window (examples/python/mixer.py) and
tells where its dials are, for python_mixer_e2e.sh: X knows the window but
not the widgets in it.

Usage: python_mixer_host.py PATH/TO/mixer.py
"""

import runpy
import sys

from PyQt6.QtCore import QTimer
from PyQt6.QtWidgets import QApplication

from rotaview import TDialButton


def load_example(path):
    """The example's names, its main() not run."""
    return runpy.run_path(path, run_name="mixer")


def report_centres(window):
    for dial in window.findChildren(TDialButton):
        centre = dial.mapToGlobal(dial.rect().center())
        print(f"centre {dial.accessibleName()}: {centre.x()} {centre.y()}", flush=True)
    print("ready", flush=True)


def main():
    app = QApplication(sys.argv[:1])
    window = load_example(sys.argv[1])["mixer_window"]()
    window.show()
    # Once the window manager has placed the window.
    QTimer.singleShot(500, lambda: report_centres(window))
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
