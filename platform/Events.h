/// \file
/// The handler types of the platform's events, shared by every control,
/// window, timer and menu: each is called with the object that sends it.
///
/// TNotifyEvent says only that something happened; the mouse handlers get
/// the button, the shift state and the position, the key handlers the
/// virtual-key code or the typed character by reference, so a handler may
/// change it (the controls say what a change does).
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <functional>

class QObject;

/// Something happened to Sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;
/// A mouse button went down or up at (X, Y), in Sender's client coordinates.
using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
/// The mouse moved to (X, Y), in Sender's client coordinates.
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
/// A key went down or up: its virtual-key code, which the handler may change.
using TKeyEvent = std::function<void(QObject* Sender, uint16_t& Key, TShiftState Shift)>;
/// A key press typed a character, which the handler may change.
using TKeyPressEvent = std::function<void(QObject* Sender, char16_t& Key)>;
