// The dial's property readers and the writers that only store or pass on:
// out of line, as what they read lives in the private half
// (dial/internal/DialButtonPrivate.h).
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"

// Reads come straight from the private half, while writes to the value, the range and the arc all
// go through SetParams or SetAngleParams. Each of those writers passes its one new number together
// with the two others as they stand, so the three are taken as a set. The repeat times and the
// handlers are simply stored, with no repaint or signal.
int32_t TCustomDialButton::Position() const { return d->FPosition; }
void TCustomDialButton::SetPosition(int32_t AValue) { SetParams(AValue, d->FMin, d->FMax); }
int32_t TCustomDialButton::Min() const { return d->FMin; }
// SetParams can run a handler that deletes the dial, so nothing may touch d after this call.
void TCustomDialButton::SetMin(int32_t AValue) { SetParams(d->FPosition, AValue, d->FMax); }
int32_t TCustomDialButton::Max() const { return d->FMax; }
void TCustomDialButton::SetMax(int32_t AValue) { SetParams(d->FPosition, d->FMin, AValue); }

// Worked out from the position and the present arc on each read; no angle is stored for the value.
TDialAngle TCustomDialButton::Angle() const { return PositionToAngle(d->FPosition); }
void TCustomDialButton::SetAngle(TDialAngle AValue) { SetAngleParams(AValue, d->FMinAngle, d->FMaxAngle); }
TDialAngle TCustomDialButton::MinAngle() const { return d->FMinAngle; }
// The value keeps its angle: it is read before the arc changes.
void TCustomDialButton::SetMinAngle(TDialAngle AValue)
{
    SetAngleParams(PositionToAngle(d->FPosition), AValue, d->FMaxAngle);
}
TDialAngle TCustomDialButton::MaxAngle() const { return d->FMaxAngle; }
void TCustomDialButton::SetMaxAngle(TDialAngle AValue)
{
    // The argument is complete before the call starts, so it still uses the old FMaxAngle.
    // PlaceQDialArc does the reverse: it keeps the value and lets the angle move.
    SetAngleParams(PositionToAngle(d->FPosition), d->FMinAngle, AValue);
}

int32_t TCustomDialButton::SmallChange() const { return d->FSmallChange; }
int32_t TCustomDialButton::LargeChange() const { return d->FLargeChange; }
int32_t TCustomDialButton::DefaultPos() const { return d->FDefaultPos; }
int32_t TCustomDialButton::Frequency() const { return d->FFrequency; }
TTickStyle TCustomDialButton::TickStyle() const { return d->FTickStyle; }
int32_t TCustomDialButton::Radius() const { return d->FRadius; }
int32_t TCustomDialButton::ButtonEdge() const { return d->FButtonEdge; }
TColor TCustomDialButton::PointerColorOn() const { return d->FPointerColor; }
TColor TCustomDialButton::PointerColorOff() const { return d->FPointerColorOff; }
int32_t TCustomDialButton::PointerSize() const { return d->FPointerSize; }
TDialPointerShape TCustomDialButton::PointerShape() const { return d->FPointerShape; }
bool TCustomDialButton::State() const { return d->FState; }
TBorderStyle TCustomDialButton::BorderStyle() const { return d->FBorderStyle; }

TRepeatValue TCustomDialButton::RepeatDelay() const { return d->FRepeatDelay; }
void TCustomDialButton::SetRepeatDelay(TRepeatValue AValue) { d->FRepeatDelay = AValue; }
TRepeatValue TCustomDialButton::RepeatRate() const { return d->FRepeatRate; }
void TCustomDialButton::SetRepeatRate(TRepeatValue AValue) { d->FRepeatRate = AValue; }

TDialNotifyEvent TCustomDialButton::OnChange() const { return d->FOnChange; }
// Replaces the handler set before; the dial holds one, not a list.
void TCustomDialButton::SetOnChange(TDialNotifyEvent AHandler) { d->FOnChange = std::move(AHandler); }
TDialDrawEvent TCustomDialButton::OnDrawPointer() const { return d->FOnDrawPointer; }
void TCustomDialButton::SetOnDrawPointer(TDialDrawEvent AHandler) { d->FOnDrawPointer = std::move(AHandler); }

// Lent, not given: FBitmap stays the owner, so callers must not delete the result, which is null
// while none is held.
TBitmap* TCustomDialButton::Bitmap() const { return d->FBitmap.get(); }
// The live list, not a copy: iterators into it must not be kept across a call that rebuilds the
// ticks, such as SetFrequency.
const TDialTickList& TCustomDialButton::Ticks() const { return d->FTicks; }
bool TCustomDialButton::BitmapInvalid() const { return d->FBitmapInvalid; }
TRect TCustomDialButton::PointerRect() const { return d->FPointerRect; }
