// The ways of turning a program turns on (DialTurning.h): wrapping round the
// range, holding the ends of a drag, a skewed arc and detents; then the
// dial's properties that set them. None of them costs a dial anything until
// a program sets one: their block is made at the first write.
#include "dial/internal/DialTurning.h"
#include "dial/internal/DialTurnState.h"

#include "dial/internal/DialButtonPrivate.h"

#include <algorithm>
#include <cmath>

using rotaview::TDialArc;
using rotaview::TDialTurning;

namespace {

const std::vector<int32_t> NoDetents;

} // namespace

TDialTurning::TOptions& TDialTurning::Options()
{
    if (!FOptions)
        FOptions = std::make_unique<TOptions>();
    return *FOptions;
}

bool TDialTurning::Wrapping() const { return FOptions && FOptions->Wrapping; }
void TDialTurning::SetWrapping(bool AValue)
{
    if (AValue || FOptions)
        Options().Wrapping = AValue;
}
bool TDialTurning::HoldEnds() const { return FOptions && FOptions->HoldEnds; }
void TDialTurning::SetHoldEnds(bool AValue)
{
    if (AValue || FOptions)
        Options().HoldEnds = AValue;
}
double TDialTurning::Skew() const { return FOptions ? FOptions->Skew : 1.0; }
void TDialTurning::SetSkew(double AValue)
{
    if (AValue != 1.0 || FOptions)
        Options().Skew = AValue;
}
const std::vector<int32_t>& TDialTurning::Detents() const { return FOptions ? FOptions->Detents : NoDetents; }
void TDialTurning::SetDetents(std::vector<int32_t> AValue)
{
    std::sort(AValue.begin(), AValue.end());
    AValue.erase(std::unique(AValue.begin(), AValue.end()), AValue.end());
    if (!AValue.empty() || FOptions) {
        Options().Detents = std::move(AValue);
        FOptions->DetentHeld = false;
    }
}
int32_t TDialTurning::DetentHold() const { return FOptions ? FOptions->DetentHold : TOptions::DefaultDetentHold; }
void TDialTurning::SetDetentHold(int32_t AValue)
{
    AValue = std::max(AValue, 0);
    if (AValue != DetentHold())
        Options().DetentHold = AValue;
}

// At least one value each notch: where the arc is crowded a step along it
// could round back to the value it left.
int64_t TDialTurning::EvenStepFrom(int64_t AFrom, bool AUp, TShiftState AShift) const
{
    const TDialArc Arc = FHost.TurnArc();
    const int64_t From = AFrom;
    const int64_t Step = FHost.TurnStepSize(AShift & ssShift);
    int64_t To = Arc.FromEven(Arc.Even(From) + (AUp ? Step : -Step));
    if (To == From)
        To += AUp ? 1 : -1;
    return Wrapping() ? Arc.Wrapped(To) : To;
}

// Holding the ends, the mouse's angle is counted on through the gap and
// round the circle, and the drag turns to it clamped into the arc: the
// value stays at the end it reached until the mouse comes back across that
// end into the arc, however far it went on.
TDialAngle TDialTurning::DragAngle(TDialAngle AMouse)
{
    if (!HoldEnds() || Wrapping())
        return AMouse;
    int64_t& Angle = FOptions->MouseAngle;
    Angle += TDialArc::ShortWay(TDialAngle(FLastPlace), AMouse);
    const TDialArc Arc = FHost.TurnArc();
    return TDialAngle(std::clamp<int64_t>(Angle, Arc.MinAngle, Arc.MaxAngle));
}

// ---- The dial's properties of these ways.

using rotaview::TCustomDialButtonPrivate;

TDialArc TCustomDialButtonPrivate::Arc() const
{
    TDialArc Arc = FValue.Arc();
    Arc.Skew = FTurning.Skew();
    Arc.Inverted = FSlider && FSlider->InvertedAppearance;
    return Arc;
}

bool TCustomDialButton::Wrapping() const { return d->Turning().Wrapping(); }
// With QDial's feel the arc and the notches go with it.
void TCustomDialButton::SetWrapping(bool AValue)
{
    if (AValue == Wrapping())
        return;
    d->Turning().SetWrapping(AValue);
    if (d->Turning().QDialFeel()) {
        d->PlaceQDialArc();
        d->SyncNotches();
    }
}
bool TCustomDialButton::HoldEnds() const { return d->Turning().HoldEnds(); }
void TCustomDialButton::SetHoldEnds(bool AValue) { d->Turning().SetHoldEnds(AValue); }
double TCustomDialButton::Skew() const { return d->Turning().Skew(); }

// The pointer and the ticks move to their new places at the next paint.
void TCustomDialButton::SetSkew(double AValue)
{
    if (!TDialArc::SkewAllowed(AValue))
        throw rotaview::PropertyOutOfRange(*this);
    if (AValue == Skew())
        return;
    d->Turning().SetSkew(AValue);
    d->Painter().InvalidateFace();
}

// The share s of the range at APosition stands at the middle of the arc
// when s^Skew = 1/2.
void TCustomDialButton::SetSkewMidPosition(int32_t APosition)
{
    const rotaview::TDialValue& V = d->Value();
    if (APosition <= V.FMin || APosition >= V.FMax)
        throw rotaview::PropertyOutOfRange(*this);
    const long double Share = ((long double)APosition - V.FMin) / ((long double)V.FMax - V.FMin);
    SetSkew(double(std::log(0.5L) / std::log(Share)));
}

std::vector<int32_t> TCustomDialButton::Detents() const { return d->Turning().Detents(); }
void TCustomDialButton::SetDetents(std::vector<int32_t> AValue) { d->Turning().SetDetents(std::move(AValue)); }
int32_t TCustomDialButton::DetentHold() const { return d->Turning().DetentHold(); }
void TCustomDialButton::SetDetentHold(int32_t AValue) { d->Turning().SetDetentHold(AValue); }
