/// \file
/// Plain value types of the platform layer: points, rectangles, colours,
/// shift states, key codes and the small enumerations that controls share.
#pragma once

#include "platform/Export.h"

#include <QtCore/qobjectdefs.h>

#include <cstdint>

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// Right and bottom edges are exclusive, as everywhere in the drawing layer.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

namespace rotaview {

inline TRect Rect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom)
{
    return TRect{ALeft, ATop, ARight, ABottom};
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

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clNone = 0x1FFFFFFF;

constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;

/// Modifier and button flags, one bit each.
using TShiftState = uint16_t;
constexpr TShiftState ssShift = 1u << 0;
constexpr TShiftState ssAlt = 1u << 1;
constexpr TShiftState ssCtrl = 1u << 2;
constexpr TShiftState ssLeft = 1u << 3;
constexpr TShiftState ssRight = 1u << 4;
constexpr TShiftState ssMiddle = 1u << 5;
constexpr TShiftState ssDouble = 1u << 6;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

/// Virtual-key codes of the keys that controls handle themselves.
constexpr uint16_t VK_TAB = 9;
constexpr uint16_t VK_RETURN = 13;
constexpr uint16_t VK_SHIFT = 16;
constexpr uint16_t VK_CONTROL = 17;
constexpr uint16_t VK_MENU = 18;
constexpr uint16_t VK_ESCAPE = 27;
constexpr uint16_t VK_PRIOR = 33;
constexpr uint16_t VK_NEXT = 34;
constexpr uint16_t VK_END = 35;
constexpr uint16_t VK_HOME = 36;
constexpr uint16_t VK_LEFT = 37;
constexpr uint16_t VK_UP = 38;
constexpr uint16_t VK_RIGHT = 39;
constexpr uint16_t VK_DOWN = 40;

/// The enumerations that a control offers as properties are registered with
/// Qt's meta-object system, so setProperty and Qt Designer take their names
/// ("tsManual"). Registration needs a namespace; the names are brought back
/// to the global scope, so code reads them unqualified as everywhere else.
namespace RotaviewPlatform {
Q_NAMESPACE_EXPORT(ROTAVIEW_PLATFORM_EXPORT)

enum TBorderStyle { bsNone, bsSingle };
Q_ENUM_NS(TBorderStyle)

enum TTickStyle { tsNone, tsAuto, tsManual };
Q_ENUM_NS(TTickStyle)

/// Where a control sits in its parent (ControlAlign.h).
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

/// Whether a press on a control starts a drag by itself (DragControl.h).
enum TDragMode { dmManual, dmAutomatic };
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

/// Pen and brush styles of the canvas.
enum TPenStyle { psSolid, psClear };
enum TBrushStyle { bsSolid, bsClear };

/// Control-style flags (what the control does with input) and control-state
/// flags (where the control is in its life).
using TControlStyle = uint32_t;
constexpr TControlStyle csCaptureMouse = 1u << 0;
constexpr TControlStyle csClickEvents = 1u << 1;
constexpr TControlStyle csSetCaption = 1u << 2;
constexpr TControlStyle csDoubleClicks = 1u << 3;
constexpr TControlStyle csGestures = 1u << 4;
constexpr TControlStyle csParentBackground = 1u << 5;
constexpr TControlStyle csNeedsBorderPaint = 1u << 6;
/// Paint covers the whole client area: what a paint starts on never shows.
constexpr TControlStyle csOpaque = 1u << 7;

using TControlState = uint32_t;
constexpr TControlState csLButtonDown = 1u << 0;
constexpr TControlState csClicked = 1u << 1;
constexpr TControlState csCreating = 1u << 2;
constexpr TControlState csLoading = 1u << 3;

/// Window-style bits that decide the border a control's window gets.
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_EX_STATICEDGE = 0x00020000;

struct TCreateParams {
    uint32_t Style = 0;
    uint32_t ExStyle = 0;
};
