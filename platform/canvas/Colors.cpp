// System colours resolved through a palette (Colors.h).
#include "platform/canvas/Colors.h"

#include <QApplication>
#include <QPalette>

// Colours tagged as system colours are looked up by role in a Qt palette, and others pass through
// with their top byte cleared. The one-argument overload supplies the application's palette and
// leaves the work to this one.
TColor ColorToRGB(TColor AColor, const QPalette& APalette)
{
    // The whole top byte must match the tag, so a value with any other top byte counts as a
    // literal colour.
    if ((AColor & 0xFF000000u) != clSystemColor)
        return AColor & 0x00FFFFFFu;
    switch (AColor) {
    case clBtnFace: return rotaview::FromQColor(APalette.color(QPalette::Active, QPalette::Button));
    case clBtnText: return rotaview::FromQColor(APalette.color(QPalette::Active, QPalette::ButtonText));
    // The one entry read from the Disabled group; the others use Active, so they don't vary with
    // window focus.
    case clGrayText: return rotaview::FromQColor(APalette.color(QPalette::Disabled, QPalette::Text));
    case clBtnHighlight: return rotaview::FromQColor(APalette.color(QPalette::Active, QPalette::Light));
    case clBtnShadow: return rotaview::FromQColor(APalette.color(QPalette::Active, QPalette::Dark));
    case clWindow: return rotaview::FromQColor(APalette.color(QPalette::Active, QPalette::Base));
    case clWindowText: return rotaview::FromQColor(APalette.color(QPalette::Active, QPalette::Text));
    case clHighlight: return rotaview::FromQColor(APalette.color(QPalette::Active, QPalette::Highlight));
    case clMid: return rotaview::FromQColor(APalette.color(QPalette::Active, QPalette::Mid));
    default: return clBlack;
    }
}

TColor ColorToRGB(TColor AColor)
{
    // Fetched on every call, so a changed application palette shows at the next lookup.
    return ColorToRGB(AColor, QApplication::palette());
}
