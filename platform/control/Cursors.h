/// \file
/// The platform's cursor numbers and the Qt cursor each one shows.
///
/// A cursor is a small signed number: 0 is the default (the cursor the
/// parent shows), the negative numbers are the built-in shapes. Numbers the
/// table does not know show the arrow.
#pragma once

#include <QCursor>

#include <cstdint>

using TCursor = int16_t;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll;

namespace rotaview {

/// The Qt shape that shows ACursor. crDefault has none of its own: a control
/// with it shows its parent's cursor, which is Qt's rule for a widget
/// without a cursor.
Qt::CursorShape CursorShapeOf(TCursor ACursor);

} // namespace rotaview
