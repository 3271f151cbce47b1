// The tick marks of a dial: records and the ordered list that holds them.
#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

enum TTickLength { tlShort, tlMiddle, tlLong };

// The pixel length a tick of each length is drawn with.
int32_t TickPixels(TTickLength ALength);

struct TDialTick {
    int32_t Value = 0;
    int32_t Length = 0;
    TColor Color = clBtnText;
    bool Changed = false;
};

// Ticks in the order they were added, with no two of the same value. Lookup
// by value is constant time, so building n ticks costs time in proportion
// to n.
class TDialTickList {
public:
    using const_iterator = std::vector<TDialTick>::const_iterator;

    size_t size() const { return FItems.size(); }
    bool empty() const { return FItems.empty(); }
    const TDialTick& operator[](size_t AIndex) const { return FItems[AIndex]; }
    const_iterator begin() const { return FItems.begin(); }
    const_iterator end() const { return FItems.end(); }

    // The tick at AValue, or none.
    TDialTick* Find(int32_t AValue);
    // Appends a tick whose value is not in the list yet.
    TDialTick& Append(const TDialTick& ATick);
    TDialTick& At(size_t AIndex) { return FItems[AIndex]; }
    void Clear();

private:
    std::vector<TDialTick> FItems;
    std::unordered_map<int32_t, size_t> FIndex;
};
