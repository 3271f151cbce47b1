// The dial's value and its arc (DialValue.h): the value and angle ranges,
// the conversions between them, the steps, and the notice of a change; the
// properties that read and write them.
//
// Every change of the value goes through SetParams, which clamps, redraws
// the pointer and notifies.
#include "dial/internal/DialValue.h"

#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/StepThen.h"

#include "platform/LivePointer.h"

#include <cxxabi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// The name of the object's actual class, for error messages.
std::string ClassNameOf(const std::type_info& AType)
{
    int Status = 0;
    std::unique_ptr<char, void (*)(void*)> Name(abi::__cxa_demangle(AType.name(), nullptr, nullptr, &Status), std::free);
    return (Status == 0 && Name) ? std::string(Name.get()) : std::string(AType.name());
}

} // namespace

EInvalidOperation rotaview::PropertyOutOfRange(const TCustomDialButton& ADial)
{
    return EInvalidOperation(rotaview::Format(SPropertyOutOfRange, ClassNameOf(typeid(ADial)).c_str()));
}

bool rotaview::TDialValue::StoreRange(int32_t AMin, int32_t AMax)
{
    const bool Changed = AMin != FMin || AMax != FMax;
    FMin = AMin;
    FMax = AMax;
    return Changed;
}

bool rotaview::TDialValue::StoreArc(TDialAngle AMin, TDialAngle AMax)
{
    const bool Changed = AMin != FMinAngle || AMax != FMaxAngle;
    FMinAngle = AMin;
    FMaxAngle = AMax;
    return Changed;
}

void rotaview::TDialValue::StoreSmallChange(int32_t AValue)
{
    if (AValue > FLargeChange)
        AValue = FLargeChange / 2;
    if (AValue < 1)
        AValue = 1;
    FSmallChange = AValue;
}

// In 64 bits, so SmallChange + 1 cannot overflow; at the very top of the
// range the large step saturates at the small one.
void rotaview::TDialValue::StoreLargeChange(int32_t AValue)
{
    const int64_t Floor = int64_t(FSmallChange) + 1;
    FLargeChange = int32_t(std::min<int64_t>(int64_t(AValue) > Floor ? AValue : Floor, INT32_MAX));
}

void TCustomDialButton::SetParams(int32_t APosition, int32_t AMin, int32_t AMax)
{
    if (AMin > AMax)
        throw rotaview::PropertyOutOfRange(*this);
    rotaview::TDialValue& V = d->Value();
    APosition = std::clamp(APosition, AMin, AMax);
    const bool RangeChanged = V.StoreRange(AMin, AMax);
    const bool Moved = APosition != V.FPosition;
    // A slider that ran ahead of the value comes back to it.
    const bool Shown = Moved || APosition != d->ShownPosition();
    if (d->SliderIfAny())
        d->SliderIfAny()->Position.reset();
    if (Moved) {
        V.FPosition = APosition;
        d->AnnouncePosition();
    }
    // An owner-drawn pointer may fail or delete the dial. The ticks follow
    // the new range all the same, or the list keeps values outside it; a
    // dial that is gone is neither rebuilt nor reported.
    bool Alive = rotaview::StepThen(
        this,
        [&] {
            if (Shown)
                PaintPointer();
        },
        [&] {
            if (RangeChanged) {
                d->SyncNotches();
                d->RebuildTicks();
                d->Painter().InvalidateFace();
            }
        });
    if (Alive && Moved)
        Alive = d->PositionMoved();
    if (Alive && (Moved || RangeChanged))
        rotaview::StepThen(this, [this] { DoChange(); }, [&] { d->SignalChange(RangeChanged, Moved); });
}

void TCustomDialButton::SetAngleParams(TDialAngle AnAngle, TDialAngle AMin, TDialAngle AMax)
{
    if (AMin > AMax)
        throw rotaview::PropertyOutOfRange(*this);
    AnAngle = std::clamp(AnAngle, AMin, AMax);
    if (d->Value().StoreArc(AMin, AMax))
        d->Painter().InvalidateFace();
    const int32_t P = AngleToPosition(AnAngle);
    if (P != d->Value().FPosition)
        SetParams(P, d->Value().FMin, d->Value().FMax);
}

TDialAngle TCustomDialButton::PositionToAngle(int32_t APosition) const
{
    return d->Arc().AngleOf(APosition);
}

int32_t TCustomDialButton::AngleToPosition(TDialAngle AnAngle) const
{
    return d->Arc().PositionOf(AnAngle);
}

int32_t TCustomDialButton::Position() const { return d->Value().FPosition; }
void TCustomDialButton::SetPosition(int32_t AValue) { SetParams(AValue, d->Value().FMin, d->Value().FMax); }
int32_t TCustomDialButton::Min() const { return d->Value().FMin; }
void TCustomDialButton::SetMin(int32_t AValue) { SetParams(d->Value().FPosition, AValue, d->Value().FMax); }
int32_t TCustomDialButton::Max() const { return d->Value().FMax; }
void TCustomDialButton::SetMax(int32_t AValue) { SetParams(d->Value().FPosition, d->Value().FMin, AValue); }

TDialAngle TCustomDialButton::Angle() const { return PositionToAngle(d->Value().FPosition); }
void TCustomDialButton::SetAngle(TDialAngle AValue) { SetAngleParams(AValue, d->Value().FMinAngle, d->Value().FMaxAngle); }
TDialAngle TCustomDialButton::MinAngle() const { return d->Value().FMinAngle; }
// The value keeps its angle: it is read before the arc changes.
void TCustomDialButton::SetMinAngle(TDialAngle AValue)
{
    SetAngleParams(PositionToAngle(d->Value().FPosition), AValue, d->Value().FMaxAngle);
}
TDialAngle TCustomDialButton::MaxAngle() const { return d->Value().FMaxAngle; }
void TCustomDialButton::SetMaxAngle(TDialAngle AValue)
{
    SetAngleParams(PositionToAngle(d->Value().FPosition), d->Value().FMinAngle, AValue);
}

int32_t TCustomDialButton::SmallChange() const { return d->Value().FSmallChange; }
void TCustomDialButton::SetSmallChange(int32_t AValue)
{
    d->Value().StoreSmallChange(AValue);
    d->SyncNotches();
}
int32_t TCustomDialButton::LargeChange() const { return d->Value().FLargeChange; }
void TCustomDialButton::SetLargeChange(int32_t AValue)
{
    d->Value().StoreLargeChange(AValue);
    d->SyncNotches();
}
int32_t TCustomDialButton::DefaultPos() const { return d->Value().FDefaultPos; }
// A value arc may start from it.
void TCustomDialButton::SetDefaultPos(int32_t AValue)
{
    if (AValue == d->Value().FDefaultPos)
        return;
    d->Value().FDefaultPos = AValue;
    if (ValueArc() == vaFromDefault)
        PaintPointer();
}

void TCustomDialButton::StepUp(TShiftState AShift) { SetPosition(d->StepTarget(true, AShift)); }
void TCustomDialButton::StepDown(TShiftState AShift) { SetPosition(d->StepTarget(false, AShift)); }

// Shift wins over Ctrl when both are held. From where the pointer stands:
// during a turn that does not track, the steps of the repeat, the keys and
// the wheel go on from the pointer, which runs ahead of the value.
int32_t rotaview::TCustomDialButtonPrivate::StepTarget(bool AUp, TShiftState AShift) const
{
    const TDialValue& V = FValue;
    if (!(AShift & ssShift) && (AShift & ssCtrl))
        return AUp ? V.FMax : V.FMin;
    const int64_t Step = (AShift & ssShift) ? V.FLargeChange : V.FSmallChange;
    return std::clamp(Stepped(ShownPosition(), AUp ? Step : -Step), V.FMin, V.FMax);
}

QAbstractSlider::SliderAction rotaview::TCustomDialButtonPrivate::StepAction(bool AUp, TShiftState AShift)
{
    if (AShift & ssShift)
        return AUp ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub;
    if (AShift & ssCtrl)
        return AUp ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum;
    return AUp ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
}

// Round the range when it wraps; else saturated, for the setter to clamp.
int32_t rotaview::TCustomDialButtonPrivate::Stepped(int32_t AFrom, int64_t ADelta) const
{
    if (FTurning.Wrapping())
        return FValue.Arc().Wrapped(int64_t(AFrom) + ADelta);
    return int32_t(std::clamp<int64_t>(int64_t(AFrom) + ADelta, INT32_MIN, INT32_MAX));
}

TDialNotifyEvent TCustomDialButton::OnChange() const
{
    return d->HandlersIfAny() ? d->HandlersIfAny()->OnChange : nullptr;
}

void TCustomDialButton::SetOnChange(TDialNotifyEvent AHandler)
{
    if (AHandler || d->HandlersIfAny())
        d->Handlers().OnChange = std::move(AHandler);
}

// QAbstractSlider's signals, in its order; a receiver may delete the dial.
void rotaview::TCustomDialButtonPrivate::SignalChange(bool ARange, bool AValue)
{
    const TLivePointer<TCustomDialButton> Self(FDial);
    if (ARange)
        Q_EMIT FDial->rangeChanged(FValue.FMin, FValue.FMax);
    if (Self && AValue && FSlider && FSlider->MovedByValue) {
        FSlider->MovedByValue = false;
        Q_EMIT FDial->sliderMoved(FValue.FPosition);
    }
    if (Self && AValue)
        Q_EMIT FDial->valueChanged(FValue.FPosition);
}

void TCustomDialButton::DoChange()
{
    rotaview::StepThen(
        this,
        [this] {
            if (d->HandlersIfAny() && d->Handlers().OnChange)
                d->Handlers().OnChange(this);
        },
        [this] { Q_EMIT positionChanged(d->Value().FPosition); });
}
