/// \file
/// The tick marks of a dial: records and the ordered list that holds them.
#pragma once

#include "dial/Export.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

/// How long a tick is drawn (rotaview::TickPixels gives the pixels).
enum TTickLength {
    tlShort,  ///< 4 pixels.
    tlMiddle, ///< 6 pixels.
    tlLong    ///< 10 pixels.
};

namespace rotaview {

/// The pixel length a tick of each length is drawn with.
ROTAVIEW_DIAL_EXPORT int32_t TickPixels(TTickLength ALength);

} // namespace rotaview

/// One tick mark of a dial.
struct TDialTick {
    int32_t Value = 0;        ///< The value it marks, in Min..Max.
    int32_t Length = 0;       ///< Its length in logical pixels (rotaview::TickPixels).
    TColor Color = clBtnText; ///< Its colour.
    bool Changed = false;     ///< Added or given a new length since the ticks were last drawn.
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
    /// Walks the list in its order; each tick is read as a value, since the
    /// rule's ticks are made as they are read.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag; ///< A forward iterator.
        using value_type = TDialTick;                        ///< A tick.
        using difference_type = std::ptrdiff_t;             ///< A distance in ticks.
        using pointer = void;                                ///< None: ticks are values.
        using reference = TDialTick;                         ///< A tick, by value.

        /// An iterator of no list.
        const_iterator() = default;
        /// The tick here.
        TDialTick operator*() const { return (*FList)[FIndex]; }
        /// On to the next tick.
        const_iterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        /// On to the next tick; returns where it was.
        const_iterator operator++(int)
        {
            const_iterator Old = *this;
            ++FIndex;
            return Old;
        }
        /// Equal when both stand at the same place of the same list.
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class TDialTickList;
        const_iterator(const TDialTickList* AList, size_t AIndex) : FList(AList), FIndex(AIndex) {}
        const TDialTickList* FList = nullptr;
        size_t FIndex = 0;
    };

    /// The number of ticks, the rule's included.
    size_t size() const { return FRecords.size() + FRuleCount; }
    /// Whether the list holds no tick.
    bool empty() const { return size() == 0; }
    /// The tick at AIndex, 0..size() - 1, in list order.
    TDialTick operator[](size_t AIndex) const;
    /// The first tick.
    const_iterator begin() const { return const_iterator(this, 0); }
    /// Past the last tick.
    const_iterator end() const { return const_iterator(this, size()); }

    /// The pixel length of the tick at AValue; false when there is none.
    bool LengthOf(int32_t AValue, int32_t& ALength) const;
    /// Gives the tick at AValue (which must exist) a new length and marks it
    /// changed.
    void SetLength(int32_t AValue, int32_t ALength);
    /// Appends a tick whose value is not in the list yet.
    TDialTick& Append(const TDialTick& ATick);
    /// Removes every tick, the rule's included.
    void Clear();

    /// Places ACount automatic ticks after the records present now: AFirst,
    /// AFirst + AStep, ..., with lengths alternating middle and long. Only
    /// one rule at a time; the values must not be in the list already.
    void SetRule(int32_t AFirst, int32_t AStep, uint32_t ACount);
    /// Whether a rule with at least one tick is set.
    bool HasRule() const { return FRuleCount > 0; }

    // For drawing: the records, the rule, and the rule ticks whose length
    // was changed (by value).

    /// The automatic ticks: First, First + Step, ..., Count of them.
    struct TRule {
        int32_t First = 0;  ///< The first tick's value.
        int32_t Step = 1;   ///< The values between two ticks.
        uint32_t Count = 0; ///< How many ticks; 0 when there is no rule.
    };
    /// The new length of a rule tick.
    struct TChangedLength {
        int32_t Length = 0;   ///< In logical pixels.
        bool Changed = false; ///< Changed since the ticks were last drawn.
    };
    /// For drawing: the ticks added one by one, in the order added.
    const std::vector<TDialTick>& Records() const { return FRecords; }
    /// For drawing: the rule.
    TRule Rule() const { return TRule{FRuleFirst, FRuleStep, FRuleCount}; }
    /// For drawing: the rule ticks whose length was changed, by value.
    const std::map<int32_t, TChangedLength>& RuleLengths() const;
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
    // The place of AValue's record in FRecords; false when it has none.
    bool RecordIndexOf(int32_t AValue, size_t& AIndex) const;

    std::vector<TDialTick> FRecords;
    // The records' places by value, made once the records are too many to
    // scan: most lists hold only the two ends and the rule.
    std::unique_ptr<std::unordered_map<int32_t, size_t>> FIndex;
    size_t FRuleAt = 0;
    int32_t FRuleFirst = 0;
    int32_t FRuleStep = 1;
    uint32_t FRuleCount = 0;
    bool FRuleChanged = false;
    // Made at the first rule tick given a length of its own.
    std::unique_ptr<std::map<int32_t, TChangedLength>> FRuleLengths;
    uint64_t FRevision = 0;
};
