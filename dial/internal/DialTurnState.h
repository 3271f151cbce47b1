// What the turning part keeps beyond its settings (DialTurning.h), each
// block made the first time a dial needs it: the state of the turns relative
// to the mouse and of the wheel, and the ways of turning a program turns on
// with what they keep during a turn. Not installed.
#pragma once

#include "dial/internal/DialTurning.h"

#include <cstdint>
#include <vector>

namespace rotaview {

struct TDialTurning::TRelativeTurn {
    // The angle delta of a smooth wheel not yet a whole notch (-119..119).
    int WheelRemainder = 0;
    // A linear turn has moved beyond the drag threshold of its press.
    bool PastThreshold = false;
    TPoint PressPoint{0, 0};
    // A circular turn follows the mouse relatively (fine turning began, or
    // a detent caught it).
    bool Circle = false;
    int32_t AnchorValue = 0;
    // The value the turn last set, or found at its anchor.
    int32_t TurnValue = 0;
    int64_t Travel = 0;
    bool AnchorFine = false;
    // The scale at the anchor: the range's span and the travel for it.
    int64_t AnchorSpan = 0;
    int64_t AnchorFullTravel = 1;
};

struct TDialTurning::TOptions {
    bool Wrapping = false;
    bool HoldEnds = false;
    double Skew = 1.0;
    // Sorted, no position twice.
    std::vector<int32_t> Detents;
    static constexpr int32_t DefaultDetentHold = 8;
    int32_t DetentHold = DefaultDetentHold;

    // A detent holds the turn: the travel since it was reached, counted in
    // the direction it came from (DetentDirection, +1 or -1).
    bool DetentHeld = false;
    long double HeldTravel = 0;
    int DetentDirection = 1;
    // The mouse's angle during a drag that holds its ends, counted on
    // through the gap and round the circle, never wrapped.
    int64_t MouseAngle = 0;
};

struct TDialTurning::TQDialState {
    bool On = false;
    // Steps of the wheel gathered and not yet whole, signed, in steps.
    double WheelSteps = 0;
    // A left press jumped: its drag follows the mouse and its release sets
    // the value under the mouse.
    bool Dragging = false;
};

} // namespace rotaview
