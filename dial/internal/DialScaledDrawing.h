// Drawing the dial's lines at a paint scale of k canvas pixels per logical
// pixel (platform/canvas/PaintScale.h). Not installed.
//
// The dial computes its points in canvas pixels, on a grid k times finer
// than the logical one: a point stands for the k x k block of canvas pixels
// that starts at it, as logical pixel p stands for k * p .. k * p + k - 1.
// A one-pixel line becomes a band k pixels across, so the picture at k is
// the picture at 1x drawn finer, neither thinner nor enlarged. At k = 1
// every function here draws exactly what the plain canvas call draws.
#pragma once

#include "platform/Types.h"
#include "platform/canvas/Canvas.h"

namespace rotaview {

// The middle of the block that starts at APoint, where Qt centres a pen k
// pixels wide: k / 2 further right and down.
TPoint BlockMiddle(TPoint APoint, int AScale);

// MoveTo(AFrom), LineTo(ATo) with the line's last pixel left out, k times
// finer: k one-pixel lines side by side, so every column (or row) of the
// line holds k pixels, as in the 1x line enlarged. A pen already wider than
// a pixel is a Qt stroke and is widened k times instead.
void ScaledLine(TCanvas& ACanvas, TPoint AFrom, TPoint ATo, int AScale);

// The outline of ARect as Rectangle draws it with a clear brush, k pixels
// thick inwards.
void ScaledRectOutline(TCanvas& ACanvas, const TRect& ARect, int AScale);

// The width of a stroked pen at scale k: a pen of width w (at least one
// pixel) becomes w x k pixels wide.
int ScaledStrokeWidth(int AWidth, int AScale);

} // namespace rotaview
