// The tick marks as lines: the distinct lines of the tick list, and drawing
// them into the face bitmap.
//
// Every tick has the same colour, so ticks whose ends fall on the same
// pixels draw the same line: each distinct line is drawn once. Where the
// automatic ticks are denser than the arc has angles, they are walked by
// angle instead of one by one, so the lines of ten million ticks cost no more
// than those of a few thousand; and the lines are kept until the ticks or
// their geometry change, so a face redrawn for a new colour draws them
// without computing them again. The pixels are those of drawing every tick.
#include "dial/DialButton.h"
#include "dial/internal/DialArc.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialScaledDrawing.h"
#include "dial/internal/DialTickLines.h"

#include <algorithm>
#include <map>
#include <vector>

using rotaview::TDialArc;
using rotaview::TTickGeometry;
using rotaview::TTickLine;

namespace {

// The end of a tick ALength pixels long at AnAngle; its inner end for 0.
TPoint TickEnd(const TTickGeometry& AGeometry, TDialAngle AnAngle, int32_t ALength)
{
    return TDialArc::KeptPointAt(AnAngle, AGeometry.Center, AGeometry.Scale * (AGeometry.Radius + ALength));
}

// The lines already taken, by their end points. A direct-mapped table; a
// collision only lets a line be taken twice, which changes no pixel.
class TLineSet {
public:
    explicit TLineSet(size_t AExpected)
    {
        size_t Size = 64;
        while (Size < 2 * AExpected && Size < 8192)
            Size *= 2;
        FSlots.resize(Size);
    }

    // True the first time a line from AFrom to ATo comes along.
    bool Claim(TPoint AFrom, TPoint ATo)
    {
        const uint64_t From = (uint64_t(uint32_t(AFrom.X)) << 32) | uint32_t(AFrom.Y);
        const uint64_t To = (uint64_t(uint32_t(ATo.X)) << 32) | uint32_t(ATo.Y);
        uint64_t Hash = (From * 0x9E3779B97F4A7C15ull) ^ (To * 0xC2B2AE3D27D4EB4Full);
        Hash ^= Hash >> 29;
        TSlot& Slot = FSlots[Hash & (FSlots.size() - 1)];
        if (Slot.Used && Slot.From == From && Slot.To == To)
            return false;
        Slot = TSlot{From, To, true};
        return true;
    }

private:
    struct TSlot {
        uint64_t From = 0;
        uint64_t To = 0;
        bool Used = false;
    };
    std::vector<TSlot> FSlots;
};

// Gathers the distinct lines of ticks given one after another.
class TLineCollector {
public:
    TLineCollector(const TTickGeometry& AGeometry, size_t AExpected)
        : FGeometry(AGeometry)
        , FTaken(AExpected)
        , FInner(TickEnd(AGeometry, 0, 0))
    {
    }

    void Add(const TDialTick& ATick) { Add(ATick, FGeometry.Arc.AngleOf(ATick.Value)); }

    // ATick, known to stand at AnAngle.
    void Add(const TDialTick& ATick, TDialAngle AnAngle)
    {
        // The inner end depends on the angle alone, and ticks come by angle:
        // the last one is kept.
        if (AnAngle != FInnerAngle) {
            FInnerAngle = AnAngle;
            FInner = TickEnd(FGeometry, AnAngle, 0);
        }
        const TPoint Outer = TickEnd(FGeometry, AnAngle, ATick.Length);
        // Most ticks of a dense rule repeat the line just taken.
        if (!FLines.empty() && FLines.back().Inner == FInner && FLines.back().Outer == Outer)
            return;
        if (FTaken.Claim(FInner, Outer))
            FLines.push_back(TTickLine{ATick, FInner, Outer});
    }

    std::vector<TTickLine> Take() { return std::move(FLines); }

private:
    const TTickGeometry& FGeometry;
    TLineSet FTaken;
    TDialAngle FInnerAngle = 0;
    TPoint FInner;
    std::vector<TTickLine> FLines;
};

int64_t CeilDiv(int64_t A, int64_t B)
{
    return A >= 0 ? (A + B - 1) / B : -((-A) / B);
}

int64_t FloorDiv(int64_t A, int64_t B)
{
    return A >= 0 ? A / B : -((-A + B - 1) / B);
}

// The rule's ticks as the list holds them: by value, with the changed
// lengths.
class TRuleTicks {
public:
    explicit TRuleTicks(const TDialTickList& AList)
        : FRule(AList.Rule())
        , FChanged(AList.RuleLengths())
    {
    }

    const TDialTickList::TRule& Rule() const { return FRule; }
    int32_t ValueAt(int64_t AIndex) const { return int32_t(int64_t(FRule.First) + AIndex * FRule.Step); }
    int64_t IndexOf(int32_t AValue) const { return (int64_t(AValue) - FRule.First) / FRule.Step; }
    const std::map<int32_t, TDialTickList::TChangedLength>& Changed() const { return FChanged; }

    // Tick AIndex with its length, changed or not.
    TDialTick At(int64_t AIndex) const
    {
        const int32_t Value = ValueAt(AIndex);
        const auto Found = FChanged.find(Value);
        return TDialTick{Value, Found != FChanged.end() ? Found->second.Length : TDialTickList::RuleDefaultLength(AIndex),
                         clBtnText, false};
    }

private:
    TDialTickList::TRule FRule;
    const std::map<int32_t, TDialTickList::TChangedLength>& FChanged;
};

// Position p lies at angle offset D exactly when
// D × Span <= Arc × (p − Min) < (D + 1) × Span; rule tick K stands at
// p − Min = Offset + K × Step. The indices of the rule ticks at offset D,
// in AFirst..ALast (empty when AFirst > ALast).
void RuleIndicesAt(const TRuleTicks& ARule, const TDialArc& AArc, int64_t D, int64_t& AFirst, int64_t& ALast)
{
    const int64_t Arc = int64_t(AArc.MaxAngle) - AArc.MinAngle;
    AFirst = 0;
    ALast = int64_t(ARule.Rule().Count) - 1;
    if (Arc == 0)
        return;
    const int64_t Span = int64_t(AArc.Max) - AArc.Min;
    const int64_t Offset = int64_t(ARule.Rule().First) - AArc.Min;
    const int64_t Low = CeilDiv(D * Span, Arc);
    const int64_t High = CeilDiv((D + 1) * Span, Arc) - 1;
    AFirst = std::max<int64_t>(AFirst, CeilDiv(Low - Offset, ARule.Rule().Step));
    ALast = std::min<int64_t>(ALast, FloorDiv(High - Offset, ARule.Rule().Step));
}

// The rule ticks at one angle: those whose length was changed draw their own
// line; the others draw the default line of their index's parity, if any of
// that parity is left.
void AddRuleAngle(TLineCollector& ALines, const TRuleTicks& ARule, TDialAngle AnAngle, int64_t AFirst, int64_t ALast)
{
    int64_t ChangedEven = 0;
    int64_t ChangedOdd = 0;
    const auto& Changed = ARule.Changed();
    for (auto It = Changed.lower_bound(ARule.ValueAt(AFirst)); It != Changed.end() && It->first <= ARule.ValueAt(ALast); ++It) {
        (ARule.IndexOf(It->first) % 2 == 0 ? ChangedEven : ChangedOdd) += 1;
        ALines.Add(TDialTick{It->first, It->second.Length, clBtnText, false}, AnAngle);
    }
    const int64_t FirstEven = AFirst + (AFirst % 2);
    const int64_t FirstOdd = AFirst + 1 - (AFirst % 2);
    const int64_t Evens = FirstEven > ALast ? 0 : (ALast - FirstEven) / 2 + 1;
    const int64_t Odds = FirstOdd > ALast ? 0 : (ALast - FirstOdd) / 2 + 1;
    if (Evens > ChangedEven)
        ALines.Add(TDialTick{ARule.ValueAt(FirstEven), TDialTickList::RuleDefaultLength(0), clBtnText, false}, AnAngle);
    if (Odds > ChangedOdd)
        ALines.Add(TDialTick{ARule.ValueAt(FirstOdd), TDialTickList::RuleDefaultLength(1), clBtnText, false}, AnAngle);
}

void AddRule(TLineCollector& ALines, const TDialTickList& AList, const TDialArc& AArc)
{
    const TRuleTicks Rule(AList);
    const int64_t Arc = int64_t(AArc.MaxAngle) - AArc.MinAngle;
    if (int64_t(Rule.Rule().Count) <= Arc + 1) {
        for (int64_t K = 0; K < int64_t(Rule.Rule().Count); ++K)
            ALines.Add(Rule.At(K));
        return;
    }
    for (int64_t D = 0; D <= Arc; ++D) {
        int64_t First = 0;
        int64_t Last = 0;
        RuleIndicesAt(Rule, AArc, D, First, Last);
        if (First <= Last)
            AddRuleAngle(ALines, Rule, TDialAngle(AArc.MinAngle + D), First, Last);
    }
}

} // namespace

std::vector<TTickLine> rotaview::DistinctLines(const TDialTickList& AList, const TTickGeometry& AGeometry)
{
    const int64_t Arc = int64_t(AGeometry.Arc.MaxAngle) - AGeometry.Arc.MinAngle;
    const size_t Expected = AList.Records().size() + AList.RuleLengths().size()
                            + size_t(std::min<int64_t>(AList.Rule().Count, 2 * (Arc + 1)));
    TLineCollector Lines(AGeometry, Expected);
    for (const TDialTick& Record : AList.Records())
        Lines.Add(Record);
    AddRule(Lines, AList, AGeometry.Arc);
    return Lines.Take();
}

const std::vector<TTickLine>& rotaview::TTickLineCache::LinesFor(const TDialTickList& AList,
                                                                 const TTickGeometry& AGeometry)
{
    const TKey Key{AList.Revision(), AGeometry};
    if (FKey != Key) {
        // Empty until the new lines are in, should computing them fail.
        FKey.reset();
        FLines = DistinctLines(AList, AGeometry);
        FKey = Key;
    }
    return FLines;
}

TTickLine rotaview::LineOf(const TDialTick& ATick, const TTickGeometry& AGeometry)
{
    const TDialAngle A = AGeometry.Arc.AngleOf(ATick.Value);
    return TTickLine{ATick, TickEnd(AGeometry, A, 0), TickEnd(AGeometry, A, ATick.Length)};
}

void rotaview::DrawLine(TCanvas& ACanvas, const TTickLine& ALine, const TTickGeometry& AGeometry)
{
    ACanvas.Pen.Color = ALine.Tick.Color;
    ScaledLine(ACanvas, ALine.Inner, ALine.Outer, AGeometry.Scale);
}

TTickGeometry rotaview::TDialFacePainter::TickGeometry() const
{
    // Ends in canvas pixels: ticks that share their ends at 1x may not at a
    // finer scale.
    return TTickGeometry{D.Arc(), D.CanvasCenter(), D.FRadius, D.FDial->PaintScale()};
}

// Each distinct line goes through PaintTick, so a dial that draws its ticks
// its own way still draws every one of them.
void TCustomDialButton::PaintTicks()
{
    rotaview::TDialTickMarks& Marks = d->TickMarks();
    rotaview::TDialFacePainter& P = d->Painter();
    if (Marks.FTickStyle == tsNone || Marks.FTicks.empty())
        return;
    // A face taken from a like dial has its ticks drawn already.
    if (P.FFaceAdopted) {
        Marks.FTicks.MarkDrawn();
        return;
    }
    if (!P.FTickLines)
        P.FTickLines = std::make_unique<rotaview::TTickLineCache>();
    TCanvas* Canvas = P.FBitmap->Canvas();
    P.FTickLines->ForEachLine(Marks.FTicks, P.TickGeometry(), [&](TDialTick ATick) { PaintTick(Canvas, ATick); });
    Marks.FTicks.MarkDrawn();
}

void TCustomDialButton::PaintTick(TCanvas* ACanvas, TDialTick& ATick)
{
    // Within PaintTicks the tick's line is at hand, its ends already known.
    const TTickLine* InHand = d->Painter().FTickLines ? d->Painter().FTickLines->LineInHand(ATick) : nullptr;
    const TTickGeometry Geometry = InHand ? d->Painter().FTickLines->GeometryInHand() : d->Painter().TickGeometry();
    rotaview::DrawLine(*ACanvas, InHand ? *InHand : rotaview::LineOf(ATick, Geometry), Geometry);
    ATick.Changed = false;
}
