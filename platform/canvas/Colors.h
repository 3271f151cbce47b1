/// \file
/// Resolving platform colours: system colours come from a Qt palette.
#pragma once

#include "platform/Export.h"
#include "platform/Types.h"

#include <QColor>

class QPalette;

/// Resolves any colour to $00BBGGRR. System colours are looked up in APalette:
/// button face, button text, disabled text, light, mid, dark, highlight,
/// window (edit fields) and window text. An unknown system index resolves to black.
ROTAVIEW_PLATFORM_EXPORT TColor ColorToRGB(TColor AColor, const QPalette& APalette);

/// Resolves against the application's palette.
ROTAVIEW_PLATFORM_EXPORT TColor ColorToRGB(TColor AColor);

namespace rotaview {

/// The QColor of a resolved colour ($00BBGGRR); the top byte is ignored.
inline QColor ToQColor(TColor ARgb)
{
    return QColor(int(ARgb & 0xFF), int((ARgb >> 8) & 0xFF), int((ARgb >> 16) & 0xFF));
}

/// The $00BBGGRR of a QColor; its alpha is dropped.
inline TColor FromQColor(const QColor& AColor)
{
    return TColor(AColor.red()) | (TColor(AColor.green()) << 8) | (TColor(AColor.blue()) << 16);
}

} // namespace rotaview
