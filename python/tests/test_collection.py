"""The garbage collector and the handlers: a cycle that runs through a
handler's callable (a window whose dial calls back its method, a dial whose
handler refers to the dial) is collected as one through a connected signal
is, and the handler of a dial that lives on in Qt without Python stays."""

import gc
import weakref

import pytest
from PyQt6.QtWidgets import QApplication, QSpinBox, QWidget

from rotaview import TDialButton, TPopupMenu


class Window(QWidget):
    """A window whose dial reports to the window's own method, either
    through the dial's handler or through its signal."""

    def __init__(self, connect):
        super().__init__()
        self.dial = TDialButton(self)
        self.seen = []
        connect(self)

    def on_change(self, *args):
        self.seen.append(self.dial.Position())


# Each way a window's dial, or a menu of the window, refers back to it.
WAYS = {
    "signal": lambda w: w.dial.valueChanged.connect(w.on_change),
    "OnChange": lambda w: w.dial.SetOnChange(w.on_change),
    "OnClick": lambda w: w.dial.SetOnClick(w.on_change),
    "OnEndDrag": lambda w: w.dial.SetOnEndDrag(w.on_change),
    "OnValueText": lambda w: w.dial.SetOnValueText(w.on_change),
    "OnDrawPointer": lambda w: w.dial.SetOnDrawPointer(w.on_change),
    "a menu's OnPopup": lambda w: setattr(w, "menu", TPopupMenu(w)) or w.menu.SetOnPopup(w.on_change),
}


def dials_in_qt():
    return sum(isinstance(w, TDialButton) for w in QApplication.allWidgets())


@pytest.mark.parametrize("way", WAYS.values(), ids=WAYS.keys())
def test_a_window_whose_dial_calls_it_back_is_collected(app, way):
    before = dials_in_qt()
    window = Window(way)
    window.dial.SetPosition(7)
    window_ref = weakref.ref(window)
    dial_ref = weakref.ref(window.dial)
    del window
    gc.collect()
    assert window_ref() is None
    assert dial_ref() is None
    assert dials_in_qt() == before, "the window and its dial are deleted"


def live_dials():
    return sum(isinstance(o, TDialButton) for o in gc.get_objects())


def test_dials_whose_handlers_refer_to_themselves_are_collected(app):
    gc.collect()
    before = live_dials()
    for _ in range(2000):
        d = TDialButton()
        d.SetOnChange(lambda s, d=d: d.Position())
        d.SetOnValueText(lambda s, v, t, d=d: str(d.Max()))
    del d
    gc.collect()
    assert live_dials() == before


def test_a_dial_that_lives_on_without_python_keeps_its_handler(app):
    spin = QSpinBox()
    # Its parent's wrapper lasts for the call only: nothing of Python owns
    # the dial's wrapper then, and only the handler refers to it.
    dial = TDialButton(spin.lineEdit())
    seen = []
    dial.SetOnChange(lambda s, d=dial: seen.append(d.Position()))
    del dial
    gc.collect()
    spin.findChild(TDialButton).SetPosition(12)
    assert seen == [12]
