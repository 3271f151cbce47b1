// Tick marks: the list, building it from the range, and adding ticks.
#include "dial/DialButton.h"

int32_t TickPixels(TTickLength ALength)
{
    switch (ALength) {
    case tlShort: return 4;
    case tlMiddle: return 6;
    case tlLong: return 10;
    }
    return 10;
}

TDialTick* TDialTickList::Find(int32_t AValue)
{
    const auto Found = FIndex.find(AValue);
    return Found == FIndex.end() ? nullptr : &FItems[Found->second];
}

TDialTick& TDialTickList::Append(const TDialTick& ATick)
{
    FIndex.emplace(ATick.Value, FItems.size());
    FItems.push_back(ATick);
    return FItems.back();
}

void TDialTickList::Clear()
{
    FItems.clear();
    FIndex.clear();
}

void TCustomDialButton::BuildTicks(TTickStyle ATickStyle)
{
    if (ATickStyle != tsNone) {
        SetTick(FMin, tlLong);
        SetTick(FMax, tlLong);
    }
    if (ATickStyle == tsAuto) {
        // Counted in 64 bits, so a range that ends near the 32-bit limit
        // stops at its last value below Max instead of wrapping around.
        TTickLength Length = tlMiddle;
        for (int64_t V = int64_t(FMin) + FFrequency; V < FMax; V += FFrequency) {
            SetTick(int32_t(V), Length);
            Length = Length == tlMiddle ? tlLong : tlMiddle;
        }
    }
}

void TCustomDialButton::SetTick(int32_t Value, TTickLength Length)
{
    if (Value < FMin || Value > FMax)
        throw EInvalidOperation(Format(SOutOfRange, int(FMin), int(FMax)));
    const int32_t Pixels = TickPixels(Length);

    if (TDialTick* Existing = FTicks.Find(Value)) {
        if (Existing->Length == Pixels)
            return;
        Existing->Length = Pixels;
        Existing->Changed = true;
        // The cached face holds the old length; without themes it would be
        // reused as it is, so it must be redrawn too.
        FBitmapInvalid = true;
        Invalidate();
        return;
    }

    TDialTick& Added = FTicks.Append(TDialTick{Value, Pixels, clBtnText, true});
    // Before the first paint there is no face bitmap to draw into; the first
    // paint draws every tick anyway.
    if (HandleAllocated() && FBitmap) {
        PaintTick(FBitmap->Canvas(), Added);
        PaintTick(Canvas(), Added);
    }
}

void TCustomDialButton::ClearTicks()
{
    FTicks.Clear();
}

void TCustomDialButton::SetTickStyle(TTickStyle AValue)
{
    if (AValue == FTickStyle)
        return;
    FTickStyle = AValue;
    ClearTicks();
    BuildTicks(AValue);
    FBitmapInvalid = true;
    Invalidate();
}

void TCustomDialButton::SetFrequency(int32_t AValue)
{
    if (AValue == FFrequency)
        return;
    FFrequency = AValue < 1 ? 1 : AValue;
    if (FTickStyle == tsAuto) {
        ClearTicks();
        BuildTicks(FTickStyle);
    }
    FBitmapInvalid = true;
    Invalidate();
}
