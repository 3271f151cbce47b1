// Turning the dial with the mouse and the wheel (DialTurning.h): a press on
// the pointer and its drag, a press beside it and its repeat, linear and
// fine turns relative to where the mouse was, wheel notches, the reset on a
// double click, and the start and end of a turn; then the dial's properties
// that set these ways.
//
// Every change of the value goes through the host, whose writers clamp,
// redraw the pointer and notify, and may delete the dial.
#include "dial/internal/DialTurning.h"
#include "dial/internal/DialTurnState.h"

#include "dial/internal/DialButtonPrivate.h"

#include "platform/control/DragControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using rotaview::TDialTurning;

namespace {

// A wheel notch, in eighths of a degree.
constexpr int WheelNotch = 120;
// The most notches one wheel event turns: far beyond any wheel or touchpad
// (a thousand notches are a hundred and twenty thousand eighths of a degree
// in one event), and a bound on the work of one event, which a synthetic
// delta near INT_MAX would otherwise make millions of changes long.
constexpr int64_t MostNotchesPerEvent = 1000;

} // namespace

TDialTurning::TDialTurning(TDialTurnHost& AHost)
    : FHost(AHost)
{
}

TDialTurning::~TDialTurning() = default;

TDialTurning::TRelativeTurn& TDialTurning::Relative()
{
    if (!FRelative)
        FRelative = std::make_unique<TRelativeTurn>();
    return *FRelative;
}

bool TDialTurning::PastThreshold() const { return FRelative && FRelative->PastThreshold; }
bool TDialTurning::RelativeCircle() const { return FRelative && FRelative->Circle; }

void TDialTurning::SetDistance(int32_t AValue)
{
    FDistance = std::max(AValue, 1);
}

// A double click's second press resets the value when asked to; a left press
// in a linear mode starts a linear turn; a press on the pointer starts a
// drag, whichever button it is (the left one has taken the capture already);
// a press beside the pointer makes one step toward the press, then repeats.
// Every press of a dial that turns relatively anchors a turn where it is, so
// a fine turn that a move starts afterwards counts the travel from the
// press, whatever the press was.
void TDialTurning::Press(TMouseButton AButton, TShiftState AShift, TPoint APoint, bool AHeld)
{
    if (FResetOnDoubleClick && AButton == mbLeft && (AShift & ssDouble)) {
        FHost.Capture(false);
        FHost.TurnTo(FHost.TurnDefault());
        return;
    }
    const bool Linear = AButton == mbLeft && FMode != tmCircular;
    // With QDial's feel a left press sets the value under the mouse and
    // drags from there; QDial takes no other press, nor one on an empty
    // range.
    const bool Jumps = QDialFeel() && !Linear;
    if (Jumps && (AButton != mbLeft || FHost.TurnArc().Min == FHost.TurnArc().Max || !QDialPress(APoint)))
        return;
    const bool OnPointer = Jumps || FHost.OnPointer(APoint);
    FLinearTurn = Linear;
    FVerticalTurn = FMode == tmVertical;
    FLastPlace = PlaceOf(APoint);
    if (FOptions) {
        // The mouse's angle taken on the turn of the circle nearest the
        // pointer, so a press anywhere on it starts inside the arc.
        const TDialAngle Pointer = FHost.TurnArc().AngleOf(FHost.TurnPosition());
        FOptions->MouseAngle = Pointer + TDialArc::ShortWay(Pointer, TDialAngle(FLastPlace));
    }
    if (Linear || FFineTurn || FRelative) {
        TRelativeTurn& R = Relative();
        R.PastThreshold = false;
        R.PressPoint = APoint;
        R.Circle = false;
        Anchor(AShift, FLastPlace);
    }
    if (Linear || OnPointer) {
        FHost.Capture(true);
        BeginTurn();
        return;
    }
    StepToward(AButton, AShift, APoint, AHeld);
}

void TDialTurning::StepToward(TMouseButton AButton, TShiftState AShift, TPoint APoint, bool AHeld)
{
    const TDialAngle At = TDialArc::AngleOfRadians(PointToRad(APoint, FHost.TurnCenter()));
    const TDialArc Arc = FHost.TurnArc();
    // On an inverted arc the values grow the other way round.
    FIncrementing = (At >= Arc.AngleOf(FHost.TurnPosition())) != Arc.Inverted;
    const TPartLife::TWatch Alive = FLife.Watch();
    BeginTurn();
    if (!Alive)
        return;
    FHost.TurnStep(FIncrementing, AShift);
    if (!Alive || (AHeld && !FHost.ButtonHeld(AButton)))
        return;
    // The timer may fail to start when no timer is to be had; the step stays.
    FRepeating = true;
    FHost.ArmRepeat(FRepeatDelay);
}

// Stopped while it steps and re-armed afterwards, so the rate counts from
// the end of one step to the next. The repeat runs on at Min or Max (the
// steps then change nothing) until the button comes up; a handler that runs
// an event loop of its own (a message box) may let that happen during the
// step, and one that deletes the dial takes the timer along.
void TDialTurning::RepeatTick()
{
    FHost.StopRepeat();
    const TPartLife::TWatch Alive = FLife.Watch();
    FHost.TurnStep(FIncrementing, FHost.LiveShift());
    if (Alive && FRepeating)
        FHost.ArmRepeat(FRepeatRate);
}

void TDialTurning::Move(TShiftState AShift, TPoint APoint)
{
    if (FLinearTurn)
        TurnLinear(AShift, APoint);
    else
        TurnCircular(AShift, APoint);
}

// Also while another button is still down.
void TDialTurning::Release()
{
    FRepeating = false;
    if (FQDial)
        FQDial->Dragging = false;
    FHost.StopRepeat();
    FHost.Capture(false);
    FLinearTurn = false;
    EndTurn();
}

void TDialTurning::BeginTurn()
{
    if (FTurning)
        return;
    FTurning = true;
    FHost.TurnStarted();
}

void TDialTurning::EndTurn()
{
    if (!FTurning)
        return;
    FTurning = false;
    FHost.TurnFinished();
}

bool TDialTurning::TakesWheel() const
{
    return FWheelPolicy == wpAlways || (FWheelPolicy == wpFocused && FHost.HasFocus());
}

// Whole notches step as the arrow keys do (on a skewed arc as far along it
// as the key's step would go unskewed), one change each, at most
// MostNotchesPerEvent of them; steps that no longer move the value (at Min
// or Max) are not made. The event tells one move, to where its steps will
// take the slider, before the first of them.
bool TDialTurning::Wheel(TShiftState AShift, int ADelta)
{
    if (!TakesWheel())
        return false;
    if (QDialFeel())
        return QDialWheel(AShift, ADelta);
    int& Remainder = Relative().WheelRemainder;
    // A reversal drops what was gathered the other way.
    if ((Remainder < 0 && ADelta > 0) || (Remainder > 0 && ADelta < 0))
        Remainder = 0;
    const int64_t Gathered = int64_t(Remainder) + ADelta;
    const int64_t Notches = Gathered / WheelNotch;
    Remainder = int(Gathered % WheelNotch);
    const int64_t Steps = std::min<int64_t>(std::llabs(Notches), MostNotchesPerEvent);
    if (Steps == 0)
        return true;
    const TPartLife::TWatch Alive = FLife.Watch();
    const TInputTurn Turn(*this);
    const TShiftState Shift = AShift & ssShift;
    if (!FHost.TellMove(int32_t(WheelTarget(Notches > 0, Shift, Steps))) || !Alive)
        return true;
    FMoveTold = true;
    const bool Even = FHost.TurnArc().Skewed();
    for (int64_t I = 0; I < Steps; ++I) {
        const int32_t Before = FHost.TurnPosition();
        if (Even)
            FHost.TurnTo(int32_t(std::clamp<int64_t>(EvenStep(Notches > 0, Shift), INT32_MIN, INT32_MAX)));
        else
            FHost.TurnStep(Notches > 0, Shift);
        if (!Alive || FHost.TurnPosition() == Before)
            break;
    }
    if (Alive)
        FMoveTold = false;
    return true;
}

// The notches' steps worked out ahead, as the loop above will make them
// while nothing else writes the value.
int64_t TDialTurning::WheelTarget(bool AUp, TShiftState AShift, int64_t ASteps) const
{
    const TDialArc Arc = FHost.TurnArc();
    const int64_t From = Arc.Skewed() ? FHost.TurnPosition() : FHost.TurnValue();
    if (!Arc.Skewed()) {
        const int64_t Step = int64_t(FHost.TurnStepSize(AShift & ssShift)) * ASteps;
        const int64_t To = From + (AUp ? Step : -Step);
        return Wrapping() ? Arc.Wrapped(To) : std::clamp<int64_t>(To, Arc.Min, Arc.Max);
    }
    int64_t At = From;
    for (int64_t I = 0; I < ASteps; ++I) {
        const int64_t Next = std::clamp<int64_t>(EvenStepFrom(At, AUp, AShift), Arc.Min, Arc.Max);
        if (Next == At)
            break;
        At = Next;
    }
    return At;
}

void TDialTurning::Left()
{
    if (FRelative)
        FRelative->WheelRemainder = 0;
}

// Starts the travel afresh from the value as it stands, at the scale of
// the moment: the range's span over the full travel, a tenth of it when
// fine.
void TDialTurning::Anchor(TShiftState AShift, int64_t APlace)
{
    TRelativeTurn& R = Relative();
    const TDialArc Arc = FHost.TurnArc();
    R.AnchorValue = FHost.TurnPosition();
    R.TurnValue = R.AnchorValue;
    R.Travel = 0;
    FLastPlace = APlace;
    R.AnchorFine = Fine(AShift);
    R.AnchorSpan = int64_t(Arc.Max) - Arc.Min;
    R.AnchorFullTravel = FullTravel();
    if (FOptions)
        FOptions->DetentHeld = false;
}

// Moves the value by the travel since the anchor. The turn anchors anew
// where its value is not the one it left (a step of the wheel, a key or the
// repeat, a program's write, a typed value came in between: the turn goes
// on from that value) and where its scale changed (Shift, the range, the
// turn distance or the arc), so neither makes the value jump.
void TDialTurning::TurnBy(TShiftState AShift, int64_t APlace, int64_t ADelta)
{
    TRelativeTurn& R = Relative();
    const TDialArc Arc = FHost.TurnArc();
    const bool Rescaled = Fine(AShift) != R.AnchorFine || int64_t(Arc.Max) - Arc.Min != R.AnchorSpan
                          || FullTravel() != R.AnchorFullTravel;
    if (Rescaled || FHost.TurnPosition() != R.TurnValue)
        Anchor(AShift, APlace - ADelta);
    FLastPlace = APlace;
    if (!FOptions || FOptions->Detents.empty())
        R.Travel += ADelta;
    else if (!PassDetents(ADelta))
        return;
    Settle(WantedValue());
}

// The share of the range is formed in doubles: beyond 2^53 it is clamped to
// the range anyway. Unskewed it is added to the anchor's value in whole
// values, as ever; skewed it moves the anchor's place along the arc.
int64_t TDialTurning::WantedValue() const
{
    const TRelativeTurn& R = *FRelative;
    const double Span = double(R.AnchorSpan);
    const double Share = double(R.Travel) * Span / (double(R.AnchorFullTravel) * (R.AnchorFine ? 10 : 1));
    const TDialArc Arc = FHost.TurnArc();
    if (!Arc.Skewed())
        return R.AnchorValue + std::llround(std::clamp(Share, -0x1p40, 0x1p40));
    return Arc.FromEven(Arc.Even(R.AnchorValue) + std::clamp(Share, -0x1p40, 0x1p40));
}

long double TDialTurning::TravelPerValue() const
{
    const TRelativeTurn& R = *FRelative;
    return (long double)R.AnchorFullTravel * (R.AnchorFine ? 10 : 1) / std::max<int64_t>(R.AnchorSpan, 1);
}

// An end of the range re-anchors, so the first move back turns back.
void TDialTurning::Settle(int64_t AWanted)
{
    TRelativeTurn& R = *FRelative;
    const TDialArc Arc = FHost.TurnArc();
    const int32_t Value = Wrapping() ? Arc.Wrapped(AWanted) : int32_t(std::clamp<int64_t>(AWanted, Arc.Min, Arc.Max));
    if (!Wrapping() && Value != AWanted) {
        R.AnchorValue = Value;
        R.Travel = 0;
    }
    R.TurnValue = Value;
    FHost.TurnTo(Value);
}

// The travel that turns the whole range: pixels along the axis of a linear
// turn, tenths of a degree of the arc for a circular one.
int64_t TDialTurning::FullTravel() const
{
    if (FLinearTurn)
        return FDistance;
    const TDialArc Arc = FHost.TurnArc();
    return std::max<int64_t>(int64_t(Arc.MaxAngle) - Arc.MinAngle, 1);
}

// On the axis of a linear turn, up or right the larger.
int64_t TDialTurning::PlaceOf(TPoint APoint) const
{
    if (!FLinearTurn)
        return TDialArc::AngleOfRadians(PointToRad(APoint, FHost.TurnCenter()));
    return FVerticalTurn ? -int64_t(APoint.Y) : int64_t(APoint.X);
}

// Within the drag threshold of the press nothing turns, and the release is a
// click.
void TDialTurning::TurnLinear(TShiftState AShift, TPoint APoint)
{
    TRelativeTurn& R = Relative();
    const int64_t Place = PlaceOf(APoint);
    if (!R.PastThreshold) {
        const int64_t Moved = std::llabs(int64_t(APoint.X) - R.PressPoint.X) + std::llabs(int64_t(APoint.Y) - R.PressPoint.Y);
        if (Moved <= rotaview::DefaultDragThreshold)
            return;
        R.PastThreshold = true;
        FHost.CancelClick();
    }
    TurnBy(AShift, Place, Place - FLastPlace);
}

// After the mouse, as ever, until fine turning begins or a detent catches
// the turn; from then on relative to the mouse, so neither pressing nor
// releasing Shift makes the value jump.
void TDialTurning::TurnCircular(TShiftState AShift, TPoint APoint)
{
    const TDialAngle Angle = TDialAngle(PlaceOf(APoint));
    if (FollowsAsQDial(AShift)) {
        FLastPlace = Angle;
        FHost.SlideTo(ValueAt(APoint));
        return;
    }
    if (!RelativeCircle() && !Fine(AShift)) {
        const TDialAngle To = DragAngle(Angle);
        const int32_t From = FHost.TurnPosition();
        const int32_t Value = FHost.TurnArc().PositionOf(To);
        // A detent on the way makes the turn relative from then on: it
        // holds the turn, which then goes on behind the mouse.
        if (!FOptions || FOptions->Detents.empty() || !FirstDetent(From, Value)) {
            FLastPlace = Angle;
            FHost.TurnToAngle(To);
            return;
        }
    }
    if (!RelativeCircle()) {
        Relative().Circle = true;
        Anchor(AShift, FLastPlace);
    }
    const int64_t Way = TDialArc::ShortWay(TDialAngle(FLastPlace), Angle);
    TurnBy(AShift, Angle, FHost.TurnArc().Inverted ? -Way : Way);
}

TDialTurning::TInputTurn::TInputTurn(TDialTurning& ATurning)
    : FTurning(ATurning)
    , FAlive(ATurning.FLife.Watch())
    , FOuter(!ATurning.FInputTurn)
{
    FTurning.FInputTurn = true;
}

TDialTurning::TInputTurn::~TInputTurn()
{
    if (FOuter && FAlive)
        FTurning.FInputTurn = false;
}

// ---- The dial's properties of turning.

static_assert(int(TCustomDialButton::wpFocused) == int(TDialTurning::wpFocused));
static_assert(int(TCustomDialButton::tmHorizontal) == int(TDialTurning::tmHorizontal));

using rotaview::TCustomDialButtonPrivate;

TDialWheelPolicy TCustomDialButton::WheelPolicy() const { return TDialWheelPolicy(d->Turning().WheelPolicy()); }
void TCustomDialButton::SetWheelPolicy(TDialWheelPolicy AValue)
{
    d->Turning().SetWheelPolicy(TDialTurning::TWheelPolicy(AValue));
}
TDialTurnMode TCustomDialButton::TurnMode() const { return TDialTurnMode(d->Turning().Mode()); }
void TCustomDialButton::SetTurnMode(TDialTurnMode AValue) { d->Turning().SetMode(TDialTurning::TMode(AValue)); }
int32_t TCustomDialButton::TurnDistance() const { return d->Turning().Distance(); }
void TCustomDialButton::SetTurnDistance(int32_t AValue) { d->Turning().SetDistance(AValue); }
bool TCustomDialButton::FineTurn() const { return d->Turning().FineTurn(); }
void TCustomDialButton::SetFineTurn(bool AValue) { d->Turning().SetFineTurn(AValue); }
bool TCustomDialButton::ResetOnDoubleClick() const { return d->Turning().ResetOnDoubleClick(); }
void TCustomDialButton::SetResetOnDoubleClick(bool AValue) { d->Turning().SetResetOnDoubleClick(AValue); }
TRepeatValue TCustomDialButton::RepeatDelay() const { return d->Turning().RepeatDelay(); }
void TCustomDialButton::SetRepeatDelay(TRepeatValue AValue) { d->Turning().SetRepeatDelay(AValue); }
TRepeatValue TCustomDialButton::RepeatRate() const { return d->Turning().RepeatRate(); }
void TCustomDialButton::SetRepeatRate(TRepeatValue AValue) { d->Turning().SetRepeatRate(AValue); }
