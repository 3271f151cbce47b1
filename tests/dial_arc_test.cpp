// The arc on its own: values to angles and back through TDialArc, without a
// dial, on ordinary, empty, full 32-bit and wrapping ranges.
#include "dial/internal/DialArc.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using rotaview::TDialArc;

constexpr TDialArc MainArc{0, 100, 300, 3300};
constexpr TDialArc FullRange{INT32_MIN, INT32_MAX, 300, 3300};

TEST(DialArc, AngleToPositionRoundsTowardTheStart)
{
    struct {
        TDialArc Arc;
        TDialAngle Angle;
        int32_t Position;
    } const Cases[] = {
        {MainArc, 300, 0},
        {MainArc, 3300, 100},
        {MainArc, 1800, 50},
        {MainArc, 329, 0},  // 29 of the 30 tenths a value takes
        {MainArc, 330, 1},
        {MainArc, 359, 1},
        {MainArc, 360, 2},
        {MainArc, 299, 0},  // −1/30 truncates toward the start
        {MainArc, 0, -10},  // before the arc: not clamped
        {{5, 50, 1000, 1000}, 0, 5},     // an empty arc maps to Min
        {{5, 50, 1000, 1000}, 3600, 5},
        {FullRange, 300, INT32_MIN},
        {FullRange, 3300, INT32_MAX},
        {FullRange, 1800, -1},           // (2^32 − 1) / 2 = 2147483647.5
        {FullRange, 301, -2146051993},   // INT32_MIN + (2^32 − 1) / 3000
        {{INT32_MAX - 10, INT32_MAX, 0, 65535}, 65535, INT32_MAX},
        {{INT32_MAX - 10, INT32_MAX, 0, 65535}, 6554, INT32_MAX - 9},
        {{INT32_MAX - 10, INT32_MAX, 0, 65535}, 6553, INT32_MAX - 10},
        {{INT32_MAX - 10, INT32_MAX, 0, 100}, 1000, INT32_MIN + 89}, // kept to 32 bits
    };
    for (const auto& C : Cases)
        EXPECT_EQ(C.Arc.PositionOf(C.Angle), C.Position)
            << C.Arc.Min << ".." << C.Arc.Max << " on " << C.Arc.MinAngle << ".." << C.Arc.MaxAngle << " at "
            << C.Angle;
}

TEST(DialArc, PositionToAngleRoundsTowardTheStart)
{
    struct {
        TDialArc Arc;
        int32_t Position;
        TDialAngle Angle;
    } const Cases[] = {
        {MainArc, 0, 300},
        {MainArc, 1, 330},
        {MainArc, 50, 1800},
        {MainArc, 100, 3300},
        {{7, 7, 300, 3300}, 7, 300},         // an empty range maps to MinAngle
        {FullRange, INT32_MIN, 300},
        {FullRange, INT32_MAX, 3300},
        {FullRange, 0, 1800},                // 3000 × 2^31 / (2^32 − 1) = 1500.0000003
        {FullRange, -1, 1799},               // 1499.9999996
        {{0, 10, 65000, 65535}, 20, 534},    // 65000 + 1070, kept to 16 bits
    };
    for (const auto& C : Cases)
        EXPECT_EQ(C.Arc.AngleOf(C.Position), C.Angle)
            << C.Arc.Min << ".." << C.Arc.Max << " on " << C.Arc.MinAngle << ".." << C.Arc.MaxAngle << " at "
            << C.Position;
}

// Each direction rounds toward the start, so going there and back never
// overshoots, and falls short by less than one step of the other side.
TEST(DialArc, ThereAndBackStaysWithinOneStep)
{
    for (int32_t P = MainArc.Min; P <= MainArc.Max; ++P)
        EXPECT_EQ(MainArc.PositionOf(MainArc.AngleOf(P)), P);
    for (int32_t A = MainArc.MinAngle; A <= MainArc.MaxAngle; ++A) {
        const TDialAngle Back = MainArc.AngleOf(MainArc.PositionOf(TDialAngle(A)));
        EXPECT_LE(Back, A);
        EXPECT_GT(Back + 30, A);
    }
}

// At the quarter turns the point lies on an axis, ARadius from the centre:
// 0 straight down, a quarter turn on to the left, a half turn up.
TEST(DialArc, PointAtQuarterTurnsLiesOnTheAxes)
{
    const TPoint C{100, 50};
    EXPECT_EQ(TDialArc::PointAt(0, C, 20), (TPoint{100, 70}));
    EXPECT_EQ(TDialArc::PointAt(900, C, 20), (TPoint{80, 50}));
    EXPECT_EQ(TDialArc::PointAt(1800, C, 20), (TPoint{100, 30}));
    EXPECT_EQ(TDialArc::PointAt(TDialAngle(-900), C, 20), (TPoint{120, 50}));
}

// The kept sines and cosines are the computed ones: a tick drawn through the
// table lands where a pointer at its angle points, on the first ask and on
// every later one.
TEST(DialArc, KeptPointsAreTheComputedOnes)
{
    const TPoint C{40, -7};
    for (int Ask = 0; Ask < 2; ++Ask)
        for (uint32_t A = 0; A < 65536; A += 7)
            for (const int32_t R : {1, 33, 1000, 1 << 30})
                ASSERT_EQ(TDialArc::KeptPointAt(TDialAngle(A), C, R), TDialArc::PointAt(TDialAngle(A), C, R))
                    << "angle " << A << ", radius " << R << ", ask " << Ask;
}

} // namespace
