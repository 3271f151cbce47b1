// The tick list: its records, the rule of the automatic ticks, and the
// lengths of ticks by kind.
#include "dial/DialTicks.h"

int32_t rotaview::TickPixels(TTickLength ALength)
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
    return rotaview::TickPixels(AIndex % 2 == 0 ? tlMiddle : tlLong);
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
