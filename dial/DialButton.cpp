// The dial's value model: construction, the value and angle ranges, the
// conversions between them, step sizes and change notification.
#include "dial/DialButton.h"

#include "dial/DialAccessible.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialReadout.h"
#include "dial/internal/DialValueEditor.h"
#include "dial/internal/StepThen.h"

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

// The error of a range whose ends cross, naming the dial's actual class.
EInvalidOperation PropertyOutOfRange(const TCustomDialButton& ADial)
{
    return EInvalidOperation(rotaview::Format(SPropertyOutOfRange, ClassNameOf(typeid(ADial)).c_str()));
}

} // namespace

rotaview::TCustomDialButtonPrivate::TCustomDialButtonPrivate(TCustomDialButton* ADial)
    : FDial(ADial)
{
}

// Here, where the caches' types are complete.
rotaview::TCustomDialButtonPrivate::~TCustomDialButtonPrivate() = default;

TCustomDialButton::TCustomDialButton(QWidget* AOwner)
    : TCustomControl(AOwner)
    , d(std::make_unique<rotaview::TCustomDialButtonPrivate>(this))
{
    // The defaults are the private half's initialisers; what is left has
    // effects.
    rotaview::InstallDialAccessibility();
    SetControlStyle(ControlStyle() | csCaptureMouse | csClickEvents | csParentBackground);
    SetTabStop(true);
    // Raised to the smallest size, which sets the radius and the face square.
    SetWidth(51);
    SetHeight(51);
    BuildTicks(d->FTickStyle);
}

TCustomDialButton::~TCustomDialButton()
{
    d->FBitmap.reset();
    ClearTicks();
    d->FRepeatTimer.reset();
}

void TCustomDialButton::SetParams(int32_t APosition, int32_t AMin, int32_t AMax)
{
    if (AMin > AMax)
        throw PropertyOutOfRange(*this);
    APosition = std::clamp(APosition, AMin, AMax);
    const bool RangeChanged = d->StoreRange(AMin, AMax);
    const bool Moved = APosition != d->FPosition;
    if (Moved) {
        d->FPosition = APosition;
        d->AnnouncePosition();
    }
    // An owner-drawn pointer may fail or delete the dial. The ticks follow
    // the new range all the same, or the list keeps values outside it; a
    // dial that is gone is neither rebuilt nor reported.
    bool Alive = rotaview::StepThen(
        this,
        [&] {
            if (Moved)
                PaintPointer();
        },
        [&] {
            if (RangeChanged) {
                d->RebuildTicks();
                d->InvalidateFace();
            }
        });
    if (Alive && Moved)
        Alive = d->PositionMoved();
    if (Alive && (Moved || RangeChanged))
        DoChange();
}

bool rotaview::TCustomDialButtonPrivate::StoreRange(int32_t AMin, int32_t AMax)
{
    const bool Changed = AMin != FMin || AMax != FMax;
    FMin = AMin;
    FMax = AMax;
    return Changed;
}

void TCustomDialButton::SetAngleParams(TDialAngle AnAngle, TDialAngle AMin, TDialAngle AMax)
{
    if (AMin > AMax)
        throw PropertyOutOfRange(*this);
    AnAngle = std::clamp(AnAngle, AMin, AMax);
    if (AMin != d->FMinAngle || AMax != d->FMaxAngle) {
        d->FMinAngle = AMin;
        d->FMaxAngle = AMax;
        d->InvalidateFace();
    }
    const int32_t P = AngleToPosition(AnAngle);
    if (P != d->FPosition)
        SetParams(P, d->FMin, d->FMax);
}

void rotaview::TCustomDialButtonPrivate::InvalidateFace()
{
    FBitmapInvalid = true;
    FDial->Invalidate();
}

TDialAngle TCustomDialButton::PositionToAngle(int32_t APosition) const
{
    return d->Arc().AngleOf(APosition);
}

int32_t TCustomDialButton::AngleToPosition(TDialAngle AnAngle) const
{
    return d->Arc().PositionOf(AnAngle);
}

void TCustomDialButton::SetSmallChange(int32_t AValue)
{
    if (AValue > d->FLargeChange)
        AValue = d->FLargeChange / 2;
    if (AValue < 1)
        AValue = 1;
    d->FSmallChange = AValue;
}

void TCustomDialButton::SetLargeChange(int32_t AValue)
{
    // In 64 bits, so SmallChange + 1 cannot overflow; at the very top of the
    // range the large step saturates at the small one.
    const int64_t Floor = int64_t(d->FSmallChange) + 1;
    d->FLargeChange = int32_t(std::min<int64_t>(int64_t(AValue) > Floor ? AValue : Floor, INT32_MAX));
}

void TCustomDialButton::SetDefaultPos(int32_t AValue)
{
    if (AValue != d->FDefaultPos)
        d->FDefaultPos = AValue;
}

void TCustomDialButton::DoChange()
{
    rotaview::StepThen(
        this,
        [this] {
            if (d->FOnChange)
                d->FOnChange(this);
        },
        [this] { Q_EMIT positionChanged(d->FPosition); });
}
