"""Rotaview's rotary dial for PyQt6.

TDialButton is a QWidget: it goes into layouts, and a parent owns the dials
made with it. Properties are read with P() and written with SetP(value),
and are Qt properties too (dial.setProperty("Position", 30)); the Qt
signals (positionChanged, valueChanged, turnStarted, ...) connect as any
PyQt6 signal. Every enumeration member is here by name (tsAuto, psTriangle,
wpFocused, tmVertical, svWhileTurning, tlShort, ...).

Handlers take any callable, called with the handler's arguments, the
sender first; None clears a handler. Where C++ passes an argument to be
changed, the callable returns its new value, or None to leave it:

    dial.SetOnValueText(lambda sender, value, text: f"{value} Hz")
    dial.SetOnKeyDown(lambda sender, key, shift: 0 if key == VK_HOME else None)
    dial.SetOnKeyPress(lambda sender, char: char.upper())
    dial.SetOnDragOver(lambda sender, source, x, y, state, accept: True)

A handler that raises fails as a C++ handler fails, and the dial goes on
as its rules say after a failed handler. Called from Python (SetPosition,
SetParams ...), the call raises the handler's exception after the change
has been made; raised while Qt delivers an event, the exception is
reported as PyQt reports a slot's, through sys.excepthook, once, and never
in the C++ program's error box. A write the dial refuses raises
EInvalidOperation, a ValueError.
"""

import enum

from . import _build

try:
    from . import _rotaview
except (ImportError, RuntimeError) as error:
    try:
        from PyQt6.QtCore import PYQT_VERSION_STR, QT_VERSION_STR
        from PyQt6 import sip
        found = f"PyQt6 {PYQT_VERSION_STR} (Qt {QT_VERSION_STR}, sip {sip.SIP_VERSION_STR})"
    except ImportError:
        found = "no PyQt6"
    raise ImportError(
        f"rotaview was built for Python {_build.PYTHON_VERSION} with PyQt6 {_build.PYQT_VERSION} "
        f"(Qt {_build.QT_VERSION}, sip {_build.SIP_VERSION}), but this Python has {found}: "
        f"rebuild rotaview against it ({error})") from error


def _public_names():
    """Every public name of the module, and the enumerations' members."""
    for name, value in vars(_rotaview).items():
        if name.startswith("_"):
            continue
        yield name, value
        if isinstance(value, type):
            for inner in vars(value).values():
                if isinstance(inner, type) and issubclass(inner, enum.Enum):
                    yield inner.__name__, inner
                    yield from inner.__members__.items()
            if issubclass(value, enum.Enum):
                yield from value.__members__.items()


globals().update(_public_names())
# Tracebacks name the exception by its module.
EInvalidOperation.__module__ = __name__
__all__ = sorted(name for name, _ in _public_names())
