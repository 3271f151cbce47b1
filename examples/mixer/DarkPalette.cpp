// The mixer's dark palette (DarkPalette.h).
#include "DarkPalette.h"

QPalette mixer::DarkPalette()
{
    const QColor Surface(53, 53, 53);
    const QColor Text(230, 230, 230);
    QPalette Palette(Text, Surface);
    // With no group named, setColor writes the active, inactive and disabled groups alike, so a
    // disabled field keeps this dark base too.
    Palette.setColor(QPalette::Base, QColor(35, 35, 35));
    Palette.setColor(QPalette::AlternateBase, Surface);
    Palette.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    Palette.setColor(QPalette::ToolTipText, Text);
    Palette.setColor(QPalette::Link, QColor(80, 160, 240));
    Palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    Palette.setColor(QPalette::HighlightedText, Qt::white);
    Palette.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    const QColor Greyed(127, 127, 127);
    // Only the disabled group changes here: a disabled label's text turns to the mid grey 127,
    // while active and inactive text keep their colours.
    for (const auto Role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        Palette.setColor(QPalette::Disabled, Role, Greyed);
    return Palette;
}
