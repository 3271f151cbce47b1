// The tick list: its records, the rule of the automatic ticks, and the
// lengths of ticks by kind.
#include "dial/DialTicks.h"

namespace {

// Below this many records a scan finds a value as fast as an index would.
constexpr size_t IndexedFrom = 16;

} // namespace

// Lengths are in unscaled pixels; TickEnd multiplies them by the paint scale together with the
// radius.
int32_t rotaview::TickPixels(TTickLength ALength)
{
    switch (ALength) {
    case tlShort: return 4;
    case tlMiddle: return 6;
    case tlLong: return 10;
    }
    return 10;
}

// The rule's ticks sit between the records that were there when SetRule ran and those appended
// later. With FRuleAt 2 and FRuleCount 9, indices 0 and 1 are records, 2 to 10 are rule ticks, and
// 11 is FRecords[2].
TDialTick TDialTickList::operator[](size_t AIndex) const
{
    if (AIndex < FRuleAt)
        return FRecords[AIndex];
    if (AIndex - FRuleAt < FRuleCount)
        return RuleTick(AIndex - FRuleAt);
    return FRecords[AIndex - FRuleCount];
}

// Alternates from the middle length at index 0, just as BuildTicks does when it sets the ticks one
// by one.
int32_t TDialTickList::RuleDefaultLength(uint64_t AIndex)
{
    return rotaview::TickPixels(AIndex % 2 == 0 ? tlMiddle : tlLong);
}

const std::map<int32_t, TDialTickList::TChangedLength>& TDialTickList::RuleLengths() const
{
    static const std::map<int32_t, TChangedLength> None;
    return FRuleLengths ? *FRuleLengths : None;
}

TDialTick TDialTickList::RuleTick(uint64_t AIndex) const
{
    // Multiplied in 64 bits, since index times step may pass the 32-bit range before FRuleFirst is
    // added.
    const int32_t Value = int32_t(int64_t(FRuleFirst) + int64_t(AIndex) * FRuleStep);
    const auto& Lengths = RuleLengths();
    const auto Changed = Lengths.find(Value);
    if (Changed != Lengths.end())
        return TDialTick{Value, Changed->second.Length, clBtnText, Changed->second.Changed};
    return TDialTick{Value, RuleDefaultLength(AIndex), clBtnText, FRuleChanged};
}

bool TDialTickList::RuleIndexOf(int32_t AValue, uint64_t& AIndex) const
{
    if (FRuleCount == 0 || AValue < FRuleFirst)
        return false;
    // With first 10, step 5 and count 4, value 20 gives offset 10 and index 2, while 30 gives
    // index 4, past the last tick.
    const int64_t Offset = int64_t(AValue) - FRuleFirst;
    if (Offset % FRuleStep != 0 || Offset / FRuleStep >= int64_t(FRuleCount))
        return false;
    AIndex = uint64_t(Offset / FRuleStep);
    return true;
}

bool TDialTickList::RecordIndexOf(int32_t AValue, size_t& AIndex) const
{
    if (FIndex) {
        const auto Found = FIndex->find(AValue);
        if (Found == FIndex->end())
            return false;
        AIndex = Found->second;
        return true;
    }
    for (size_t I = 0; I < FRecords.size(); ++I)
        if (FRecords[I].Value == AValue) {
            AIndex = I;
            return true;
        }
    return false;
}

// Records are asked first, so a record hides a rule tick of the same value. ALength stays
// untouched when neither has the value.
bool TDialTickList::LengthOf(int32_t AValue, int32_t& ALength) const
{
    size_t At = 0;
    if (RecordIndexOf(AValue, At)) {
        ALength = FRecords[At].Length;
        return true;
    }
    uint64_t Index = 0;
    if (!RuleIndexOf(AValue, Index))
        return false;
    ALength = RuleTick(Index).Length;
    return true;
}

// AValue must already be in the list: a value without a record is entered as a rule tick's length
// unchecked, so callers ask LengthOf first.
void TDialTickList::SetLength(int32_t AValue, int32_t ALength)
{
    size_t At = 0;
    if (RecordIndexOf(AValue, At)) {
        TDialTick& Record = FRecords[At];
        Record.Length = ALength;
        Record.Changed = true;
        ++FRevision;
        return;
    }
    if (!FRuleLengths)
        FRuleLengths = std::make_unique<std::map<int32_t, TChangedLength>>();
    (*FRuleLengths)[AValue] = TChangedLength{ALength, true};
    // The revision is part of TTickLineCache's key; without this step the old lines would be drawn
    // again.
    ++FRevision;
}

// The reference holds only until the records next change, as a further append may move them.
TDialTick& TDialTickList::Append(const TDialTick& ATick)
{
    if (!FIndex && FRecords.size() + 1 >= IndexedFrom) {
        // The first record of a value is the one found, as a scan finds it.
        auto Index = std::make_unique<std::unordered_map<int32_t, size_t>>();
        for (size_t I = 0; I < FRecords.size(); ++I)
            Index->emplace(FRecords[I].Value, I);
        FIndex = std::move(Index);
    }
    // Runs before push_back, while the size is still the new record's position.
    if (FIndex)
        FIndex->emplace(ATick.Value, FRecords.size());
    FRecords.push_back(ATick);
    ++FRevision;
    return FRecords.back();
}

void TDialTickList::SetRule(int32_t AFirst, int32_t AStep, uint32_t ACount)
{
    FRuleAt = FRecords.size();
    FRuleFirst = AFirst;
    // A step of at least 1 keeps RuleIndexOf from dividing by zero.
    FRuleStep = AStep < 1 ? 1 : AStep;
    FRuleCount = ACount;
    FRuleChanged = true;
    FRuleLengths.reset();
    ++FRevision;
}

// Leaves the revision alone: only flags change, so the cached lines stay valid.
void TDialTickList::MarkDrawn()
{
    for (TDialTick& Record : FRecords)
        Record.Changed = false;
    if (FRuleLengths)
        for (auto& Changed : *FRuleLengths)
            Changed.second.Changed = false;
    FRuleChanged = false;
}

void TDialTickList::Clear()
{
    FRecords.clear();
    FIndex.reset();
    FRuleAt = 0;
    // A count of zero is enough to switch the rule off; its first value and step are not read
    // then.
    FRuleCount = 0;
    FRuleChanged = false;
    FRuleLengths.reset();
    ++FRevision;
}
