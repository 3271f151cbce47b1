// TDialValue: the dial's value and its arc: the range, the angles it is laid
// onto, the value, the step sizes and the value kept as the default. Not
// installed. The conversions between values and angles are the arc's
// (DialArc.h); the dial's setters that notify are in DialValue.cpp.
#pragma once

#include "dial/internal/DialArc.h"

#include <cstdint>

namespace rotaview {

class TDialValue {
public:
    // The value range on its arc of angles.
    TDialArc Arc() const { return TDialArc{FMin, FMax, FMinAngle, FMaxAngle}; }
    // Store a new range or arc; true when it changed.
    bool StoreRange(int32_t AMin, int32_t AMax);
    bool StoreArc(TDialAngle AMin, TDialAngle AMax);
    // The step sizes, each kept apart from the other as its property says
    // (DialButton.h).
    void StoreSmallChange(int32_t AValue);
    void StoreLargeChange(int32_t AValue);

    int32_t FMin = 0;
    int32_t FMax = 100;
    TDialAngle FMinAngle = 300;
    TDialAngle FMaxAngle = 3300;
    int32_t FPosition = 0;
    int32_t FSmallChange = 1;
    int32_t FLargeChange = 2;
    int32_t FDefaultPos = 0;
};

} // namespace rotaview
