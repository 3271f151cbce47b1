"""Handlers set from Python callables: what they are called with, what their
results change, what a failing one does, and the references they hold."""

import gc
import sys
import weakref

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QPoint, Qt, QTimer
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QMessageBox

import rotaview
from rotaview import TDialButton


@pytest.fixture
def no_error_box(app):
    """Fails the test when the C++ error box shows: it is closed as soon as
    it opens, so the test goes on to fail instead of waiting for a click."""
    boxes = []

    def close_boxes():
        for widget in QApplication.topLevelWidgets():
            if isinstance(widget, QMessageBox) and widget.isVisible():
                boxes.append(widget.text())
                widget.close()

    timer = QTimer()
    timer.timeout.connect(close_boxes)
    timer.start(0)
    yield
    timer.stop()
    assert boxes == []


def test_on_change_gets_the_dial_after_each_change(dial):
    seen = []
    dial.SetOnChange(lambda sender: seen.append((sender, sender.Position())))
    dial.SetPosition(30)
    QTest.keyClick(dial, Qt.Key.Key_Up)
    assert seen == [(dial, 30), (dial, 31)]
    assert seen[0][0] is dial


def test_a_handler_reads_back_as_its_callable_and_none_clears_it(dial):
    seen = []

    def on_change(sender):
        seen.append(sender.Position())

    assert dial.OnChange() is None
    dial.SetOnChange(on_change)
    assert dial.OnChange() is on_change
    dial.SetOnChange(None)
    assert dial.OnChange() is None
    dial.SetPosition(5)
    assert seen == []


@pytest.mark.parametrize("handler, words", [
    (lambda sender, value, text: f"{value} Hz", "-35 Hz"),
    (lambda sender, value, text: f"[{text}]", "[-3.5 dB]"),
    (lambda sender, value, text: None, "-3.5 dB"),
])
def test_on_value_text_returns_the_words(dial, handler, words):
    dial.SetParams(0, -100, 100)
    dial.SetValueDecimals(1)
    dial.SetValueSuffix(" dB")
    dial.SetOnValueText(handler)
    assert dial.ValueText(-35) == words


def test_the_value_text_handler_is_called_with_the_dial_and_the_value(dial):
    calls = []
    dial.SetOnValueText(lambda sender, value, text: calls.append((sender, value, text)))
    dial.ValueText(42)
    assert calls == [(dial, 42, "42")]


def test_a_handler_that_refuses_wrong_arguments_is_refused_on_setting(dial):
    with pytest.raises(TypeError):
        dial.SetOnChange(42)


def test_a_value_text_handler_may_delete_the_dial_halfway_through_the_labels(window, dial):
    """The focus frame redraws a stale face, labels and all, outside a
    paint; the words' handler deletes the dial on its third call."""
    other = TDialButton(window)
    other.SetBounds(100, 10, 80, 80)
    other.show()
    other.SetFocus()
    calls = []

    def words(sender, value, text):
        calls.append(value)
        if len(calls) == 3:
            sip.delete(dial)

    dial.SetScaleLabels(1)
    dial.SetOnValueText(words)
    dial.SetFocus()
    assert sip.isdeleted(dial)
    assert len(calls) == 3


def test_mouse_handlers_get_button_shift_and_position(dial):
    seen = []
    dial.SetOnMouseDown(lambda sender, button, shift, x, y: seen.append(("down", sender, button, shift, x, y)))
    dial.SetOnMouseUp(lambda sender, button, shift, x, y: seen.append(("up", sender, button, shift, x, y)))
    dial.SetOnClick(lambda sender: seen.append(("click", sender)))
    QTest.mouseClick(dial, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.ShiftModifier, QPoint(20, 30))
    assert seen == [
        ("down", dial, rotaview.mbLeft, rotaview.ssShift | rotaview.ssLeft, 20, 30),
        ("click", dial),
        ("up", dial, rotaview.mbLeft, rotaview.ssShift, 20, 30),
    ]


def test_on_enter_and_on_exit_follow_the_focus_between_dials(window, dial):
    other = TDialButton(window)
    other.SetBounds(100, 10, 80, 80)
    other.show()
    seen = []
    dial.SetOnExit(lambda sender: seen.append(("exit", sender)))
    other.SetOnEnter(lambda sender: seen.append(("enter", sender)))
    window.activateWindow()
    assert QTest.qWaitForWindowActive(window)
    dial.SetFocus()
    other.SetFocus()
    assert seen == [("exit", dial), ("enter", other)]


def test_an_owner_drawn_pointer_draws_on_the_dials_canvas(dial):
    boxes = []

    def draw(sender, box):
        boxes.append((sender, box))
        canvas = sender.Canvas()
        canvas.Brush.Color = rotaview.clRed
        canvas.FillRect(box)

    dial.SetOnDrawPointer(draw)
    dial.SetPointerShape(rotaview.psOwnerDraw)
    image = dial.grab().toImage()
    assert boxes and all(sender is dial for sender, _ in boxes)
    box = boxes[-1][1]
    scale = dial.PaintScale()
    middle = QPoint((box.Left + box.Right) // 2 // scale, (box.Top + box.Bottom) // 2 // scale)
    assert image.pixelColor(middle).name() == "#ff0000"


@pytest.mark.parametrize("accept, dropped_on", [(True, "target"), (False, None)])
def test_a_drag_over_handlers_result_decides_the_drop(window, dial, accept, dropped_on):
    target = TDialButton(window)
    target.SetBounds(150, 10, 80, 80)
    target.show()
    seen = []
    dial.SetDragMode(rotaview.dmAutomatic)
    target.SetOnDragOver(lambda sender, source, x, y, state, accepted: seen.append(("over", sender, source, state))
                         or accept)
    target.SetOnDragDrop(lambda sender, source, x, y: seen.append(("drop", sender, source)))
    dial.SetOnEndDrag(lambda sender, other, x, y: seen.append(("end", sender, other)))
    QTest.mousePress(dial, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, QPoint(40, 40))
    for x in range(60, 200, 20):
        QTest.mouseMove(window, QPoint(x, 50))
    QTest.mouseRelease(window, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, QPoint(190, 50))
    assert seen[0] == ("over", target, dial, rotaview.dsDragEnter)
    expected_end = [("drop", target, dial), ("end", dial, target)] if dropped_on else [("end", dial, None)]
    assert [event for event in seen if event[0] != "over"] == expected_end


def test_the_value_menu_handler_adds_items_whose_handlers_python_gets(app, dial):
    menus = []
    chosen = []

    def on_value_menu(sender, menu):
        menus.append((sender, menu))
        menu.Add("Learn MIDI controller", lambda item: chosen.append(item.Caption()))

    dial.SetValueMenu(True)
    dial.SetOnValueMenu(on_value_menu)
    QTest.mouseClick(dial, Qt.MouseButton.RightButton, Qt.KeyboardModifier.NoModifier, QPoint(20, 60))
    app.processEvents()
    shown = QApplication.activePopupWidget()
    assert [(sender, type(menu)) for sender, menu in menus] == [(dial, rotaview.TPopupMenu)]
    learn = shown.actions()[-1]
    assert learn.text() == "Learn MIDI controller"
    # Chosen as a user does: the command runs once the menu has gone.
    QTest.mouseClick(shown, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier,
                     shown.actionGeometry(learn).center())
    app.processEvents()
    assert chosen == ["Learn MIDI controller"]


# ---- A handler that raises.
#
# Each case: what sets the failing handler, what runs it, and the position
# the dial has afterwards by its rules: the change that ran the handler
# stands, and nothing after the handler happens.

def fail(*args):
    raise ZeroDivisionError("the handler failed")


def returns_a_number(sender, value, text):
    return 5


FAILURES = {
    "a key's change": (lambda d: d.SetOnChange(fail), lambda d: QTest.keyClick(d, Qt.Key.Key_Up), 1),
    "a Qt writer's change": (lambda d: d.SetOnChange(fail), lambda d: d.setProperty("Position", 30), 30),
    # The press beside the pointer steps once before the click.
    "a click": (lambda d: d.SetOnClick(fail), lambda d: QTest.mouseClick(d, Qt.MouseButton.LeftButton), 1),
    "the value's words": (lambda d: d.SetOnValueText(fail), lambda d: d.ValueText(7), 0),
}


@pytest.mark.parametrize("arrange, act, position", FAILURES.values(), ids=FAILURES.keys())
def test_a_failing_handler_under_the_dials_guard_is_reported_once_through_excepthook(
        dial, hook_calls, no_error_box, arrange, act, position):
    arrange(dial)
    act(dial)
    assert hook_calls == [(ZeroDivisionError, "the handler failed")]
    assert dial.Position() == position


def test_the_dials_own_words_stay_when_the_text_handler_fails(dial, hook_calls, no_error_box):
    dial.SetOnValueText(returns_a_number)
    assert dial.ValueText(7) == "7"
    assert [kind for kind, _ in hook_calls] == [TypeError]


def test_a_failing_handler_raises_in_the_python_call_that_ran_it(dial, hook_calls):
    signalled = []
    dial.positionChanged.connect(signalled.append)
    dial.SetOnChange(fail)
    with pytest.raises(ZeroDivisionError, match="the handler failed"):
        dial.SetPosition(30)
    assert dial.Position() == 30
    assert signalled == [30]
    assert hook_calls == []


def test_the_dial_goes_on_after_a_failed_handler(dial, hook_calls, no_error_box):
    dial.SetOnChange(fail)
    QTest.keyClick(dial, Qt.Key.Key_Up)
    dial.SetOnChange(None)
    QTest.keyClick(dial, Qt.Key.Key_Up)
    assert dial.Position() == 2
    assert len(hook_calls) == 1


class Marker:
    """An object only a handler's frame refers to."""


def test_a_reported_failure_keeps_no_reference_to_its_frames(dial, hook_calls, no_error_box):
    markers = []

    def handler(sender):
        marker = Marker()
        markers.append(weakref.ref(marker))
        raise RuntimeError("with a frame")

    dial.SetOnChange(handler)
    QTest.keyClick(dial, Qt.Key.Key_Up)
    for name in ("last_type", "last_value", "last_traceback", "last_exc"):
        if hasattr(sys, name):
            delattr(sys, name)
    gc.collect()
    assert len(hook_calls) == 1
    assert markers[0]() is None


def test_a_replaced_handler_lets_its_callable_go(dial):
    handler = lambda sender: None
    handler_ref = weakref.ref(handler)
    dial.SetOnChange(handler)
    del handler
    gc.collect()
    assert handler_ref() is not None
    dial.SetOnChange(lambda sender: None)
    gc.collect()
    assert handler_ref() is None
