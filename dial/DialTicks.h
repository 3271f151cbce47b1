/// \file
/// The tick marks of a dial: records and the ordered list that holds them.
#pragma once

#include "dial/Export.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

enum TTickLength { tlShort, tlMiddle, tlLong };

namespace rotaview {

/// The pixel length a tick of each length is drawn with.
ROTAVIEW_DIAL_EXPORT int32_t TickPixels(TTickLength ALength);

} // namespace rotaview

struct TDialTick {
    int32_t Value = 0;
    int32_t Length = 0;
    TColor Color = clBtnText;
    bool Changed = false;
};

/// Ticks in the order they were added, with no two of the same value.
///
/// The automatic ticks of a range are kept as a rule (first value, step,
/// count) rather than one record each, so a range of any width and a step of
/// one cost no memory; a tick of the rule whose length was changed is kept
/// aside. Ticks added one by one are records, found by value in constant
/// time. The list reads as one sequence: the records added before the rule,
/// the rule's ticks in ascending order, then the records added after it.
class ROTAVIEW_DIAL_EXPORT TDialTickList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TDialTick;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TDialTick;

        const_iterator() = default;
        TDialTick operator*() const { return (*FList)[FIndex]; }
        const_iterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator Old = *this;
            ++FIndex;
            return Old;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class TDialTickList;
        const_iterator(const TDialTickList* AList, size_t AIndex) : FList(AList), FIndex(AIndex) {}
        const TDialTickList* FList = nullptr;
        size_t FIndex = 0;
    };

    size_t size() const { return FRecords.size() + FRuleCount; }
    bool empty() const { return size() == 0; }
    TDialTick operator[](size_t AIndex) const;
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    /// The pixel length of the tick at AValue; false when there is none.
    bool LengthOf(int32_t AValue, int32_t& ALength) const;
    /// Gives the tick at AValue (which must exist) a new length and marks it
    /// changed.
    void SetLength(int32_t AValue, int32_t ALength);
    /// Appends a tick whose value is not in the list yet.
    TDialTick& Append(const TDialTick& ATick);
    void Clear();

    /// Places ACount automatic ticks after the records present now: AFirst,
    /// AFirst + AStep, ..., with lengths alternating middle and long. Only
    /// one rule at a time; the values must not be in the list already.
    void SetRule(int32_t AFirst, int32_t AStep, uint32_t ACount);
    bool HasRule() const { return FRuleCount > 0; }

    /// For drawing: the records, the rule, and the rule ticks whose length
    /// was changed (by value).
    struct TRule {
        int32_t First = 0;
        int32_t Step = 1;
        uint32_t Count = 0;
    };
    struct TChangedLength {
        int32_t Length = 0;
        bool Changed = false;
    };
    const std::vector<TDialTick>& Records() const { return FRecords; }
    TRule Rule() const { return TRule{FRuleFirst, FRuleStep, FRuleCount}; }
    const std::map<int32_t, TChangedLength>& RuleLengths() const { return FRuleLengths; }
    /// The length a rule tick has unless it was changed: middle at even
    /// indices, long at odd ones.
    static int32_t RuleDefaultLength(uint64_t AIndex);
    /// Every tick has been drawn: none counts as changed any more.
    void MarkDrawn();
    /// Grows with every change of a tick's value or length (Append,
    /// SetLength, SetRule, Clear), never with MarkDrawn: what is computed from
    /// the ticks' places stays good while it stays the same.
    uint64_t Revision() const { return FRevision; }

private:
    bool RuleIndexOf(int32_t AValue, uint64_t& AIndex) const;
    TDialTick RuleTick(uint64_t AIndex) const;

    std::vector<TDialTick> FRecords;
    std::unordered_map<int32_t, size_t> FIndex;
    size_t FRuleAt = 0;
    int32_t FRuleFirst = 0;
    int32_t FRuleStep = 1;
    uint32_t FRuleCount = 0;
    bool FRuleChanged = false;
    std::map<int32_t, TChangedLength> FRuleLengths;
    uint64_t FRevision = 0;
};
