// The dial's ticks: building them from the range and the tick style, adding
// ticks one by one, and the properties that rebuild them.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"

void TCustomDialButton::BuildTicks(TTickStyle ATickStyle)
{
    if (ATickStyle != tsNone) {
        SetTick(d->FMin, tlLong);
        SetTick(d->FMax, tlLong);
    }
    if (ATickStyle != tsAuto)
        return;
    // Counted in 64 bits, so a range that ends near the 32-bit limit stops
    // at its last value below Max instead of wrapping around.
    const int64_t First = int64_t(d->FMin) + d->FFrequency;
    if (First >= d->FMax)
        return;
    const uint32_t Count = uint32_t((int64_t(d->FMax) - 1 - First) / d->FFrequency + 1);
    // The usual case, a fresh list that holds only the ends: the automatic
    // ticks become a rule, whatever their number. Anything else is built
    // tick by tick, as SetTick would find it.
    bool OnlyEnds = !d->FTicks.HasRule();
    for (const TDialTick& Record : d->FTicks.Records())
        OnlyEnds = OnlyEnds && (Record.Value == d->FMin || Record.Value == d->FMax);
    if (OnlyEnds) {
        d->FTicks.SetRule(int32_t(First), d->FFrequency, Count);
        return;
    }
    TTickLength Length = tlMiddle;
    for (int64_t V = First; V < d->FMax; V += d->FFrequency) {
        SetTick(int32_t(V), Length);
        Length = Length == tlMiddle ? tlLong : tlMiddle;
    }
}

void TCustomDialButton::SetTick(int32_t Value, TTickLength Length)
{
    if (Value < d->FMin || Value > d->FMax)
        throw EInvalidOperation(rotaview::Format(SOutOfRange, int(d->FMin), int(d->FMax)));
    const int32_t Pixels = rotaview::TickPixels(Length);

    int32_t Present = 0;
    if (d->FTicks.LengthOf(Value, Present)) {
        if (Present == Pixels)
            return;
        d->FTicks.SetLength(Value, Pixels);
        // The cached face holds the old length; without themes it would be
        // reused as it is, so it must be redrawn too.
        d->InvalidateFace();
        return;
    }

    TDialTick& Added = d->FTicks.Append(TDialTick{Value, Pixels, clBtnText, true});
    // Before the first paint there is no face bitmap to draw into; the first
    // paint draws every tick anyway.
    if (HandleAllocated() && d->FBitmap) {
        PaintTick(d->FBitmap->Canvas(), Added);
        PaintTick(Canvas(), Added);
    }
}

void TCustomDialButton::ClearTicks()
{
    d->FTicks.Clear();
}

void rotaview::TCustomDialButtonPrivate::RebuildTicks()
{
    FDial->ClearTicks();
    FDial->BuildTicks(FTickStyle);
}

void TCustomDialButton::SetTickStyle(TTickStyle AValue)
{
    if (AValue == d->FTickStyle)
        return;
    d->FTickStyle = AValue;
    d->RebuildTicks();
    d->InvalidateFace();
}

void TCustomDialButton::SetFrequency(int32_t AValue)
{
    if (AValue == d->FFrequency)
        return;
    d->FFrequency = AValue < 1 ? 1 : AValue;
    if (d->FTickStyle == tsAuto)
        d->RebuildTicks();
    d->InvalidateFace();
}
