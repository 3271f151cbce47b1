/// \file
/// The platform's cursor numbers and the Qt cursor each one shows.
///
/// A cursor is a small signed number: 0 is the default (the cursor the
/// parent shows), the negative numbers are the built-in shapes. Numbers the
/// table does not know show the arrow.
#pragma once

#include <QCursor>

#include <cstdint>

/// A cursor number: 0 the parent's cursor, below 0 a built-in shape.
using TCursor = int16_t;

constexpr TCursor crDefault = 0; ///< The parent's cursor.
constexpr TCursor crNone = -1; ///< No cursor (Qt::BlankCursor).
constexpr TCursor crArrow = -2; ///< The arrow (Qt::ArrowCursor).
constexpr TCursor crCross = -3; ///< Qt::CrossCursor.
constexpr TCursor crIBeam = -4; ///< The text cursor (Qt::IBeamCursor).
constexpr TCursor crSizeNESW = -6; ///< Resizing up-right and down-left (Qt::SizeBDiagCursor).
constexpr TCursor crSizeNS = -7; ///< Resizing up and down (Qt::SizeVerCursor).
constexpr TCursor crSizeNWSE = -8; ///< Resizing up-left and down-right (Qt::SizeFDiagCursor).
constexpr TCursor crSizeWE = -9; ///< Resizing left and right (Qt::SizeHorCursor).
constexpr TCursor crUpArrow = -10; ///< Qt::UpArrowCursor.
constexpr TCursor crHourGlass = -11; ///< Waiting (Qt::WaitCursor).
constexpr TCursor crDrag = -12; ///< Dragging one item (Qt::DragMoveCursor).
constexpr TCursor crNoDrop = -13; ///< No drop here (Qt::ForbiddenCursor).
constexpr TCursor crHSplit = -14; ///< A splitter moved left and right (Qt::SplitHCursor).
constexpr TCursor crVSplit = -15; ///< A splitter moved up and down (Qt::SplitVCursor).
constexpr TCursor crMultiDrag = -16; ///< Dragging several items (Qt::DragCopyCursor).
constexpr TCursor crSQLWait = -17; ///< Waiting for a database (Qt::WaitCursor).
constexpr TCursor crNo = -18; ///< Not allowed (Qt::ForbiddenCursor).
constexpr TCursor crAppStart = -19; ///< A program starting (Qt::BusyCursor).
constexpr TCursor crHelp = -20; ///< Help (Qt::WhatsThisCursor).
constexpr TCursor crHandPoint = -21; ///< A link (Qt::PointingHandCursor).
constexpr TCursor crSizeAll = -22; ///< Moving (Qt::SizeAllCursor).
constexpr TCursor crSize = crSizeAll; ///< As crSizeAll.

namespace rotaview {

/// The Qt shape that shows ACursor. crDefault has none of its own: a control
/// with it shows its parent's cursor, which is Qt's rule for a widget
/// without a cursor.
Qt::CursorShape CursorShapeOf(TCursor ACursor);

} // namespace rotaview
