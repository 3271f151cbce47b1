// QDial's feel in the turning part (DialTurning.h): a left press that sets
// the value under the mouse and a drag that follows it, the release that
// sets it once more, and the wheel by QAbstractSlider's rules: fractions of
// a step gathered, at most a page an event, a page a notch with Ctrl or
// Shift. The dial's Behavior (dbQDial) turns it on; its block is made then.
#include "dial/internal/DialTurning.h"
#include "dial/internal/DialTurnState.h"

#include "dial/DialButton.h"

#include <algorithm>
#include <cmath>

using rotaview::TDialArc;
using rotaview::TDialTurning;

namespace {

// A wheel notch, in eighths of a degree.
constexpr double WheelNotch = 120;

// Whole steps toward zero, kept to 32 bits as QAbstractSlider's int holds
// them.
int64_t WholeSteps(double ASteps)
{
    return int64_t(std::clamp(std::trunc(ASteps), double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

bool TDialTurning::QDialFeel() const { return FQDial && FQDial->On; }

void TDialTurning::SetQDialFeel(bool AValue)
{
    if (!AValue && !FQDial)
        return;
    if (!FQDial)
        FQDial = std::make_unique<TQDialState>();
    FQDial->On = AValue;
    FQDial->WheelSteps = 0;
    FQDial->Dragging = false;
}

int32_t TDialTurning::QDialBounded(int64_t AValue) const
{
    const TDialArc Arc = FHost.TurnArc();
    return Wrapping() ? Arc.CircleWrapped(AValue) : int32_t(std::clamp<int64_t>(AValue, Arc.Min, Arc.Max));
}

// Read off the arc the dial draws, in doubles as QDial reads its own: the
// mouse's angle in tenths of a degree from straight down (0 excluded, so
// straight down is the end of a full circle), its share of the arc from
// MinAngle, and the value that share stands for, to the nearest. The centre
// itself reads as right, where QDial's arithmetic puts it.
int32_t TDialTurning::ValueAt(TPoint APoint) const
{
    const TDialArc Arc = FHost.TurnArc();
    const TPoint Centre = FHost.TurnCenter();
    const bool AtCentre = APoint.X == Centre.X && APoint.Y == Centre.Y;
    const long double Tenths = AtCentre ? 2700.0L : PointToRad(APoint, Centre) * 1800.0L / Pi;
    const long double Span = (long double)Arc.MaxAngle - Arc.MinAngle;
    long double Share = Span > 0 ? (Tenths - Arc.MinAngle) / Span : 0;
    if (Arc.Inverted)
        Share = 1 - Share;
    const long double Even = Arc.Min + std::clamp(Share, -2.0L, 2.0L) * ((long double)Arc.Max - Arc.Min);
    const int64_t Value = Arc.Skewed() ? Arc.FromEven(Even) : int64_t(std::floor(Even + 0.5L));
    return QDialBounded(Value);
}

// Set as QDial sets it: the slider first (the value along while it
// tracks); the slider goes down after.
bool TDialTurning::QDialPress(TPoint APoint)
{
    const TPartLife::TWatch Alive = FLife.Watch();
    FQDial->Dragging = true;
    FHost.Capture(true);
    FHost.SlideTo(ValueAt(APoint));
    return bool(Alive);
}

// Fine turning, detents and held ends are turns of the dial's own, on top.
bool TDialTurning::FollowsAsQDial(TShiftState AShift) const
{
    return FQDial && FQDial->Dragging && !RelativeCircle() && !Fine(AShift) && !HoldEnds() && Detents().empty();
}

void TDialTurning::ReleaseAt(TMouseButton AButton, TPoint APoint)
{
    if (AButton == mbLeft && FQDial && FQDial->Dragging && FTurning) {
        const TPartLife::TWatch Alive = FLife.Watch();
        FHost.SetValueTo(ValueAt(APoint));
        if (!Alive)
            return;
    }
    Release();
}

// The gathered fraction is dropped when the direction turns, and when no
// whole step comes of it at an end, where it could never turn the value.
int64_t TDialTurning::QDialWheelSteps(int ADelta)
{
    const double Page = FHost.TurnStepSize(true);
    const double Notches = ADelta / WheelNotch;
    double& Gathered = FQDial->WheelSteps;
    if (Gathered != 0 && Notches / Gathered < 0)
        Gathered = 0;
    Gathered += FHost.WheelScrollLines() * Notches * FHost.TurnStepSize(false);
    const int64_t Whole = std::clamp<int64_t>(WholeSteps(Gathered), -int64_t(Page), int64_t(Page));
    Gathered -= std::trunc(Gathered);
    if (Whole == 0) {
        const TDialArc Arc = FHost.TurnArc();
        const int32_t Value = FHost.TurnValue();
        if (!((Gathered > 0 && Value < Arc.Max) || (Gathered < 0 && Value > Arc.Min)))
            Gathered = 0;
    }
    return Whole;
}

// The value moves once, from where it is, told as one move; an event that
// leaves it where it was goes on to what holds the dial, as does one that
// gathers nothing at an end. With Ctrl or Shift a notch is a page, told
// even where it rounds to nothing.
bool TDialTurning::QDialWheel(TShiftState AShift, int ADelta)
{
    int64_t Steps = 0;
    if (AShift & (ssCtrl | ssShift)) {
        const int64_t Page = FHost.TurnStepSize(true);
        FQDial->WheelSteps = 0;
        Steps = std::clamp<int64_t>(WholeSteps(ADelta / WheelNotch * double(Page)), -Page, Page);
    } else if ((Steps = QDialWheelSteps(ADelta)) == 0) {
        return FQDial->WheelSteps != 0;
    }
    const TDialArc Arc = FHost.TurnArc();
    const int32_t Before = FHost.TurnValue();
    // Past the 32 bits the value saturates at the end it went toward.
    const int64_t Sum = int64_t(Before) + Steps;
    const int32_t Target = QDialBounded(Sum > INT32_MAX ? Arc.Max : Sum < INT32_MIN ? Arc.Min : Sum);
    const TPartLife::TWatch Alive = FLife.Watch();
    const TInputTurn Turn(*this);
    if (!FHost.TellMove(Target) || !Alive)
        return true;
    FMoveTold = true;
    FHost.SetValueTo(Target);
    if (!Alive)
        return true;
    FMoveTold = false;
    if (FHost.TurnValue() != Before)
        return true;
    FQDial->WheelSteps = 0;
    return false;
}
