// The dial's value model: construction, the value and angle ranges, the
// conversions between them, step sizes and change notification.
#include "dial/DialButton.h"

#include "dial/DialAccessible.h"

#include <QPointer>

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

TCustomDialButton::TCustomDialButton(QWidget* AOwner)
    : TCustomControl(AOwner)
{
    InstallDialAccessibility();
    SetControlStyle(ControlStyle() | csCaptureMouse | csClickEvents);
    SetControlStyle(ControlStyle() | csParentBackground);
    FBorderStyle = bsNone;
    FButtonEdge = 5;
    FDefaultPos = 0;
    FFrequency = 10;
    FLargeChange = 2;
    FMax = 100;
    FMaxAngle = 3300;
    FMin = 0;
    FMinAngle = 300;
    FPointerColor = clBtnText;
    FPointerColorOff = clGrayText;
    FPointerSize = 33;
    FRadius = 15;
    FSmallChange = 1;
    FState = true;
    SetTabStop(true);
    FTickStyle = tsAuto;
    FBitmapInvalid = true;
    FPointerRect.Left = -1;
    SetWidth(51);
    SetHeight(51);
    FRepeatDelay = 400;
    FRepeatRate = 100;
    BuildTicks(FTickStyle);
    SetPosition(0);
}

TCustomDialButton::~TCustomDialButton()
{
    FBitmap.reset();
    ClearTicks();
    FRepeatTimer.reset();
}

void TCustomDialButton::SetParams(int32_t APosition, int32_t AMin, int32_t AMax)
{
    if (AMin > AMax)
        throw EInvalidOperation(Format(SPropertyOutOfRange, ClassNameOf(typeid(*this)).c_str()));
    if (APosition < AMin)
        APosition = AMin;
    if (APosition > AMax)
        APosition = AMax;

    bool RangeChanged = false;
    if (AMin != FMin) {
        FMin = AMin;
        RangeChanged = true;
    }
    if (AMax != FMax) {
        FMax = AMax;
        RangeChanged = true;
    }

    const auto FollowRange = [this] {
        FBitmapInvalid = true;
        ClearTicks();
        BuildTicks(FTickStyle);
        Invalidate();
    };
    bool Notify = RangeChanged;
    if (APosition != FPosition) {
        FPosition = APosition;
        Notify = true;
        AnnouncePosition();
        // An owner-drawn pointer may fail; the ticks must follow the new
        // range all the same, or the list keeps values outside it.
        try {
            PaintPointer();
        } catch (...) {
            if (RangeChanged)
                FollowRange();
            throw;
        }
    }
    if (RangeChanged)
        FollowRange();
    if (Notify)
        DoChange();
}

void TCustomDialButton::SetAngleParams(TDialAngle AnAngle, TDialAngle AMin, TDialAngle AMax)
{
    if (AMin > AMax)
        throw EInvalidOperation(Format(SPropertyOutOfRange, ClassNameOf(typeid(*this)).c_str()));
    if (AnAngle < AMin)
        AnAngle = AMin;
    if (AnAngle > AMax)
        AnAngle = AMax;

    bool Changed = false;
    if (AMin != FMinAngle) {
        FMinAngle = AMin;
        Changed = true;
    }
    if (AMax != FMaxAngle) {
        FMaxAngle = AMax;
        Changed = true;
    }
    if (Changed) {
        FBitmapInvalid = true;
        Invalidate();
    }

    const int32_t P = AngleToPosition(AnAngle);
    if (P != FPosition)
        SetParams(P, FMin, FMax);
}

// Both conversions compute in 64 bits, so they are exact for every 32-bit
// range; an empty range maps everything to its one end instead of dividing
// by zero.
TDialAngle TCustomDialButton::PositionToAngle(int32_t APosition) const
{
    const int64_t Span = int64_t(FMax) - FMin;
    if (Span == 0)
        return FMinAngle;
    const int64_t Arc = int64_t(FMaxAngle) - FMinAngle;
    const int64_t Offset = Arc * (int64_t(APosition) - FMin) / Span;
    return TDialAngle(uint32_t(FMinAngle) + uint32_t(Offset));
}

int32_t TCustomDialButton::AngleToPosition(TDialAngle AnAngle) const
{
    const int64_t Arc = int64_t(FMaxAngle) - FMinAngle;
    if (Arc == 0)
        return FMin;
    const int64_t Span = int64_t(FMax) - FMin;
    const int64_t Offset = (int64_t(AnAngle) - FMinAngle) * Span / Arc;
    return int32_t(uint32_t(FMin) + uint32_t(Offset));
}

void TCustomDialButton::SetSmallChange(int32_t AValue)
{
    if (AValue > FLargeChange)
        AValue = FLargeChange / 2;
    if (AValue < 1)
        AValue = 1;
    FSmallChange = AValue;
}

void TCustomDialButton::SetLargeChange(int32_t AValue)
{
    // In 64 bits, so SmallChange + 1 cannot overflow; at the very top of the
    // range the large step saturates at the small one.
    const int64_t Floor = int64_t(FSmallChange) + 1;
    FLargeChange = int32_t(std::min<int64_t>(int64_t(AValue) > Floor ? AValue : Floor, INT32_MAX));
}

void TCustomDialButton::SetDefaultPos(int32_t AValue)
{
    if (AValue != FDefaultPos)
        FDefaultPos = AValue;
}

void TCustomDialButton::DoChange()
{
    // The handler may delete the dial; then nobody is left to send the signal.
    const QPointer<TCustomDialButton> Alive(this);
    try {
        if (FOnChange)
            FOnChange(this);
    } catch (...) {
        if (Alive)
            Q_EMIT positionChanged(FPosition);
        throw;
    }
    if (Alive)
        Q_EMIT positionChanged(FPosition);
}
