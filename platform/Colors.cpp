// System colours resolved through a palette (Colors.h).
#include "Colors.h"

#include <QApplication>
#include <QPalette>

TColor ColorToRGB(TColor AColor, const QPalette& APalette)
{
    // The top byte alone marks a system colour; any other value skips the palette and keeps its
    // low 24 bits.
    if ((AColor & 0xFF000000u) != clSystemColor)
        return AColor & 0x00FFFFFFu;
    switch (AColor) {
    case clBtnFace: return FromQColor(APalette.color(QPalette::Active, QPalette::Button));
    case clBtnText: return FromQColor(APalette.color(QPalette::Active, QPalette::ButtonText));
    // The one case read from the Disabled group, so it stays grey whatever state the control is
    // in.
    case clGrayText: return FromQColor(APalette.color(QPalette::Disabled, QPalette::Text));
    case clBtnHighlight: return FromQColor(APalette.color(QPalette::Active, QPalette::Light));
    case clBtnShadow: return FromQColor(APalette.color(QPalette::Active, QPalette::Dark));
    case clWindow: return FromQColor(APalette.color(QPalette::Active, QPalette::Base));
    case clWindowText: return FromQColor(APalette.color(QPalette::Active, QPalette::Text));
    // A marked value without a case above gives black.
    default: return clBlack;
    }
}

TColor ColorToRGB(TColor AColor)
{
    // The application palette is read on each call, so a result kept across a palette change goes
    // stale.
    return ColorToRGB(AColor, QApplication::palette());
}
