// The paint scale: how many canvas pixels a control draws per logical pixel.
//
// Controls take logical pixels, as every Qt widget does, and draw their own
// picture on a canvas of whole device pixels: at a device pixel ratio of k
// the canvas holds k x k pixels per logical pixel, and the picture is drawn
// there with every pixel metric multiplied by k. Logical pixel p covers the
// canvas pixels k * p .. k * p + k - 1.
//
// A fractional ratio is drawn at the next whole scale and reduced by Qt when
// the picture reaches the screen: every line keeps one thickness, where
// rounding each metric to the exact ratio would draw some lines one pixel and
// others two.
#pragma once

#include "Types.h"

// The whole scale for a device pixel ratio: 1 at 1x or below, 2 at 1.5x and
// 2x, 3 at 2.5x and 3x.
int PaintScaleFor(double ARatio);

// The canvas pixels of a logical rectangle: every edge multiplied by AScale,
// saturated to 32 bits.
TRect ScaleRect(const TRect& ALogical, int AScale);

// The logical rectangle that covers a rectangle of canvas pixels: left and
// top rounded down, right and bottom rounded up.
TRect CoveringRect(const TRect& ACanvas, int AScale);
