// Turning beyond the classic dial, each way off until a program turns it on:
// the mouse wheel, linear and fine turns relative to where the mouse was,
// the reset on a double click, and the signals around a mouse turn.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A wheel notch, in eighths of a degree.
constexpr int WheelNotch = 120;

// The way from one angle to another the short way round, in tenths of a
// degree (-1800..1799): a turn across straight down goes on.
int64_t AngleStep(TDialAngle AFrom, TDialAngle ATo)
{
    int64_t Step = (int64_t(ATo) - AFrom) % 3600;
    if (Step >= 1800)
        Step -= 3600;
    if (Step < -1800)
        Step += 3600;
    return Step;
}

} // namespace

TDialWheelPolicy TCustomDialButton::WheelPolicy() const { return d->FWheelPolicy; }
void TCustomDialButton::SetWheelPolicy(TDialWheelPolicy AValue) { d->FWheelPolicy = AValue; }
TDialTurnMode TCustomDialButton::TurnMode() const { return d->FTurnMode; }
void TCustomDialButton::SetTurnMode(TDialTurnMode AValue) { d->FTurnMode = AValue; }
int32_t TCustomDialButton::TurnDistance() const { return d->FTurnDistance; }
void TCustomDialButton::SetTurnDistance(int32_t AValue) { d->FTurnDistance = std::max(AValue, 1); }
bool TCustomDialButton::FineTurn() const { return d->FFineTurn; }
void TCustomDialButton::SetFineTurn(bool AValue) { d->FFineTurn = AValue; }
bool TCustomDialButton::ResetOnDoubleClick() const { return d->FResetOnDoubleClick; }
void TCustomDialButton::SetResetOnDoubleClick(bool AValue) { d->FResetOnDoubleClick = AValue; }

bool rotaview::TCustomDialButtonPrivate::TakesWheel() const
{
    return FWheelPolicy == TCustomDialButton::wpAlways
           || (FWheelPolicy == TCustomDialButton::wpFocused && FDial->Focused());
}

// Whole notches step as the arrow keys do, one OnChange each; steps that no
// longer move the value (at Min or Max) are not made.
bool TCustomDialButton::DoMouseWheel(TShiftState AShift, int AWheelDelta, TPoint)
{
    if (!d->TakesWheel())
        return false;
    // A reversal drops what was gathered the other way.
    if ((d->FWheelRemainder < 0 && AWheelDelta > 0) || (d->FWheelRemainder > 0 && AWheelDelta < 0))
        d->FWheelRemainder = 0;
    const int64_t Gathered = int64_t(d->FWheelRemainder) + AWheelDelta;
    const int64_t Notches = Gathered / WheelNotch;
    d->FWheelRemainder = int(Gathered % WheelNotch);
    const TLivePointer<TCustomDialButton> Self(this);
    const rotaview::TInputTurn Turn(this);
    for (int64_t I = 0; I < std::llabs(Notches); ++I) {
        const int32_t Before = d->FPosition;
        if (Notches > 0)
            StepUp(AShift & ssShift);
        else
            StepDown(AShift & ssShift);
        if (!Self || d->FPosition == Before)
            break;
    }
    return true;
}

void TCustomDialButton::leaveEvent(QEvent* AEvent)
{
    d->FWheelRemainder = 0;
    TCustomControl::leaveEvent(AEvent);
}

void rotaview::TCustomDialButtonPrivate::BeginTurn()
{
    if (FTurning)
        return;
    FTurning = true;
    if (FReadout)
        FReadout->TurnStarted();
    Q_EMIT FDial->turnStarted();
}

void rotaview::TCustomDialButtonPrivate::EndTurn()
{
    if (!FTurning)
        return;
    FTurning = false;
    if (FReadout)
        FReadout->TurnFinished();
    Q_EMIT FDial->turnFinished();
}

void rotaview::TCustomDialButtonPrivate::Turn(TShiftState AShift, TPoint APoint)
{
    if (FLinearTurn)
        TurnLinear(AShift, APoint);
    else
        TurnCircular(AShift, APoint);
}

// Starts the travel afresh from the value as it stands, at the scale of
// the moment: the range's span over the full travel, a tenth of it when
// fine.
void rotaview::TCustomDialButtonPrivate::Anchor(TShiftState AShift, int64_t APlace)
{
    FAnchorValue = FPosition;
    FTurnValue = FPosition;
    FTravel = 0;
    FLastPlace = APlace;
    FAnchorFine = Fine(AShift);
    FAnchorSpan = int64_t(FMax) - FMin;
    FAnchorFullTravel = FullTravel();
}

// Moves the value by the travel since the anchor. The turn anchors anew
// where its value is not the one it left (a step of the wheel, a key or the
// repeat, a program's write, a typed value came in between: the turn goes
// on from that value) and where its scale changed (Shift, the range, the
// turn distance or the arc), so neither makes the value jump; an end of the
// range re-anchors, so the first move back turns back. The share of the
// range is formed in doubles: beyond 2^53 it is clamped to the range anyway.
void rotaview::TCustomDialButtonPrivate::TurnBy(TShiftState AShift, int64_t APlace, int64_t ADelta)
{
    const bool Rescaled = Fine(AShift) != FAnchorFine || int64_t(FMax) - FMin != FAnchorSpan || FullTravel() != FAnchorFullTravel;
    if (Rescaled || FPosition != FTurnValue)
        Anchor(AShift, APlace - ADelta);
    FTravel += ADelta;
    FLastPlace = APlace;
    const double Span = double(FAnchorSpan);
    const double Share = double(FTravel) * Span / (double(FAnchorFullTravel) * (FAnchorFine ? 10 : 1));
    const int64_t Wanted = FAnchorValue + std::llround(std::clamp(Share, -0x1p40, 0x1p40));
    const int32_t Value = int32_t(std::clamp<int64_t>(Wanted, FMin, FMax));
    if (Value != Wanted) {
        FAnchorValue = Value;
        FTravel = 0;
    }
    FTurnValue = Value;
    FDial->SetPosition(Value);
}

// The travel that turns the whole range: pixels along the axis of a linear
// turn, tenths of a degree of the arc for a circular one.
int64_t rotaview::TCustomDialButtonPrivate::FullTravel() const
{
    if (FLinearTurn)
        return FTurnDistance;
    return std::max<int64_t>(int64_t(FMaxAngle) - FMinAngle, 1);
}

// Where the mouse stands for the turn under way: on the axis of a linear
// turn, up or right the larger, or its angle round the centre.
int64_t rotaview::TCustomDialButtonPrivate::PlaceOf(TPoint APoint) const
{
    if (!FLinearTurn)
        return FDial->RadToAngle(PointToRad(APoint, FDial->Center()));
    return FTurnMode == TCustomDialButton::tmVertical ? -int64_t(APoint.Y) : int64_t(APoint.X);
}

// Within the drag threshold of the press nothing turns, and the release is a
// click.
void rotaview::TCustomDialButtonPrivate::TurnLinear(TShiftState AShift, TPoint APoint)
{
    const int64_t Place = PlaceOf(APoint);
    if (!FPastThreshold) {
        const int64_t Moved = std::llabs(int64_t(APoint.X) - FPressPoint.X) + std::llabs(int64_t(APoint.Y) - FPressPoint.Y);
        if (Moved <= rotaview::DefaultDragThreshold)
            return;
        FPastThreshold = true;
        FDial->SetControlState(FDial->ControlState() & ~csClicked);
    }
    TurnBy(AShift, Place, Place - FLastPlace);
}

// After the mouse, as ever, until fine turning begins; from then on relative
// to the mouse, so neither pressing nor releasing Shift makes the value jump.
void rotaview::TCustomDialButtonPrivate::TurnCircular(TShiftState AShift, TPoint APoint)
{
    const TDialAngle Angle = TDialAngle(PlaceOf(APoint));
    if (!FRelativeCircle && !Fine(AShift)) {
        FLastPlace = Angle;
        FDial->SetAngle(Angle);
        return;
    }
    if (!FRelativeCircle) {
        FRelativeCircle = true;
        Anchor(AShift, FLastPlace);
    }
    TurnBy(AShift, Angle, AngleStep(TDialAngle(FLastPlace), Angle));
}
