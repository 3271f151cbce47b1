"""Keys and the wheel reaching a dial made in Python, through Qt's own event
delivery, and the key handlers that may change or swallow a key."""

import pytest
from PyQt6.QtCore import QPoint, QPointF, Qt
from PyQt6.QtGui import QWheelEvent
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QLineEdit

import rotaview


def wheel(widget, notches, modifiers=Qt.KeyboardModifier.NoModifier):
    centre = QPointF(widget.width() / 2, widget.height() / 2)
    event = QWheelEvent(centre, QPointF(widget.mapToGlobal(centre)), QPoint(), QPoint(0, 120 * notches),
                        Qt.MouseButton.NoButton, modifiers, Qt.ScrollPhase.NoScrollPhase, False)
    QApplication.sendEvent(widget, event)


@pytest.mark.parametrize("key, modifiers, position", [
    (Qt.Key.Key_Up, Qt.KeyboardModifier.NoModifier, 51),
    (Qt.Key.Key_PageDown, Qt.KeyboardModifier.NoModifier, 48),
    (Qt.Key.Key_Up, Qt.KeyboardModifier.ShiftModifier, 52),
    (Qt.Key.Key_End, Qt.KeyboardModifier.NoModifier, 100),
])
def test_a_key_turns_the_dial_and_tells_on_change(dial, key, modifiers, position):
    dial.SetPosition(50)
    changes = []
    dial.SetOnChange(lambda sender: changes.append(sender.Position()))
    QTest.keyClick(dial, key, modifiers)
    assert dial.Position() == position
    assert changes == [position]


@pytest.mark.parametrize("policy, focused, position", [
    (rotaview.wpNever, True, 50),
    (rotaview.wpAlways, False, 53),
    (rotaview.wpFocused, True, 53),
    (rotaview.wpFocused, False, 50),
])
def test_the_wheel_turns_the_dial_as_its_policy_says(window, dial, policy, focused, position):
    dial.SetPosition(50)
    dial.SetWheelPolicy(policy)
    if not focused:
        window.setFocus()
    wheel(dial, 3)
    assert dial.Position() == position


@pytest.mark.parametrize("result, opens_editor", [(None, True), (0, False)])
def test_a_key_down_handler_gets_the_key_and_shift_and_may_swallow_it(dial, result, opens_editor):
    keys = []

    def on_key_down(sender, key, shift):
        keys.append((sender, key, shift))
        return result

    dial.SetEditable(True)
    dial.SetOnKeyDown(on_key_down)
    QTest.keyClick(dial, Qt.Key.Key_Return, Qt.KeyboardModifier.ShiftModifier)
    # QTest presses Shift itself first.
    assert keys == [(dial, rotaview.VK_SHIFT, rotaview.ssShift), (dial, rotaview.VK_RETURN, rotaview.ssShift)]
    assert isinstance(QApplication.focusWidget(), QLineEdit) == opens_editor


@pytest.mark.parametrize("result, editor_text", [
    (None, "7"),
    ("8", "8"),
    ("\0", None),
])
def test_a_key_press_handlers_result_is_the_character_typed(dial, result, editor_text):
    typed = []

    def on_key_press(sender, char):
        typed.append(char)
        return result

    dial.SetEditable(True)
    dial.SetOnKeyPress(on_key_press)
    QTest.keyClicks(dial, "7")
    assert typed == ["7"]
    editor = QApplication.focusWidget()
    if editor_text is None:
        assert editor is dial
    else:
        assert isinstance(editor, QLineEdit)
        assert editor.text() == editor_text


def test_a_key_handler_returning_no_key_code_fails_as_a_handler(dial, hook_calls):
    dial.SetOnKeyUp(lambda sender, key, shift: "up")
    QTest.keyClick(dial, Qt.Key.Key_A)
    assert [kind for kind, _ in hook_calls] == [TypeError]


def test_a_vertical_drag_turns_the_dial_between_turn_signals(dial):
    dial.SetTurnMode(rotaview.tmVertical)
    dial.SetTurnDistance(100)
    seen = []
    dial.turnStarted.connect(lambda: seen.append("started"))
    dial.turnFinished.connect(lambda: seen.append(("finished", dial.Position())))
    start = QPoint(40, 60)
    QTest.mousePress(dial, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, start)
    for step in range(1, 5):
        QTest.mouseMove(dial, start - QPoint(0, 10 * step))
    QTest.mouseRelease(dial, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, start - QPoint(0, 40))
    assert seen == ["started", ("finished", 40)]
