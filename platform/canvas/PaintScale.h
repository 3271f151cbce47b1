/// \file
/// The paint scale: how many canvas pixels a control draws per logical pixel.
///
/// Controls take logical pixels, as every Qt widget does, and draw their own
/// picture on a canvas of whole device pixels: at a device pixel ratio of k
/// the canvas holds k x k pixels per logical pixel, and the picture is drawn
/// there with every pixel metric multiplied by k. Logical pixel p covers the
/// canvas pixels k * p .. k * p + k - 1.
///
/// A fractional ratio is drawn at the next whole scale and reduced smoothly by
/// Qt when the picture reaches the screen. At 1.5x that leaves every line one
/// and a half device pixels wide, a little soft but all alike, and the dotted
/// focus frame evenly dotted. Drawing at the exact ratio with rounded metrics
/// would be sharper but uneven: a one-pixel line becomes one device pixel or
/// two depending on where it falls (Qt's own track bar ticks show this at
/// 1.5x), a face box of 31 pixels becomes 46.5, and dots two logical pixels
/// apart alternate between one and two device pixels.
#pragma once

#include "platform/Export.h"
#include "platform/Types.h"

namespace rotaview {

/// The whole scale for a device pixel ratio: 1 at 1x or below, 2 at 1.5x and
/// 2x, 3 at 2.5x and 3x.
ROTAVIEW_PLATFORM_EXPORT int PaintScaleFor(double ARatio);

/// The canvas pixels of a logical rectangle: every edge multiplied by AScale,
/// saturated to 32 bits.
ROTAVIEW_PLATFORM_EXPORT TRect ScaleRect(const TRect& ALogical, int AScale);

/// The logical rectangle that covers a rectangle of canvas pixels: left and
/// top rounded down, right and bottom rounded up.
ROTAVIEW_PLATFORM_EXPORT TRect CoveringRect(const TRect& ACanvas, int AScale);

} // namespace rotaview
