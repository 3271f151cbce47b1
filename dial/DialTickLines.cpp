// Drawing the whole tick list into the face bitmap.
//
// Every tick has the same colour, so ticks whose ends fall on the same
// pixels draw the same line: each distinct line is drawn once.
// Where the automatic ticks are denser than the arc has angles, they are
// walked by angle instead of one by one, so a face redraw costs no more for
// ten million ticks than for a few thousand. The pixels are those of drawing
// every tick.
#include "dial/DialButton.h"

#include <algorithm>
#include <vector>

namespace {

// The lines already drawn, by their end points: ticks whose ends round to
// the same pixels draw the same line. A direct-mapped table; a collision only
// lets a line be drawn twice, which changes no pixel.
class TLinesDrawn {
public:
    explicit TLinesDrawn(size_t AExpected)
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

int64_t CeilDiv(int64_t A, int64_t B)
{
    return A >= 0 ? (A + B - 1) / B : -((-A) / B);
}

int64_t FloorDiv(int64_t A, int64_t B)
{
    return A >= 0 ? A / B : -((-A + B - 1) / B);
}

} // namespace

void TCustomDialButton::PaintTicks()
{
    if (FTickStyle == tsNone || FTicks.empty())
        return;
    TCanvas* Canvas = FBitmap->Canvas();
    const TDialTickList::TRule Rule = FTicks.Rule();
    const auto& Changed = FTicks.RuleLengths();
    const int64_t Arc = int64_t(FMaxAngle) - FMinAngle;

    // Ends in canvas pixels: ticks that share their ends at 1x may not at a
    // finer scale.
    const int K = PaintScale();
    const TPoint C = CanvasCenter();
    TLinesDrawn Drawn(FTicks.Records().size() + Changed.size() + size_t(std::min<int64_t>(Rule.Count, 2 * (Arc + 1))));
    // The inner end depends on the angle alone; ticks come by angle, so the
    // last one is kept.
    TDialAngle InnerAngle = 0;
    TPoint Inner = AngleToPoint(InnerAngle, C, K * FRadius);
    const auto IsNewLine = [&](const TDialTick& ATick) {
        const TDialAngle A = PositionToAngle(ATick.Value);
        if (A != InnerAngle) {
            InnerAngle = A;
            Inner = AngleToPoint(A, C, K * FRadius);
        }
        return Drawn.Claim(Inner, AngleToPoint(A, C, K * (FRadius + ATick.Length)));
    };
    const auto Draw = [&](TDialTick ATick) {
        if (IsNewLine(ATick))
            PaintTick(Canvas, ATick);
    };

    for (TDialTick& Record : FTicks.Records())
        if (IsNewLine(Record))
            PaintTick(Canvas, Record);

    const auto ValueAt = [&](int64_t K) { return int32_t(int64_t(Rule.First) + K * Rule.Step); };

    if (int64_t(Rule.Count) <= Arc + 1) {
        for (int64_t K = 0; K < int64_t(Rule.Count); ++K) {
            const int32_t Value = ValueAt(K);
            const auto Found = Changed.find(Value);
            Draw(TDialTick{Value, Found != Changed.end() ? Found->second.Length : TDialTickList::RuleDefaultLength(K),
                           clBtnText, false});
        }
    } else {
        // Position p lies at angle offset D exactly when
        // D × Span <= Arc × (p − Min) < (D + 1) × Span; rule tick K stands at
        // p − Min = Offset + K × Step.
        const int64_t Span = int64_t(FMax) - FMin;
        const int64_t Offset = int64_t(Rule.First) - FMin;
        const int64_t Last = int64_t(Rule.Count) - 1;
        for (int64_t D = 0; D <= Arc; ++D) {
            int64_t K0 = 0;
            int64_t K1 = Last;
            if (Arc > 0) {
                const int64_t Low = CeilDiv(D * Span, Arc);
                const int64_t High = CeilDiv((D + 1) * Span, Arc) - 1;
                K0 = std::max<int64_t>(0, CeilDiv(Low - Offset, Rule.Step));
                K1 = std::min<int64_t>(Last, FloorDiv(High - Offset, Rule.Step));
            }
            if (K0 > K1)
                continue;
            // Ticks whose length was changed draw their own line; the others
            // draw the default line of their index's parity, if any is left.
            int64_t ChangedEven = 0;
            int64_t ChangedOdd = 0;
            for (auto It = Changed.lower_bound(ValueAt(K0)); It != Changed.end() && It->first <= ValueAt(K1); ++It) {
                const int64_t K = (int64_t(It->first) - Rule.First) / Rule.Step;
                (K % 2 == 0 ? ChangedEven : ChangedOdd) += 1;
                Draw(TDialTick{It->first, It->second.Length, clBtnText, false});
            }
            const int64_t FirstEven = K0 + (K0 % 2);
            const int64_t FirstOdd = K0 + 1 - (K0 % 2);
            const int64_t Evens = FirstEven > K1 ? 0 : (K1 - FirstEven) / 2 + 1;
            const int64_t Odds = FirstOdd > K1 ? 0 : (K1 - FirstOdd) / 2 + 1;
            if (Evens > ChangedEven)
                Draw(TDialTick{ValueAt(FirstEven), TDialTickList::RuleDefaultLength(0), clBtnText, false});
            if (Odds > ChangedOdd)
                Draw(TDialTick{ValueAt(FirstOdd), TDialTickList::RuleDefaultLength(1), clBtnText, false});
        }
    }
    FTicks.MarkDrawn();
}
