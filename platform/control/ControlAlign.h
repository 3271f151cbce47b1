/// \file
/// Alignment: controls that stick to a side of their parent or fill it.
///
/// The parent lays its aligned controls out through their SetBounds at each
/// of its resizes, and again when an aligned control changes its size, is
/// shown, hidden or removed. The parent may be a form or any other widget:
/// a watcher object, a child of the parent, follows its events.
///
/// The order is the platform's: first the controls aligned to the top, then
/// to the bottom, the left and the right, each group in the order of its
/// place (top-most first for alTop, bottom-most first for alBottom, and so
/// on, ties in creation order), and last alClient in what space is left.
/// Each control keeps its own height (alTop, alBottom) or width (alLeft,
/// alRight) and takes the whole free width or height; the free space shrinks
/// by what the control really took after its own size rules.
#pragma once

/// TAlign is registered with the other enumerations of properties.
#include "platform/Types.h"

class QWidget;
class TCustomControl;

namespace rotaview {

/// Lays out the aligned controls of AParent now.
void AlignControls(QWidget* AParent);

/// Makes the parent of AControl lay out its aligned controls from now on, and
/// follows the control's own size, visibility and parent.
void WatchAlignment(TCustomControl* AControl);

} // namespace rotaview
