// TDialTickMarks: the dial's ticks: the tick list, the style that builds it
// and the spacing of automatic ticks. Not installed. Building the list runs
// through the dial's virtual BuildTicks (DialTickMarks.cpp), which a
// subclass may override; drawing the ticks is the face painter's.
#pragma once

#include "dial/DialTicks.h"

#include <cstdint>

namespace rotaview {

struct TDialTickMarks {
    TDialTickList FTicks;
    TTickStyle FTickStyle = tsAuto;
    int32_t FFrequency = 10;
};

} // namespace rotaview
