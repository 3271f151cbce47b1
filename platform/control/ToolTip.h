/// \file
/// A tool tip that a control shows by itself, outside the hint: the
/// platform's tool tip window, so its look and what screen readers make of it
/// come with it.
///
/// The tip belongs to the control it was shown for and goes with it: a
/// deleted control never leaves its tip on the screen.
#pragma once

#include "platform/Export.h"

#include <QPoint>
#include <QString>

class QWidget;

namespace rotaview {

/// Shows AText at AGlobal (logical screen pixels; the tip stands just below
/// and right of it, as beside a mouse pointer) as AOwner's tip, or moves and
/// rewrites AOwner's tip already shown. The tip stays until hidden, or until
/// the platform hides it as any tip: a click, a wheel turn, a focus change or
/// a change of the active window.
ROTAVIEW_PLATFORM_EXPORT void ShowToolTip(QWidget* AOwner, QPoint AGlobal, const QString& AText);
/// Hides AOwner's tip at once, without the platform's fading; a tip another
/// widget shows stays.
ROTAVIEW_PLATFORM_EXPORT void HideToolTip(QWidget* AOwner);
/// Whether AOwner's tip is on the screen.
ROTAVIEW_PLATFORM_EXPORT bool ToolTipShown(const QWidget* AOwner);

} // namespace rotaview
