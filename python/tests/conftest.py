"""What the rotaview module's tests share: the application, a shown window
and a dial in it, and a record of what reaches sys.excepthook."""

import sys

import pytest
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QWidget

from rotaview import TDialButton


@pytest.fixture(scope="session")
def app():
    return QApplication.instance() or QApplication([])


@pytest.fixture
def window(app):
    widget = QWidget()
    widget.resize(300, 200)
    widget.show()
    yield widget
    if not sip_deleted(widget):
        widget.deleteLater()
        app.processEvents()


@pytest.fixture
def dial(window):
    """A shown dial with the focus, in the active window."""
    dial = TDialButton(window)
    dial.SetBounds(10, 10, 80, 80)
    dial.show()
    window.activateWindow()
    assert QTest.qWaitForWindowActive(window)
    dial.SetFocus()
    return dial


def sip_deleted(widget):
    from PyQt6 import sip
    return sip.isdeleted(widget)


@pytest.fixture
def hook_calls(monkeypatch):
    """The exceptions sys.excepthook receives, as (type, message) pairs.

    With a hook of the program's own, PyQt reports a failed slot through it
    and goes on; with Python's default it would end the program.
    """
    calls = []
    monkeypatch.setattr(sys, "excepthook", lambda kind, value, tb: calls.append((kind, str(value))))
    return calls
