// The dial's ticks (DialTickMarks.h): building them from the range and the
// tick style, adding ticks one by one, and the properties that rebuild them.
#include "dial/internal/DialTickMarks.h"

#include "dial/internal/DialButtonPrivate.h"

void TCustomDialButton::BuildTicks(TTickStyle ATickStyle)
{
    const rotaview::TDialValue& V = d->Value();
    rotaview::TDialTickMarks& Marks = d->TickMarks();
    if (ATickStyle != tsNone) {
        SetTick(V.FMin, tlLong);
        SetTick(V.FMax, tlLong);
    }
    if (ATickStyle != tsAuto)
        return;
    // Counted in 64 bits, so a range that ends near the 32-bit limit stops
    // at its last value below Max instead of wrapping around.
    const int64_t First = int64_t(V.FMin) + Marks.FFrequency;
    if (First >= V.FMax)
        return;
    const uint32_t Count = uint32_t((int64_t(V.FMax) - 1 - First) / Marks.FFrequency + 1);
    // The usual case, a fresh list that holds only the ends: the automatic
    // ticks become a rule, whatever their number. Anything else is built
    // tick by tick, as SetTick would find it.
    bool OnlyEnds = !Marks.FTicks.HasRule();
    for (const TDialTick& Record : Marks.FTicks.Records())
        OnlyEnds = OnlyEnds && (Record.Value == V.FMin || Record.Value == V.FMax);
    if (OnlyEnds) {
        Marks.FTicks.SetRule(int32_t(First), Marks.FFrequency, Count);
        return;
    }
    TTickLength Length = tlMiddle;
    for (int64_t At = First; At < V.FMax; At += Marks.FFrequency) {
        SetTick(int32_t(At), Length);
        Length = Length == tlMiddle ? tlLong : tlMiddle;
    }
}

void TCustomDialButton::SetTick(int32_t Value, TTickLength Length)
{
    const rotaview::TDialValue& V = d->Value();
    TDialTickList& List = d->TickMarks().FTicks;
    if (Value < V.FMin || Value > V.FMax)
        throw EInvalidOperation(rotaview::Format(SOutOfRange, int(V.FMin), int(V.FMax)));
    const int32_t Pixels = rotaview::TickPixels(Length);

    int32_t Present = 0;
    if (List.LengthOf(Value, Present)) {
        if (Present == Pixels)
            return;
        List.SetLength(Value, Pixels);
        // The cached face holds the old length; without themes it would be
        // reused as it is, so it must be redrawn too.
        d->Painter().InvalidateFace();
        return;
    }

    TDialTick& Added = List.Append(TDialTick{Value, Pixels, clBtnText, true});
    // Before the first paint there is no face bitmap to draw into; the first
    // paint draws every tick anyway.
    if (HandleAllocated() && d->Painter().FBitmap) {
        PaintTick(d->Painter().FBitmap->Canvas(), Added);
        PaintTick(Canvas(), Added);
    }
}

void TCustomDialButton::ClearTicks()
{
    d->TickMarks().FTicks.Clear();
}

void rotaview::TCustomDialButtonPrivate::RebuildTicks()
{
    FDial->ClearTicks();
    FDial->BuildTicks(FTickMarks.FTickStyle);
}

const TDialTickList& TCustomDialButton::Ticks() const { return d->TickMarks().FTicks; }
TTickStyle TCustomDialButton::TickStyle() const { return d->TickMarks().FTickStyle; }

void TCustomDialButton::SetTickStyle(TTickStyle AValue)
{
    if (AValue == d->TickMarks().FTickStyle)
        return;
    d->TickMarks().FTickStyle = AValue;
    d->RebuildTicks();
    d->Painter().InvalidateFace();
}

int32_t TCustomDialButton::Frequency() const { return d->TickMarks().FFrequency; }

void TCustomDialButton::SetFrequency(int32_t AValue)
{
    if (AValue == d->TickMarks().FFrequency)
        return;
    d->TickMarks().FFrequency = AValue < 1 ? 1 : AValue;
    if (d->TickMarks().FTickStyle == tsAuto)
        d->RebuildTicks();
    d->Painter().InvalidateFace();
}

rotaview::TKeptTicks rotaview::TKeptTicks::Of(const TDialTickMarks& AMarks, int32_t AMin, int32_t AMax)
{
    TKeptTicks Kept{AMarks.FTicks.Records(), {}, AMin, AMax, AMarks.FFrequency};
    for (const auto& [Value, Changed] : AMarks.FTicks.RuleLengths())
        Kept.RuleLengths.emplace_back(Value, Changed.Length);
    return Kept;
}

bool rotaview::TKeptTicks::Fit(TTickStyle AStyle, const TDialTickMarks& AMarks, int32_t AMin, int32_t AMax) const
{
    return AMin == Min && AMax == Max && (AStyle != tsAuto || AMarks.FFrequency == Frequency);
}

void rotaview::TKeptTicks::PutBack(TDialTickList& AList) const
{
    int32_t Present = 0;
    for (const TDialTick& Record : Records) {
        if (!AList.LengthOf(Record.Value, Present))
            AList.Append(TDialTick{Record.Value, Record.Length, Record.Color, true});
        else if (Present != Record.Length)
            AList.SetLength(Record.Value, Record.Length);
    }
    for (const auto& [Value, Length] : RuleLengths)
        if (AList.LengthOf(Value, Present) && Present != Length)
            AList.SetLength(Value, Length);
}
