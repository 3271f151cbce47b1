/// \file
/// Plain value types of the platform layer: points, rectangles, colours,
/// shift states, key codes and the small enumerations that controls share.
#pragma once

#include "platform/Export.h"

#include <QtCore/qobjectdefs.h>

#include <algorithm>
#include <cstdint>

/// A point, in the pixels of whatever it is given in.
struct TPoint {
    int32_t X = 0; ///< Across, growing to the right.
    int32_t Y = 0; ///< Down, growing downward.
    /// Equal when both coordinates are.
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// Right and bottom edges are exclusive, as everywhere in the drawing layer.
struct TRect {
    int32_t Left = 0;   ///< The first column inside.
    int32_t Top = 0;    ///< The first row inside.
    int32_t Right = 0;  ///< The first column past the right edge.
    int32_t Bottom = 0; ///< The first row past the bottom edge.
    /// Equal when all four edges are.
    friend bool operator==(const TRect&, const TRect&) = default;
};

/// Rotaview's own helpers beside the platform's classic names, which stay
/// in the global scope: conversions, the paint scale, tool tips, the
/// exception boundary and the like.
namespace rotaview {

/// The rectangle of the four edges, in the order TRect holds them.
inline TRect Rect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom)
{
    return TRect{ALeft, ATop, ARight, ABottom};
}

/// The part two rectangles share; empty (IsEmpty) when they share none.
inline TRect Intersection(const TRect& A, const TRect& B)
{
    return TRect{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                 std::min(A.Bottom, B.Bottom)};
}

/// True for a rectangle that holds no pixel.
inline bool IsEmpty(const TRect& ARect)
{
    return ARect.Left >= ARect.Right || ARect.Top >= ARect.Bottom;
}

} // namespace rotaview

/// Widens (or with negative deltas shrinks) a rectangle on every side.
inline void InflateRect(TRect& R, int32_t DX, int32_t DY)
{
    R.Left -= DX;
    R.Top -= DY;
    R.Right += DX;
    R.Bottom += DY;
}

/// Left and top inclusive, right and bottom exclusive.
inline bool PtInRect(const TRect& R, TPoint P)
{
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

/// $00BBGGRR, red in the low byte. A top byte of $FF names a system colour by
/// the index in the low byte; ColorToRGB (Colors.h) resolves it.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000; ///< Black.
constexpr TColor clWhite = 0xFFFFFF; ///< White.
constexpr TColor clRed = 0x0000FF;   ///< Pure red.
constexpr TColor clBlue = 0xFF0000;  ///< Pure blue.
constexpr TColor clLime = 0x00FF00;  ///< Pure green.
/// No colour: TCanvas::Pixel gives it outside the target, and
/// TCustomControl::ParentBackgroundColor where there is no one colour.
constexpr TColor clNone = 0x1FFFFFFF;

/// The top byte that marks a system colour.
constexpr TColor clSystemColor = 0xFF000000;
/// \name System colours
/// Resolved against a palette by ColorToRGB (Colors.h), so they follow the
/// desktop's light or dark colours.
///@{
constexpr TColor clWindow = clSystemColor | 5;        ///< The background of edit fields (the palette's base).
constexpr TColor clWindowText = clSystemColor | 8;    ///< The text of edit fields.
constexpr TColor clHighlight = clSystemColor | 13;    ///< The background of selected items (the palette's highlight).
constexpr TColor clBtnFace = clSystemColor | 15;      ///< The face of buttons.
constexpr TColor clBtnShadow = clSystemColor | 16;    ///< The shadow side of a raised edge (the palette's dark).
constexpr TColor clGrayText = clSystemColor | 17;     ///< Disabled text.
constexpr TColor clBtnText = clSystemColor | 18;      ///< The text of buttons.
constexpr TColor clBtnHighlight = clSystemColor | 20; ///< The lit side of a raised edge (the palette's light).
/// Between the button face and its shadow (the palette's mid); no classic
/// system colour has its index.
constexpr TColor clMid = clSystemColor | 64;
///@}

/// Modifier and button flags, one bit each.
using TShiftState = uint16_t;
constexpr TShiftState ssShift = 1u << 0;  ///< Shift is down.
constexpr TShiftState ssAlt = 1u << 1;    ///< Alt is down.
constexpr TShiftState ssCtrl = 1u << 2;   ///< Ctrl is down.
constexpr TShiftState ssLeft = 1u << 3;   ///< The left mouse button is down.
constexpr TShiftState ssRight = 1u << 4;  ///< The right mouse button is down.
constexpr TShiftState ssMiddle = 1u << 5; ///< The middle mouse button is down.
constexpr TShiftState ssDouble = 1u << 6; ///< The press is the second of a double click.

/// A mouse button.
enum TMouseButton {
    mbLeft,  ///< The left (primary) button.
    mbRight, ///< The right button.
    mbMiddle ///< The middle button (the wheel's press).
};

/// \name Virtual-key codes of the navigation and modifier keys
/// Virtual-key codes of the keys that controls handle themselves.
///@{
constexpr uint16_t VK_TAB = 9;      ///< Tab.
constexpr uint16_t VK_RETURN = 13;  ///< Return and the keypad's Enter.
constexpr uint16_t VK_SHIFT = 16;   ///< Either Shift key.
constexpr uint16_t VK_CONTROL = 17; ///< Either Ctrl key.
constexpr uint16_t VK_MENU = 18;    ///< Alt (and AltGr).
constexpr uint16_t VK_ESCAPE = 27;  ///< Escape.
constexpr uint16_t VK_PRIOR = 33;   ///< Page Up.
constexpr uint16_t VK_NEXT = 34;    ///< Page Down.
constexpr uint16_t VK_END = 35;     ///< End.
constexpr uint16_t VK_HOME = 36;    ///< Home.
constexpr uint16_t VK_LEFT = 37;    ///< The left arrow.
constexpr uint16_t VK_UP = 38;      ///< The up arrow.
constexpr uint16_t VK_RIGHT = 39;   ///< The right arrow.
constexpr uint16_t VK_DOWN = 40;    ///< The down arrow.
///@}

/// The enumerations that a control offers as properties are registered with
/// Qt's meta-object system, so setProperty and Qt Designer take their names
/// ("tsManual"). Registration needs a namespace; the names are brought back
/// to the global scope, so code reads them unqualified as everywhere else.
namespace RotaviewPlatform {
Q_NAMESPACE_EXPORT(ROTAVIEW_PLATFORM_EXPORT)

/// The border a control draws inside its bounds.
enum TBorderStyle {
    bsNone,  ///< No border.
    bsSingle ///< A one-pixel border (sunken with the 3-D look).
};
Q_ENUM_NS(TBorderStyle)

/// Which ticks a control with a scale shows.
enum TTickStyle {
    tsNone, ///< No ticks.
    tsAuto, ///< The ends and a tick every Frequency values from the start.
    tsManual ///< The ends, and on a dial the ticks the program adds (SetTick).
};
Q_ENUM_NS(TTickStyle)

/// Where a control sits in its parent (ControlAlign.h).
enum TAlign {
    alNone,   ///< Where its bounds put it.
    alTop,    ///< Along the top, the whole free width.
    alBottom, ///< Along the bottom, the whole free width.
    alLeft,   ///< Along the left side, the whole free height.
    alRight,  ///< Along the right side, the whole free height.
    alClient  ///< All the space the other aligned controls leave.
};
Q_ENUM_NS(TAlign)

/// Whether a press on a control starts a drag by itself (DragControl.h).
enum TDragMode {
    dmManual,   ///< Only BeginDrag starts one.
    dmAutomatic ///< A left press starts one.
};
Q_ENUM_NS(TDragMode)

} // namespace RotaviewPlatform

using RotaviewPlatform::TBorderStyle;
using enum RotaviewPlatform::TBorderStyle;
using RotaviewPlatform::TTickStyle;
using enum RotaviewPlatform::TTickStyle;
using RotaviewPlatform::TAlign;
using enum RotaviewPlatform::TAlign;
using RotaviewPlatform::TDragMode;
using enum RotaviewPlatform::TDragMode;

/// \name Pen and brush styles of the canvas.
///@{
/// Whether the pen draws.
enum TPenStyle {
    psSolid, ///< Lines and outlines in the pen's colour.
    psClear  ///< No lines or outlines.
};
/// Whether the brush fills.
enum TBrushStyle {
    bsSolid, ///< Shapes filled in the brush's colour.
    bsClear  ///< Shapes left unfilled.
};
///@}

// Control-style flags (what the control does with input) and control-state
// flags (where the control is in its life).

/// Control-style flags: what the control does with input.
using TControlStyle = uint32_t;
/// A left press captures the mouse (TCustomControl::MouseCapture).
constexpr TControlStyle csCaptureMouse = 1u << 0;
/// A left press released on the control is a click (TCustomControl::Click).
constexpr TControlStyle csClickEvents = 1u << 1;
/// Part of every control's first style; nothing in this layer reads it.
constexpr TControlStyle csSetCaption = 1u << 2;
/// The second press of a double click runs TCustomControl::DblClick; without
/// the flag it is a press like any other.
constexpr TControlStyle csDoubleClicks = 1u << 3;
/// Part of every control's first style; nothing in this layer reads it.
constexpr TControlStyle csGestures = 1u << 4;
/// With themed drawing, the parent's background shows behind the control's
/// picture (TCustomControl::PaintParentBackground).
constexpr TControlStyle csParentBackground = 1u << 5;
/// Kept for the classic set of flags; nothing in this layer reads it.
constexpr TControlStyle csNeedsBorderPaint = 1u << 6;
/// Paint covers the whole client area: what a paint starts on never shows.
constexpr TControlStyle csOpaque = 1u << 7;

/// Control-state flags: where the control is in its life.
using TControlState = uint32_t;
/// Kept for the classic set of flags; nothing in this layer sets it.
constexpr TControlState csLButtonDown = 1u << 0;
/// A left press that may still become a click goes on.
constexpr TControlState csClicked = 1u << 1;
/// The control is still being made; its first paint clears it.
constexpr TControlState csCreating = 1u << 2;
/// A stored layout is being applied; TCustomControl::Loaded clears it.
constexpr TControlState csLoading = 1u << 3;

/// \name Window-style bits
/// Window-style bits that decide the border a control's window gets.
///@{
constexpr uint32_t WS_BORDER = 0x00800000;        ///< A one-pixel line border.
constexpr uint32_t WS_TABSTOP = 0x00010000;       ///< Tab stops at the control (TCustomControl::TabStop).
constexpr uint32_t WS_DISABLED = 0x08000000;      ///< The control is disabled.
constexpr uint32_t WS_EX_STATICEDGE = 0x00020000; ///< A one-pixel sunken border (extended style).
///@}

/// The window style a control asks for (TCustomControl::CreateParams).
struct TCreateParams {
    uint32_t Style = 0;   ///< WS_ bits.
    uint32_t ExStyle = 0; ///< WS_EX_ bits.
};
