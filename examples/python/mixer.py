#!/usr/bin/env python3
"""The mixer example in Python: four channel strips of gain, pan and
high-pass filter dials, with the dial's opt-in features turned on. Each
dial prints its value when a turn by hand ends.

Run it after `bash tools/run.sh`, which builds the rotaview module in
build/release/python, or with an installed module on the path.
"""

import sys
from pathlib import Path

try:
    import rotaview
except ImportError:
    # Not installed: the module tools/run.sh builds beside the source.
    sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "build" / "release" / "python"))
    import rotaview

from PyQt6.QtCore import Qt
from PyQt6.QtWidgets import QApplication, QFrame, QHBoxLayout, QLabel, QVBoxLayout, QWidget

from rotaview import (TDialButton, clWindow, fsFlat, svWhileTurning, tlMiddle, tmVertical, tsManual, vaFromDefault,
                      vaFromMin, wpFocused)

CHANNELS = [("Vocals", -35, 0, 120), ("Guitar", -80, -20, 250), ("Bass", -60, 0, 20), ("Drums", 0, 20, 60)]


def new_dial(parent, size, turn_distance, low, high, large_change, arc=vaFromMin):
    """A dial of low..high that turns as a mixer's knob: an up-and-down drag,
    slowed by Shift, a double click back to the start, the wheel only with
    the focus, and its value in a tool tip, typed in, or reset, copied and
    pasted from the menu a right click shows. A flat face with an arc up to
    the value reads well in a light and a dark palette alike."""
    dial = TDialButton(parent)
    dial.SetBounds(0, 0, *size)
    dial.setFixedSize(*size)
    dial.SetPointerColorOff(dial.PointerColorOn())
    dial.SetFaceStyle(fsFlat)
    dial.SetColor(clWindow)
    dial.SetValueArc(arc)
    dial.SetValueArcWidth(4)
    dial.SetParams(low, low, high)
    dial.SetLargeChange(large_change)
    dial.SetWheelPolicy(wpFocused)
    dial.SetTurnMode(tmVertical)
    dial.SetTurnDistance(turn_distance)
    dial.SetFineTurn(True)
    dial.SetResetOnDoubleClick(True)
    dial.SetShowValue(svWhileTurning)
    dial.SetEditable(True)
    dial.SetValueMenu(True)
    return dial


def gain_dial(parent):
    """-60.0 dB to 12.0 dB in tenths, holding the hand at 0 dB, with -60,
    -30, 0 and +12 dB written round it in a smaller type."""
    dial = new_dial(parent, (164, 136), 360, -600, 120, 30)
    dial.SetSmallChange(5)
    dial.SetFrequency(60)
    dial.SetDetents([0])
    dial.SetValueDecimals(1)
    dial.SetValueSuffix(" dB")
    dial.SetScaleLabels(5)
    small = dial.font()
    small.setPointSizeF(small.pointSizeF() * 0.8)
    dial.setFont(small)
    # Set again, the bounds give the face the radius that leaves them room.
    dial.SetBounds(0, 0, 164, 136)
    return dial


def pan_text(sender, value, text):
    return "C" if value == 0 else f"{'L' if value < 0 else 'R'}{abs(value)}"


def pan_dial(parent):
    """L50, C, R50, holding the hand at the centre."""
    dial = new_dial(parent, (72, 72), 200, -50, 50, 10, vaFromDefault)
    dial.SetFrequency(10)
    dial.SetDetents([0])
    dial.SetOnValueText(pan_text)
    return dial


def frequency_text(sender, value, text):
    return f"{value} Hz" if value < 1000 else f"{value / 1000:.1f} kHz"


def filter_dial(parent):
    """20 Hz to 20 kHz on a skewed arc with 1 kHz at the top."""
    dial = new_dial(parent, (72, 72), 300, 20, 20000, 500)
    dial.SetSkewMidPosition(1000)
    dial.SetSmallChange(50)
    dial.SetTickStyle(tsManual)
    for decade in (100, 1000, 10000):
        dial.SetTick(decade, tlMiddle)
    dial.SetDefaultPos(20)
    dial.SetOnValueText(frequency_text)
    return dial


def channel_strip(number, name, levels, parent):
    strip = QFrame(parent)
    strip.setFrameShape(QFrame.Shape.StyledPanel)
    layout = QVBoxLayout(strip)
    title = QLabel(f"<b>{name}</b>", strip)
    title.setAlignment(Qt.AlignmentFlag.AlignHCenter)
    layout.addWidget(title)
    for make, label, level in zip((gain_dial, pan_dial, filter_dial), ("Gain", "Pan", "High-pass"), levels):
        dial = make(strip)
        dial.SetPosition(level)
        dial.setAccessibleName(f"{label} {number}")
        readout = QLabel(dial.ValueText(dial.Position()), strip)
        readout.setAlignment(Qt.AlignmentFlag.AlignHCenter)
        readout.setMinimumWidth(readout.fontMetrics().horizontalAdvance("-60.0 dB"))
        dial.positionChanged.connect(lambda position, dial=dial, readout=readout: readout.setText(dial.ValueText(position)))
        # A program commits a turn's value once, at its end.
        dial.turnFinished.connect(
            lambda dial=dial: print(f"{dial.accessibleName()}: {dial.ValueText(dial.Position())}", flush=True))
        layout.addWidget(dial, 0, Qt.AlignmentFlag.AlignHCenter)
        layout.addWidget(readout)
        layout.addSpacing(8)
    layout.addStretch(1)
    return strip


def mixer_window():
    window = QWidget()
    window.setWindowTitle("Rotaview mixer example (Python)")
    strips = QHBoxLayout()
    for number, (name, *levels) in enumerate(CHANNELS, start=1):
        strips.addWidget(channel_strip(number, name, levels, window))
    help_text = QLabel("Drag a dial up or down, with Shift for fine steps; double-click to reset. Click or Tab to "
                       "a dial, then use the wheel or the arrow keys, or type a value and press Return.", window)
    help_text.setWordWrap(True)
    layout = QVBoxLayout(window)
    layout.addLayout(strips, 1)
    layout.addWidget(help_text)
    return window


def main():
    app = QApplication(sys.argv)
    window = mixer_window()
    window.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
