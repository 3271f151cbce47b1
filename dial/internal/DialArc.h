// TDialArc: a value range laid onto an arc of the dial's face, and the maths
// between values, angles and points on it. Not installed. The dial's members
// PositionToAngle, AngleToPosition and AngleToPoint hand their work to it, and
// the ticks, the pointer shapes and the input use it without the dial.
#pragma once

#include "dial/Export.h"
#include "platform/Types.h"

#include <cstdint>
#include <limits>
#include <numbers>

// The dial's angle in tenths of a degree, as DialButton.h declares it; the
// repeated alias names the same type, so the arc needs no widget header.
using TDialAngle = uint16_t;

namespace rotaview {

// π in extended precision; the angle conversions are done in it.
inline constexpr long double Pi = std::numbers::pi_v<long double>;

// Values Min..Max laid onto the angles MinAngle..MaxAngle: linearly, or
// skewed, a position's share of the arc being its share of the range raised
// to the power Skew.
//
// Unskewed, both directions are exact: they compute in 64 bits, where every
// 32-bit range and 16-bit arc fits, and round toward the start of the range.
// An empty range or arc maps everything to its start instead of dividing by
// zero. Results are kept to their 16 or 32 bits, wrapping as the unsigned
// sum would. Skewed, they compute in extended precision, clamp into the
// range and the arc, and round toward the start as well.
struct ROTAVIEW_DIAL_AUTOTEST_EXPORT TDialArc {
    int32_t Min = 0;
    int32_t Max = 0;
    TDialAngle MinAngle = 0;
    TDialAngle MaxAngle = 0;
    // Positive and finite; 1 lays the range linearly.
    double Skew = 1.0;
    // Min at MaxAngle and Max at MinAngle.
    bool Inverted = false;
    bool operator==(const TDialArc&) const = default;

    bool Skewed() const { return Skew != 1.0; }
    // Whether ASkew can lay out an arc: positive and finite.
    static bool SkewAllowed(double ASkew) { return ASkew > 0 && ASkew < std::numeric_limits<double>::infinity(); }

    // The angle APosition stands at: MinAngle plus the position's share of
    // the arc, rounded toward MinAngle.
    TDialAngle AngleOf(int32_t APosition) const;
    // The value at AnAngle: Min plus the angle's share of the range, rounded
    // toward Min.
    int32_t PositionOf(TDialAngle AnAngle) const;

    // A position as the place it stands along the arc, counted in values as
    // if unskewed: Min plus the position's share of the arc times the
    // range. Beyond the range it goes round the cycle of Wrapped: a
    // position a cycle on stands a cycle of places on. Unskewed, the
    // position itself.
    long double Even(int64_t APosition) const;
    // The position whose even place is AnEven, to the nearest, beyond the
    // range round the cycle as Even goes; a value far outside 64 bits is
    // clamped.
    int64_t FromEven(long double AnEven) const;
    // APosition brought into Min..Max round the cycle of the range's
    // Max - Min + 1 positions: one past Max is Min.
    int32_t Wrapped(int64_t APosition) const;
    // APosition brought into Min..Max with Min and Max one point, as QDial
    // wraps: a position past an end comes back as
    // Min + (APosition - Min) mod (Max - Min), so one past Max is Min + 1.
    int32_t CircleWrapped(int64_t APosition) const;

    // The way from one angle to another the short way round, in tenths of
    // a degree (-1800..1799): a turn across straight down goes on.
    static int64_t ShortWay(TDialAngle AFrom, TDialAngle ATo);
    // AnAngle in radians, read as signed 16 bits and rounded to double: a
    // wrapped angle turns back.
    static double Radians(TDialAngle AnAngle);
    // ARadians in tenths of a degree, rounded to the nearest and kept to the
    // low 16 bits; not finite gives 0.
    static TDialAngle AngleOfRadians(double ARadians);
    // The point ARadius pixels from ACenter in the direction AnAngle, each
    // coordinate rounded half to even from extended precision and kept to
    // 32 bits.
    static TPoint PointAt(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius);
    // The same point from sines and cosines kept for every angle once asked
    // for: for walks over many angles that come back at every redraw.
    static TPoint KeptPointAt(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius);
};

} // namespace rotaview
