// TDialTickMarks: the dial's ticks: the tick list, the style that builds it
// and the spacing of automatic ticks. Not installed. Building the list runs
// through the dial's virtual BuildTicks (DialTickMarks.cpp), which a
// subclass may override; drawing the ticks is the face painter's.
#pragma once

#include "dial/DialTicks.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace rotaview {

struct TDialTickMarks {
    TDialTickList FTicks;
    TTickStyle FTickStyle = tsAuto;
    int32_t FFrequency = 10;
};

// The ticks a list holds beyond those its style builds, as they were when
// notches were hidden: the ticks added one by one (the ends among them)
// and the automatic ticks given lengths of their own, with what the style
// built them from. Hidden notches keep them; shown again, they come back
// onto the list the style builds afresh, so the ticks are as they were.
struct TKeptTicks {
    std::vector<TDialTick> Records;
    std::vector<std::pair<int32_t, int32_t>> RuleLengths;
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t Frequency = 0;

    static TKeptTicks Of(const TDialTickMarks& AMarks, int32_t AMin, int32_t AMax);
    // Whether the style builds now what it built then: the same range, and
    // for automatic ticks the same spacing. A shown list is built afresh
    // at such a change too, and loses what was added to it.
    bool Fit(TTickStyle AStyle, const TDialTickMarks& AMarks, int32_t AMin, int32_t AMax) const;
    // Onto AList: each record's length, or the record appended where the
    // list lacks it, in their order; then the rule ticks' lengths.
    void PutBack(TDialTickList& AList) const;
};

} // namespace rotaview
