// Tick marks: the lists that building gives, styles, SetTick and rebuilds.
#include "dial/DialButton.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

using TTickPairs = std::vector<std::pair<int32_t, int32_t>>; // value, pixel length

TTickPairs TicksOf(const TDialButton& D)
{
    TTickPairs Result;
    for (const TDialTick& T : D.Ticks())
        Result.emplace_back(T.Value, T.Length);
    return Result;
}

// The list building must give: Min and Max long, then Min + k × Frequency
// below Max, middle at odd k and long at even k.
TTickPairs Expected(int32_t AMin, int32_t AMax, int32_t AFrequency)
{
    TTickPairs Result = {{AMin, 10}};
    if (AMax != AMin)
        Result.emplace_back(AMax, 10);
    int K = 1;
    for (int64_t V = int64_t(AMin) + AFrequency; V < AMax; V += AFrequency, ++K)
        Result.emplace_back(int32_t(V), K % 2 ? 6 : 10);
    return Result;
}

TEST(DialTicks, NewDialHasElevenInOrder)
{
    TDialButton D;
    const TTickPairs Want = {{0, 10}, {100, 10}, {10, 6}, {20, 10}, {30, 6}, {40, 10},
                             {50, 6}, {60, 10}, {70, 6}, {80, 10}, {90, 6}};
    EXPECT_EQ(TicksOf(D), Want);
    for (const TDialTick& T : D.Ticks()) {
        EXPECT_EQ(T.Color, clBtnText);
        EXPECT_TRUE(T.Changed); // nothing has drawn them yet
    }
}

// A subclass whose ticks stand at every quarter of the range, short.
class TQuarterTicks : public TDialButton {
public:
    using TDialButton::TDialButton;

protected:
    void BuildTicks(TTickStyle ATickStyle) override
    {
        if (ATickStyle == tsNone)
            return;
        for (int64_t Quarter = 0; Quarter <= 4; ++Quarter)
            SetTick(int32_t(Min() + (int64_t(Max()) - Min()) * Quarter / 4), tlShort);
    }
};

// The same, rebuilding at the end of its constructor as DialButton.h asks of
// a subclass that overrides BuildTicks.
class TQuarterTicksFromTheStart : public TQuarterTicks {
public:
    explicit TQuarterTicksFromTheStart(QWidget* AOwner = nullptr)
        : TQuarterTicks(AOwner)
    {
        ClearTicks();
        BuildTicks(TickStyle());
    }
};

TEST(DialTicks, ASubclassHasItsOwnTicksFromTheStartOnlyWhenItsConstructorRebuilds)
{
    const TTickPairs Quarters = {{0, 4}, {25, 4}, {50, 4}, {75, 4}, {100, 4}};
    const TQuarterTicksFromTheStart Rebuilt;
    EXPECT_EQ(TicksOf(Rebuilt), Quarters);

    // The dial's constructor reaches the base version only...
    TQuarterTicks Plain;
    EXPECT_EQ(TicksOf(Plain), Expected(0, 100, 10));
    // ...and the first rebuild the override.
    Plain.SetFrequency(20);
    EXPECT_EQ(TicksOf(Plain), Quarters);
}

TEST(DialTicks, BuildingFollowsRangeAndFrequency)
{
    struct {
        int32_t Min, Max, Frequency;
        size_t Count;
    } const Cases[] = {
        {-30, 1000, 100, 12},
        {-30, 1000, 10, 104},
        {-30, 100, 10, 14},
        {-30, 100, 100, 3},
        {0, 100, 100, 2},  // a tick falling on Max is not made twice
        {0, 100, 500, 2},
        {7, 7, 10, 1},     // Min = Max: one long tick
        {0, 10, 1, 11},
    };
    for (const auto& C : Cases) {
        TDialButton D;
        D.SetFrequency(C.Frequency);
        D.SetParams(C.Min, C.Min, C.Max);
        EXPECT_EQ(D.Ticks().size(), C.Count) << C.Min << ".." << C.Max << " every " << C.Frequency;
        EXPECT_EQ(TicksOf(D), Expected(C.Min, C.Max, C.Frequency)) << C.Min << ".." << C.Max;
    }
}

TEST(DialTicks, TheWindowsTwelveTicks)
{
    TDialButton D;
    D.SetFrequency(100);
    D.SetMax(1000);
    D.SetMin(-30);
    const TTickPairs Want = {{-30, 10}, {1000, 10}, {70, 6}, {170, 10}, {270, 6}, {370, 10},
                             {470, 6}, {570, 10}, {670, 6}, {770, 10}, {870, 6}, {970, 10}};
    EXPECT_EQ(TicksOf(D), Want);
}

TEST(DialTicks, FrequencyBelowOneBecomesOne)
{
    for (int32_t F : {0, -1, INT32_MIN}) {
        TDialButton D;
        D.SetFrequency(F);
        EXPECT_EQ(D.Frequency(), 1);
        EXPECT_EQ(D.Ticks().size(), 101u);
    }
}

TEST(DialTicks, StylesRebuildTheList)
{
    TDialButton D;
    D.SetTickStyle(tsNone);
    EXPECT_TRUE(D.Ticks().empty());
    EXPECT_TRUE(D.BitmapInvalid());
    D.SetTickStyle(tsManual);
    EXPECT_EQ(TicksOf(D), (TTickPairs{{0, 10}, {100, 10}}));
    D.SetTickStyle(tsAuto);
    EXPECT_EQ(TicksOf(D), Expected(0, 100, 10));
}

TEST(DialTicks, SetTickChangesALengthOrAppends)
{
    TDialButton D;
    D.SetTick(50, tlShort);
    EXPECT_EQ(D.Ticks().size(), 11u);
    EXPECT_EQ(D.Ticks()[6].Value, 50);
    EXPECT_EQ(D.Ticks()[6].Length, 4);
    D.SetTick(50, tlShort);
    EXPECT_EQ(D.Ticks()[6].Length, 4);
    D.SetTick(55, tlShort);
    ASSERT_EQ(D.Ticks().size(), 12u);
    EXPECT_EQ(D.Ticks()[11].Value, 55);
    EXPECT_EQ(D.Ticks()[11].Length, 4);
    EXPECT_TRUE(D.Ticks()[11].Changed);
}

TEST(DialTicks, SetTickOutsideTheRangeRaises)
{
    for (int32_t V : {101, -1, INT32_MIN, INT32_MAX}) {
        TDialButton D;
        try {
            D.SetTick(V, tlLong);
            ADD_FAILURE() << V << ": no error";
        } catch (const EInvalidOperation& E) {
            EXPECT_STREQ(E.what(), "Value must be between 0 and 100");
        }
        EXPECT_EQ(TicksOf(D), Expected(0, 100, 10));
    }
}

TEST(DialTicks, ManualTicksLastUntilTheRangeOrStyleChanges)
{
    TDialButton D;
    D.SetTickStyle(tsManual);
    D.SetTick(25, tlShort);
    D.SetTick(75, tlMiddle);
    D.SetFrequency(20);
    EXPECT_EQ(TicksOf(D), (TTickPairs{{0, 10}, {100, 10}, {25, 4}, {75, 6}}));
    EXPECT_TRUE(D.BitmapInvalid());
    D.SetMax(50);
    EXPECT_EQ(TicksOf(D), (TTickPairs{{0, 10}, {50, 10}}));
}

TEST(DialTicks, NoStyleKeepsAddedTicksUntilTheNextRebuild)
{
    TDialButton D;
    D.SetTickStyle(tsNone);
    D.SetTick(30, tlLong);
    EXPECT_EQ(TicksOf(D), (TTickPairs{{30, 10}}));
    D.SetMax(90);
    EXPECT_TRUE(D.Ticks().empty());
}

TEST(DialTicks, LoopStopsBeforeTheTopOfTheRange)
{
    TDialButton D;
    D.SetParams(INT32_MAX, INT32_MAX - 25, INT32_MAX);
    D.SetFrequency(10);
    EXPECT_EQ(TicksOf(D), Expected(INT32_MAX - 25, INT32_MAX, 10));
    D.SetFrequency(INT32_MAX);
    EXPECT_EQ(TicksOf(D), (TTickPairs{{INT32_MAX - 25, 10}, {INT32_MAX, 10}}));
}

TEST(DialTicks, ManyTicksBuildInLinearTime)
{
    // With a linear search this would take hours; with the index it is quick.
    TDialButton D;
    D.SetMax(10'000'000);
    ASSERT_EQ(D.Ticks().size(), 1'000'001u);
    EXPECT_EQ(D.Ticks()[2].Value, 10);
    EXPECT_EQ(D.Ticks()[D.Ticks().size() - 1].Value, 9'999'990);
    D.SetTick(5'000'000, tlShort);
    EXPECT_EQ(D.Ticks().size(), 1'000'001u);
}

} // namespace
