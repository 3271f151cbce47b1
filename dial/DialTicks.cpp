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

TDialTick TDialTickList::operator[](size_t AIndex) const
{
    if (AIndex < FRuleAt)
        return FRecords[AIndex];
    if (AIndex - FRuleAt < FRuleCount)
        return RuleTick(AIndex - FRuleAt);
    return FRecords[AIndex - FRuleCount];
}

int32_t TDialTickList::RuleDefaultLength(uint64_t AIndex)
{
    return TickPixels(AIndex % 2 == 0 ? tlMiddle : tlLong);
}

TDialTick TDialTickList::RuleTick(uint64_t AIndex) const
{
    const int32_t Value = int32_t(int64_t(FRuleFirst) + int64_t(AIndex) * FRuleStep);
    const auto Changed = FRuleLengths.find(Value);
    if (Changed != FRuleLengths.end())
        return TDialTick{Value, Changed->second.Length, clBtnText, Changed->second.Changed};
    return TDialTick{Value, RuleDefaultLength(AIndex), clBtnText, FRuleChanged};
}

bool TDialTickList::RuleIndexOf(int32_t AValue, uint64_t& AIndex) const
{
    if (FRuleCount == 0 || AValue < FRuleFirst)
        return false;
    const int64_t Offset = int64_t(AValue) - FRuleFirst;
    if (Offset % FRuleStep != 0 || Offset / FRuleStep >= int64_t(FRuleCount))
        return false;
    AIndex = uint64_t(Offset / FRuleStep);
    return true;
}

bool TDialTickList::LengthOf(int32_t AValue, int32_t& ALength) const
{
    const auto Found = FIndex.find(AValue);
    if (Found != FIndex.end()) {
        ALength = FRecords[Found->second].Length;
        return true;
    }
    uint64_t Index = 0;
    if (!RuleIndexOf(AValue, Index))
        return false;
    ALength = RuleTick(Index).Length;
    return true;
}

void TDialTickList::SetLength(int32_t AValue, int32_t ALength)
{
    const auto Found = FIndex.find(AValue);
    if (Found != FIndex.end()) {
        TDialTick& Record = FRecords[Found->second];
        Record.Length = ALength;
        Record.Changed = true;
        ++FRevision;
        return;
    }
    FRuleLengths[AValue] = TChangedLength{ALength, true};
    ++FRevision;
}

TDialTick& TDialTickList::Append(const TDialTick& ATick)
{
    FIndex.emplace(ATick.Value, FRecords.size());
    FRecords.push_back(ATick);
    ++FRevision;
    return FRecords.back();
}

void TDialTickList::SetRule(int32_t AFirst, int32_t AStep, uint32_t ACount)
{
    FRuleAt = FRecords.size();
    FRuleFirst = AFirst;
    FRuleStep = AStep < 1 ? 1 : AStep;
    FRuleCount = ACount;
    FRuleChanged = true;
    FRuleLengths.clear();
    ++FRevision;
}

void TDialTickList::MarkDrawn()
{
    for (TDialTick& Record : FRecords)
        Record.Changed = false;
    for (auto& Changed : FRuleLengths)
        Changed.second.Changed = false;
    FRuleChanged = false;
}

void TDialTickList::Clear()
{
    FRecords.clear();
    FIndex.clear();
    FRuleAt = 0;
    FRuleCount = 0;
    FRuleChanged = false;
    FRuleLengths.clear();
    ++FRevision;
}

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
        throw EInvalidOperation(Format(SOutOfRange, int(FMin), int(FMax)));
    const int32_t Pixels = TickPixels(Length);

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
