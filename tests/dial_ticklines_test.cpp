// The distinct lines of a tick list, without a canvas: drawing them must
// cover exactly the lines of drawing every tick one by one, each once.
#include "dial/internal/DialTickLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

namespace {

using rotaview::DistinctLines;
using rotaview::TDialArc;
using rotaview::TTickGeometry;
using rotaview::TTickLine;

using TEnds = std::tuple<int32_t, int32_t, int32_t, int32_t>;

TEnds EndsOf(TPoint AInner, TPoint AOuter)
{
    return TEnds{AInner.X, AInner.Y, AOuter.X, AOuter.Y};
}

// The lines of every tick of the list, one by one, as a set of end points.
std::set<TEnds> EveryTickLine(const TDialTickList& AList, const TTickGeometry& AGeometry)
{
    std::set<TEnds> Lines;
    for (const TDialTick& T : AList) {
        const TDialAngle A = AGeometry.Arc.AngleOf(T.Value);
        const int32_t K = AGeometry.Scale;
        Lines.insert(EndsOf(TDialArc::PointAt(A, AGeometry.Center, K * AGeometry.Radius),
                            TDialArc::PointAt(A, AGeometry.Center, K * (AGeometry.Radius + T.Length))));
    }
    return Lines;
}

struct TCase {
    const char* What;
    TTickGeometry Geometry;
    std::function<void(TDialTickList&)> Fill;
};

TEST(DialTickLines, AreTheLinesOfEveryTickEachOnceWithItsOwnEnds)
{
    const TTickGeometry Main{{0, 100, 300, 3300}, {26, 26}, 15, 1};
    const TTickGeometry Large{{0, 200'000, 300, 3300}, {70, 70}, 59, 1};
    const TCase Cases[] = {
        {"the ends and every tenth, by rule", Main, [](TDialTickList& L) {
             L.Append({0, 10, clBtnText, true});
             L.Append({100, 10, clBtnText, true});
             L.SetRule(10, 10, 9);
         }},
        {"records on the same pixels collapse", Main, [](TDialTickList& L) {
             for (int32_t V = 0; V <= 100; ++V)
                 L.Append({V, 6, clBtnText, true});
         }},
        {"a dense rule, walked by angle", Large, [](TDialTickList& L) {
             L.Append({0, 10, clBtnText, true});
             L.Append({200'000, 10, clBtnText, true});
             L.SetRule(1, 1, 199'999);
         }},
        {"a dense rule with changed lengths, and records after it", Large, [](TDialTickList& L) {
             L.Append({0, 10, clBtnText, true});
             L.SetRule(3, 3, 66'666);
             for (int32_t V = 3; V < 200'000; V += 3 * 499)
                 L.SetLength(V, 4);
             for (int32_t V = 100'002; V < 100'100; V += 3) // every tick of an angle or two
                 L.SetLength(V, 4);
             L.Append({7, 4, clBtnText, true});
         }},
        {"a dense rule on an empty arc", TTickGeometry{{0, 100'000, 900, 900}, {40, 40}, 29, 1}, [](TDialTickList& L) {
             L.SetRule(1, 1, 99'999);
             L.SetLength(50'000, 4);
         }},
        {"at twice the density", TTickGeometry{{0, 5000, 300, 3300}, {52, 52}, 15, 2}, [](TDialTickList& L) {
             L.SetRule(0, 1, 5001);
             L.SetLength(2500, 10);
         }},
    };
    for (const TCase& C : Cases) {
        TDialTickList List;
        C.Fill(List);
        const std::vector<TTickLine> Lines = DistinctLines(List, C.Geometry);

        std::set<TEnds> Drawn;
        for (const TTickLine& L : Lines) {
            EXPECT_TRUE(Drawn.insert(EndsOf(L.Inner, L.Outer)).second) << C.What << ": a line given twice";
            // The tick given with the line draws it: its value and length
            // lead to the line's ends. (Where the rule is walked by angle it
            // stands for all the ticks of its angle and length.)
            const TDialAngle A = C.Geometry.Arc.AngleOf(L.Tick.Value);
            const int32_t K = C.Geometry.Scale;
            EXPECT_EQ(L.Inner, TDialArc::PointAt(A, C.Geometry.Center, K * C.Geometry.Radius)) << C.What;
            EXPECT_EQ(L.Outer, TDialArc::PointAt(A, C.Geometry.Center, K * (C.Geometry.Radius + L.Tick.Length)))
                << C.What;
        }
        EXPECT_EQ(Drawn, EveryTickLine(List, C.Geometry)) << C.What;
    }
}

TEST(DialTickLines, CollapseTicksOnTheSamePixelsToTheFirstInListOrder)
{
    const TTickGeometry Geometry{{0, 100'000, 300, 3300}, {26, 26}, 15, 1};
    TDialTickList List;
    List.Append({50'001, 6, clBtnText, true});
    List.Append({50'000, 6, clBtnText, true}); // at the same angle, 1800
    List.Append({50'002, 10, clBtnText, true}); // there too, but longer
    List.Append({100'000, 6, clBtnText, true});
    const std::vector<TTickLine> Lines = DistinctLines(List, Geometry);
    ASSERT_EQ(Lines.size(), 3u);
    EXPECT_EQ(Lines[0].Tick.Value, 50'001);
    EXPECT_EQ(Lines[1].Tick.Value, 50'002);
    EXPECT_EQ(Lines[2].Tick.Value, 100'000);
}

TEST(DialTickLines, CacheGivesNewLinesWhenTheTicksOrTheGeometryChange)
{
    const TTickGeometry Geometry{{0, 100, 300, 3300}, {26, 26}, 15, 1};
    TDialTickList List;
    List.Append({0, 10, clBtnText, true});
    rotaview::TTickLineCache Cache;
    ASSERT_EQ(Cache.LinesFor(List, Geometry).size(), 1u);

    List.SetLength(0, 4);
    ASSERT_EQ(Cache.LinesFor(List, Geometry).size(), 1u);
    EXPECT_EQ(Cache.LinesFor(List, Geometry)[0].Tick.Length, 4);

    List.Append({100, 10, clBtnText, true});
    EXPECT_EQ(Cache.LinesFor(List, Geometry).size(), 2u);

    TTickGeometry Moved = Geometry;
    Moved.Center = TPoint{30, 30};
    EXPECT_EQ(Cache.LinesFor(List, Moved)[0].Inner, TDialArc::PointAt(300, TPoint{30, 30}, 15));

    List.Clear();
    EXPECT_TRUE(Cache.LinesFor(List, Moved).empty());
}

// A short list finds its records by scanning, a long one through an index
// made on the way: every record is found with its own length at every
// size, a value not in the list at none, and a new length reaches the record.
TEST(DialTickList, FindsEachRecordShortOrLong)
{
    TDialTickList List;
    for (int32_t I = 0; I < 40; ++I) {
        List.Append(TDialTick{I * 3, 100 + I});
        for (int32_t J = 0; J <= I; ++J) {
            int32_t Length = -1;
            ASSERT_TRUE(List.LengthOf(J * 3, Length)) << J << " of " << I + 1;
            EXPECT_EQ(Length, 100 + J) << J << " of " << I + 1;
        }
        int32_t Length = -1;
        EXPECT_FALSE(List.LengthOf(I * 3 + 1, Length)) << I + 1;
        EXPECT_EQ(Length, -1);
    }
    List.SetLength(30, 7);
    List.SetLength(117, 8);
    int32_t Length = 0;
    ASSERT_TRUE(List.LengthOf(30, Length));
    EXPECT_EQ(Length, 7);
    ASSERT_TRUE(List.LengthOf(117, Length));
    EXPECT_EQ(Length, 8);
    EXPECT_EQ(List.size(), 40u);

    // Cleared, it starts short again and finds nothing it held before.
    List.Clear();
    EXPECT_FALSE(List.LengthOf(30, Length));
    List.Append(TDialTick{5, 9});
    ASSERT_TRUE(List.LengthOf(5, Length));
    EXPECT_EQ(Length, 9);
}

} // namespace
