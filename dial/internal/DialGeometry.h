// The dial's geometry as plain functions, for the dial's own code: the side
// of the square that holds the face, the map from values to angles, and the
// point at an angle. Not installed; the dial's members
// (PositionToAngle, AngleToPoint, ...) are the public face of these.
#pragma once

#include "dial/DialButton.h"

#include <numbers>

namespace DialGeometry {

// π in extended precision; the angle conversions are done in it.
inline constexpr long double Pi = std::numbers::pi_v<long double>;

// The side of the square that holds a face of radius ARadius and its ticks.
constexpr int32_t FaceSquareSide(int32_t ARadius)
{
    return 2 * (ARadius + TCustomDialButton::RimMargin) + 1;
}

// A value range mapped onto an arc of angles.
struct TDialArc {
    int32_t Min = 0;
    int32_t Max = 0;
    TDialAngle MinAngle = 0;
    TDialAngle MaxAngle = 0;
    bool operator==(const TDialArc&) const = default;
};

// The angle APosition stands at: MinAngle plus the position's share of the
// arc, rounded toward MinAngle, computed exactly in 64 bits. An empty range
// maps everything to MinAngle.
ROTAVIEW_DIAL_AUTOTEST_EXPORT TDialAngle AngleOf(const TDialArc& AArc, int32_t APosition);

// The point ARadius pixels from ACenter in the direction AnAngle, each
// coordinate rounded half to even from extended precision.
ROTAVIEW_DIAL_AUTOTEST_EXPORT TPoint PointAt(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius);

} // namespace DialGeometry
