// The dial's value model: construction, the value and angle ranges, the
// conversions between them, step sizes and change notification.
#include "dial/DialButton.h"

#include "dial/DialAccessible.h"
#include "dial/internal/DialFace.h"
#include "dial/internal/DialGeometry.h"
#include "dial/internal/DialSignals.h"
#include "dial/internal/DialTickLines.h"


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

TCustomDialButton::TCustomDialButton(QWidget* AOwner)
    : TCustomControl(AOwner)
{
    // The defaults are the members' initialisers; what is left has effects.
    InstallDialAccessibility();
    SetControlStyle(ControlStyle() | csCaptureMouse | csClickEvents | csParentBackground);
    SetTabStop(true);
    // Raised to the smallest size, which sets the radius and the face square.
    SetWidth(51);
    SetHeight(51);
    BuildTicks(FTickStyle);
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
        throw PropertyOutOfRange(*this);
    APosition = std::clamp(APosition, AMin, AMax);
    const bool RangeChanged = StoreRange(AMin, AMax);
    bool Notify = RangeChanged;
    if (APosition != FPosition) {
        MovePosition(APosition, RangeChanged);
        Notify = true;
    }
    if (RangeChanged) {
        RebuildTicks();
        InvalidateFace();
    }
    if (Notify)
        DoChange();
}

bool TCustomDialButton::StoreRange(int32_t AMin, int32_t AMax)
{
    const bool Changed = AMin != FMin || AMax != FMax;
    FMin = AMin;
    FMax = AMax;
    return Changed;
}

void TCustomDialButton::MovePosition(int32_t APosition, bool ARangeChanged)
{
    FPosition = APosition;
    AnnouncePosition();
    // An owner-drawn pointer may fail; the ticks must follow the new range
    // all the same, or the list keeps values outside it.
    try {
        PaintPointer();
    } catch (...) {
        if (ARangeChanged) {
            RebuildTicks();
            InvalidateFace();
        }
        throw;
    }
}

void TCustomDialButton::SetAngleParams(TDialAngle AnAngle, TDialAngle AMin, TDialAngle AMax)
{
    if (AMin > AMax)
        throw PropertyOutOfRange(*this);
    AnAngle = std::clamp(AnAngle, AMin, AMax);
    if (AMin != FMinAngle || AMax != FMaxAngle) {
        FMinAngle = AMin;
        FMaxAngle = AMax;
        InvalidateFace();
    }
    const int32_t P = AngleToPosition(AnAngle);
    if (P != FPosition)
        SetParams(P, FMin, FMax);
}

void TCustomDialButton::InvalidateFace()
{
    FBitmapInvalid = true;
    Invalidate();
}

// Both conversions compute in 64 bits, so they are exact for every 32-bit
// range; an empty range maps everything to its one end instead of dividing
// by zero.
TDialAngle DialGeometry::AngleOf(const TDialArc& AArc, int32_t APosition)
{
    const int64_t Span = int64_t(AArc.Max) - AArc.Min;
    if (Span == 0)
        return AArc.MinAngle;
    const int64_t Arc = int64_t(AArc.MaxAngle) - AArc.MinAngle;
    const int64_t Offset = Arc * (int64_t(APosition) - AArc.Min) / Span;
    return TDialAngle(uint32_t(AArc.MinAngle) + uint32_t(Offset));
}

TDialAngle TCustomDialButton::PositionToAngle(int32_t APosition) const
{
    return DialGeometry::AngleOf(DialGeometry::TDialArc{FMin, FMax, FMinAngle, FMaxAngle}, APosition);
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
    DialSignals::StepThenSignal(
        this,
        [this] {
            if (FOnChange)
                FOnChange(this);
        },
        [this] { Q_EMIT positionChanged(FPosition); });
}
