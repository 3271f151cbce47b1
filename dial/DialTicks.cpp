// The dial's ticks: building them from the range and the tick style, adding
// ticks one by one, and the properties that rebuild them.
#include "dial/DialButton.h"

void TCustomDialButton::BuildTicks(TTickStyle ATickStyle)
{
    if (ATickStyle != tsNone) {
        SetTick(FMin, tlLong);
        SetTick(FMax, tlLong);
    }
    if (ATickStyle != tsAuto)
        return;
    // Counted in 64 bits, so a range that ends near the 32-bit limit stops
    // at its last value below Max instead of wrapping around.
    const int64_t First = int64_t(FMin) + FFrequency;
    if (First >= FMax)
        return;
    const uint32_t Count = uint32_t((int64_t(FMax) - 1 - First) / FFrequency + 1);
    // The usual case, a fresh list that holds only the ends: the automatic
    // ticks become a rule, whatever their number. Anything else is built
    // tick by tick, as SetTick would find it.
    bool OnlyEnds = !FTicks.HasRule();
    for (const TDialTick& Record : FTicks.Records())
        OnlyEnds = OnlyEnds && (Record.Value == FMin || Record.Value == FMax);
    if (OnlyEnds) {
        FTicks.SetRule(int32_t(First), FFrequency, Count);
        return;
    }
    TTickLength Length = tlMiddle;
    for (int64_t V = First; V < FMax; V += FFrequency) {
        SetTick(int32_t(V), Length);
        Length = Length == tlMiddle ? tlLong : tlMiddle;
    }
}

void TCustomDialButton::SetTick(int32_t Value, TTickLength Length)
{
    if (Value < FMin || Value > FMax)
        throw EInvalidOperation(rotaview::Format(SOutOfRange, int(FMin), int(FMax)));
    const int32_t Pixels = rotaview::TickPixels(Length);

    int32_t Present = 0;
    if (FTicks.LengthOf(Value, Present)) {
        if (Present == Pixels)
            return;
        FTicks.SetLength(Value, Pixels);
        // The cached face holds the old length; without themes it would be
        // reused as it is, so it must be redrawn too.
        InvalidateFace();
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

void TCustomDialButton::RebuildTicks()
{
    ClearTicks();
    BuildTicks(FTickStyle);
}

void TCustomDialButton::SetTickStyle(TTickStyle AValue)
{
    if (AValue == FTickStyle)
        return;
    FTickStyle = AValue;
    RebuildTicks();
    InvalidateFace();
}

void TCustomDialButton::SetFrequency(int32_t AValue)
{
    if (AValue == FFrequency)
        return;
    FFrequency = AValue < 1 ? 1 : AValue;
    if (FTickStyle == tsAuto)
        RebuildTicks();
    InvalidateFace();
}
