"""The dial from Python: its properties and enumerations by name, the Qt
properties and signals, the exceptions it raises, and who owns it."""

import gc
import weakref

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QCoreApplication, QEvent
from PyQt6.QtWidgets import QHBoxLayout, QWidget

import rotaview
from rotaview import EInvalidOperation, TCustomDialButton, TDialButton


def test_the_dial_is_a_qwidget_of_the_dial_classes(dial):
    assert isinstance(dial, QWidget)
    assert isinstance(dial, TCustomDialButton)
    assert isinstance(dial, rotaview.TCustomControl)


@pytest.mark.parametrize("name, value", [
    ("tsNone", 0), ("tsAuto", 1), ("tsManual", 2),
    ("bsNone", 0), ("bsSingle", 1),
    ("psLine", 0), ("psTriangle", 1), ("psDot", 2), ("psOwnerDraw", 3),
    ("wpNever", 0), ("wpAlways", 1), ("wpFocused", 2),
    ("tmCircular", 0), ("tmVertical", 1), ("tmHorizontal", 2),
    ("svNever", 0), ("svWhileTurning", 1),
    ("vaNone", 0), ("vaFromMin", 1), ("vaFromDefault", 2), ("fsClassic", 0), ("fsFlat", 1),
    ("tlShort", 0), ("tlMiddle", 1), ("tlLong", 2),
    ("mbLeft", 0), ("mbRight", 1), ("mbMiddle", 2),
    ("alNone", 0), ("alClient", 5), ("dmManual", 0), ("dmAutomatic", 1),
    ("dsDragEnter", 0), ("dsDragLeave", 1), ("dsDragMove", 2),
])
def test_every_enumeration_member_is_at_module_level(name, value):
    member = getattr(rotaview, name)
    assert member.name == name
    assert member == value
    assert name in rotaview.__all__


@pytest.mark.parametrize("prop, written, read, qt_read", [
    ("Position", 30, 30, 30),
    ("Max", 1000, 1000, 1000),
    ("TickStyle", rotaview.tsManual, rotaview.tsManual, rotaview.tsManual),
    ("PointerShape", rotaview.psTriangle, rotaview.psTriangle, rotaview.psTriangle),
    ("WheelPolicy", rotaview.wpFocused, rotaview.wpFocused, rotaview.wpFocused),
    ("TurnMode", rotaview.tmVertical, rotaview.tmVertical, rotaview.tmVertical),
    ("ShowValue", rotaview.svWhileTurning, rotaview.svWhileTurning, rotaview.svWhileTurning),
    ("BorderStyle", rotaview.bsSingle, rotaview.bsSingle, rotaview.bsSingle),
    ("ValueSuffix", " dB", " dB", " dB"),
    ("ValueDecimals", 12, 9, 9),
    ("PointerSize", 0, 1, 1),
    ("Skew", 0.5, 0.5, 0.5),
    ("Detents", [40, 0, 40], [0, 40], "0, 40"),
    ("FineTurn", True, True, True),
    ("Hint", "Gain", "Gain", "Gain"),
    ("ValueArc", rotaview.vaFromDefault, rotaview.vaFromDefault, rotaview.vaFromDefault),
    ("ValueArcWidth", 40, 32, 32),
    ("ScaleLabels", -2, 0, 0),
    ("FaceStyle", rotaview.fsFlat, rotaview.fsFlat, rotaview.fsFlat),
    ("Behavior", rotaview.dbQDial, rotaview.dbQDial, rotaview.dbQDial),
    ("TabStop", True, True, True),
])
def test_a_property_written_with_its_setter_reads_back_by_both_names(dial, prop, written, read, qt_read):
    getattr(dial, "Set" + prop)(written)
    assert getattr(dial, prop)() == read
    assert dial.property(prop) == qt_read


@pytest.mark.parametrize("prop, value", [
    ("Position", 30), ("Frequency", 25), ("TickStyle", rotaview.tsNone), ("State", False), ("Skew", 2.0),
])
def test_a_qt_property_written_by_name_is_the_setters_write(dial, prop, value):
    assert dial.setProperty(prop, value)
    assert getattr(dial, prop)() == value


def test_the_dials_signals_connect_as_pyqt_signals(dial):
    seen = []
    dial.positionChanged.connect(lambda position: seen.append(("position", position)))
    dial.valueChanged.connect(lambda value: seen.append(("value", value)))
    dial.rangeChanged.connect(lambda low, high: seen.append(("range", low, high)))
    dial.stateChanged.connect(lambda state: seen.append(("state", state)))
    dial.SetPosition(40)
    assert seen == [("position", 40), ("value", 40)]
    seen.clear()
    dial.setRange(0, 50)
    assert ("range", 0, 50) in seen
    seen.clear()
    dial.SetState(False)
    assert seen == [("state", False)]


def test_a_range_whose_ends_cross_raises_the_dials_own_error(dial):
    with pytest.raises(EInvalidOperation) as raised:
        dial.SetMin(500)
    assert isinstance(raised.value, ValueError)
    assert str(raised.value) == "TDialButton property out of range"
    assert (dial.Min(), dial.Max()) == (0, 100)


@pytest.mark.parametrize("call, message", [
    (lambda d: d.SetParams(0, 10, 5), "TDialButton property out of range"),
    (lambda d: d.SetAngleParams(300, 3300, 300), "TDialButton property out of range"),
    (lambda d: d.SetTick(101, rotaview.tlLong), "Value must be between 0 and 100"),
    (lambda d: d.SetSkew(0.0), None),
    (lambda d: d.SetSkewMidPosition(0), None),
    (lambda d: d.SetSkinFile("/no/such/skin.png"), 'Cannot use the skin "/no/such/skin.png": '),
])
def test_every_refused_write_raises_einvalidoperation(dial, call, message):
    with pytest.raises(EInvalidOperation) as raised:
        call(dial)
    if message is not None:
        assert str(raised.value).startswith(message)


def test_the_qt_writers_refuse_without_raising(dial):
    dial.setMin(500)
    dial.setProperty("Skew", -1.0)
    assert (dial.Min(), dial.Skew()) == (0, 1.0)


def test_a_parent_owns_its_dial_and_python_learns_of_its_deletion(app):
    parent = QWidget()
    dial = TDialButton(parent)
    handler = lambda sender: None
    handler_ref = weakref.ref(handler)
    dial.SetOnChange(handler)
    del handler
    del parent
    gc.collect()
    assert sip.isdeleted(dial)
    assert handler_ref() is None


def test_a_layout_gives_the_dial_to_its_widget(app):
    holder = QWidget()
    layout = QHBoxLayout(holder)
    layout.addWidget(TDialButton())
    holder.show()
    app.processEvents()
    dial = holder.findChild(TDialButton)
    assert dial is not None
    assert dial.parent() is holder
    holder.deleteLater()
    QCoreApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete)
    assert sip.isdeleted(dial)


def test_a_dial_without_parent_goes_with_its_python_object(app):
    destroyed = []
    dial = TDialButton()
    dial.destroyed.connect(lambda: destroyed.append(True))
    del dial
    gc.collect()
    assert destroyed == [True]
