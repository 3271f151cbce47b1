// The paint scale and the rounding of rectangles between logical and canvas
// pixels (PaintScale.h).
#include "platform/canvas/PaintScale.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A ratio this close above a whole number is that number: 2.0000001 is 2x
// with a rounding error, not a fractional ratio.
constexpr double RatioTolerance = 1.0 / 1024;

int32_t Scaled(int32_t AValue, int AScale)
{
    return int32_t(std::clamp<int64_t>(int64_t(AValue) * AScale, INT32_MIN, INT32_MAX));
}

int32_t FloorDiv(int32_t A, int B)
{
    return int32_t(A >= 0 ? A / B : -((-int64_t(A) + B - 1) / B));
}

int32_t CeilDiv(int32_t A, int B)
{
    return int32_t(A >= 0 ? (int64_t(A) + B - 1) / B : -(-int64_t(A) / B));
}

} // namespace

int rotaview::PaintScaleFor(double ARatio)
{
    if (!(ARatio > 1.0 + RatioTolerance))
        return 1;
    // Far beyond any screen; keeps the canvas's size in range.
    return int(std::min(std::ceil(ARatio - RatioTolerance), 16.0));
}

TRect rotaview::ScaleRect(const TRect& ALogical, int AScale)
{
    return rotaview::Rect(Scaled(ALogical.Left, AScale), Scaled(ALogical.Top, AScale), Scaled(ALogical.Right, AScale),
                Scaled(ALogical.Bottom, AScale));
}

TRect rotaview::CoveringRect(const TRect& ACanvas, int AScale)
{
    return rotaview::Rect(FloorDiv(ACanvas.Left, AScale), FloorDiv(ACanvas.Top, AScale), CeilDiv(ACanvas.Right, AScale),
                CeilDiv(ACanvas.Bottom, AScale));
}
