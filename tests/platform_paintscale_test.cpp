// The paint scale: the whole number of canvas pixels per logical pixel for a
// screen's ratio, and rectangles between the two grids.
#include "platform/canvas/PaintScale.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PaintScale, IsTheNextWholeRatio)
{
    const struct {
        double Ratio;
        int Scale;
    } Cases[] = {{0.5, 1}, {1.0, 1}, {1.0 + 1e-9, 1}, {1.25, 2}, {1.5, 2}, {2.0, 2}, {2.0 + 1e-9, 2}, {2.5, 3}, {3.0, 3}, {1000.0, 16}};
    for (const auto& C : Cases)
        EXPECT_EQ(rotaview::PaintScaleFor(C.Ratio), C.Scale) << "ratio " << C.Ratio;
}

TEST(PaintScale, RectanglesGoBetweenTheGrids)
{
    EXPECT_EQ(rotaview::ScaleRect(rotaview::Rect(-3, 1, 5, 7), 2), rotaview::Rect(-6, 2, 10, 14));
    EXPECT_EQ(rotaview::ScaleRect(rotaview::Rect(INT32_MIN, 0, INT32_MAX, 1), 3), rotaview::Rect(INT32_MIN, 0, INT32_MAX, 3));
    // Covering: left and top down, right and bottom up, also below zero.
    EXPECT_EQ(rotaview::CoveringRect(rotaview::Rect(3, 4, 7, 8), 2), rotaview::Rect(1, 2, 4, 4));
    EXPECT_EQ(rotaview::CoveringRect(rotaview::Rect(-3, -4, -1, 1), 2), rotaview::Rect(-2, -2, 0, 1));
    EXPECT_EQ(rotaview::CoveringRect(rotaview::Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 3),
              rotaview::Rect(INT32_MIN / 3 - 1, INT32_MIN / 3 - 1, INT32_MAX / 3 + 1, INT32_MAX / 3 + 1));
    // At 1x both are the identity.
    const TRect R = rotaview::Rect(-5, 2, 9, 11);
    EXPECT_EQ(rotaview::ScaleRect(R, 1), R);
    EXPECT_EQ(rotaview::CoveringRect(R, 1), R);
}

} // namespace
