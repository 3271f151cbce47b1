// The labels on the scale (ScaleLabels): every n-th tick in the order of
// their values, the first and the last always, labelled with the value's
// words, on the face bitmap beyond the ticks and a wide value arc.
//
// Each label's box stands on its tick's ray, as close to the face as lets
// the box clear the circle 2 logical pixels beyond the longest tick or the
// arc's band: its middle lies that far out plus the half of the box that
// faces the centre along the ray. Labels are laid first, last, then the rest
// in order; one that would overlap a label laid before, or not lie whole
// inside the frame, is left out, never clipped. The font is the dial's, at
// its size on the screen, drawn as many times finer as the canvas is.
//
// A list too long to label at every n-th tick is labelled at a multiple of
// n, so no more than a few hundred labels are even tried: no arc has room
// for more.
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialLook.h"

#include "platform/LivePointer.h"
#include "platform/canvas/CanvasStateGuard.h"
#include "platform/canvas/PaintScale.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr uint64_t MostLabelsTried = 720;

// The tick list's values in ascending order, read by index: the records
// sorted, merged with the rule's ascending values, none of them equal.
class TSortedTicks {
public:
    explicit TSortedTicks(const TDialTickList& AList)
        : FRule(AList.Rule())
    {
        for (const TDialTick& Record : AList.Records())
            FRecords.push_back(Record.Value);
        std::sort(FRecords.begin(), FRecords.end());
    }

    uint64_t size() const { return FRecords.size() + FRule.Count; }

    // The record whose place in the merged order is the first at or after
    // AIndex is found by halving; below it, the place is the rule's.
    int32_t operator[](uint64_t AIndex) const
    {
        size_t Low = 0, High = FRecords.size();
        while (Low < High) {
            const size_t Middle = (Low + High) / 2;
            if (PlaceOf(Middle) < AIndex)
                Low = Middle + 1;
            else
                High = Middle;
        }
        if (Low < FRecords.size() && PlaceOf(Low) == AIndex)
            return FRecords[Low];
        return int32_t(int64_t(FRule.First) + int64_t(AIndex - Low) * FRule.Step);
    }

private:
    uint64_t RuleBelow(int32_t AValue) const
    {
        if (FRule.Count == 0 || AValue <= FRule.First)
            return 0;
        const int64_t Below = (int64_t(AValue) - FRule.First + FRule.Step - 1) / FRule.Step;
        return std::min<uint64_t>(uint64_t(Below), FRule.Count);
    }
    uint64_t PlaceOf(size_t ARecord) const { return ARecord + RuleBelow(FRecords[ARecord]); }

    TDialTickList::TRule FRule;
    std::vector<int32_t> FRecords;
};

// The values to label, in the order they are laid: the first, the last,
// then every Step-th between.
std::vector<int32_t> LabelledValues(const TDialTickList& AList, int32_t AEvery)
{
    const TSortedTicks Ticks(AList);
    const uint64_t Count = Ticks.size();
    std::vector<int32_t> Values;
    if (Count == 0)
        return Values;
    const uint64_t Labels = (Count - 1) / uint64_t(AEvery) + 1;
    const uint64_t Step = uint64_t(AEvery) * ((Labels + MostLabelsTried - 1) / MostLabelsTried);
    Values.push_back(Ticks[0]);
    if (Count > 1)
        Values.push_back(Ticks[Count - 1]);
    for (uint64_t I = Step; I < Count - 1; I += Step)
        Values.push_back(Ticks[I]);
    return Values;
}

// A value to label and its words.
struct TLabelWords {
    int32_t Value;
    QString Text;
};

// The words of every value to label, in the order they are laid; none when
// a handler that gave them deleted the dial. They are all asked for before
// anything is drawn: nothing of the dial's painter, its bitmap or the
// canvas's state is held while a handler runs.
std::optional<std::vector<TLabelWords>> LabelWords(TCustomDialButton& ADial, const TDialTickList& AList, int32_t AEvery)
{
    const TLivePointer<TCustomDialButton> Self(&ADial);
    std::vector<TLabelWords> Labels;
    for (const int32_t Value : LabelledValues(AList, AEvery)) {
        QString Text = ADial.ValueText(Value);
        if (!Self)
            return std::nullopt;
        Labels.push_back({Value, std::move(Text)});
    }
    return Labels;
}

bool Overlap(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

bool Inside(const TRect& AInner, const TRect& AOuter)
{
    return AInner.Left >= AOuter.Left && AInner.Top >= AOuter.Top && AInner.Right <= AOuter.Right
           && AInner.Bottom <= AOuter.Bottom;
}

// Where a label of AExtent stands on the ray at AnAngle, its nearest side
// ADistance from ACentre (canvas pixels).
TRect LabelBox(TExactPoint ACentre, double ADistance, TDialAngle AnAngle, TPoint AExtent)
{
    const double A = rotaview::TDialArc::Radians(AnAngle);
    const double DX = -std::sin(A), DY = std::cos(A);
    const double Out = ADistance + std::abs(DX) * AExtent.X / 2 + std::abs(DY) * AExtent.Y / 2;
    const int32_t Left = int32_t(std::lround(ACentre.X + DX * Out - AExtent.X / 2.0));
    const int32_t Top = int32_t(std::lround(ACentre.Y + DY * Out - AExtent.Y / 2.0));
    return rotaview::Rect(Left, Top, Left + AExtent.X, Top + AExtent.Y);
}

} // namespace

bool rotaview::TDialFacePainter::DrawLabels()
{
    if (!FLook || FLook->FScaleLabels <= 0 || FFaceAdopted)
        return true;
    TCustomDialButton& Dial = *D.FDial;
    const std::optional<std::vector<TLabelWords>> Labels = LabelWords(Dial, D.TickMarks().FTicks, FLook->FScaleLabels);
    if (!Labels)
        return false;
    const int K = Dial.PaintScale();
    FLook->FLabelFont = Dial.font();
    FLook->FLabelPalette = Dial.palette().cacheKey();
    QFont Font = Dial.font();
    Font.setPixelSize(K * std::max(1, QFontInfo(Dial.font()).pixelSize()));
    TRect Frame = Dial.ClientRect();
    InflateRect(Frame, -2, -2);
    const TRect Room = ScaleRect(Frame, K);
    const TPoint C = D.CanvasCenter();
    const TExactPoint Centre{C.X + K / 2.0, C.Y + K / 2.0};
    const double Distance = K * (D.FRadius + 0.5 + LookReach(*FLook) + LabelGap);
    const TDialArc Arc = D.Arc();

    TCanvas& Canvas = *FBitmap->Canvas();
    const TCanvasStateGuard Origin(Canvas, TCanvasStateGuard::cgOrigin);
    Canvas.SetViewportOrg(0, 0);
    std::vector<TRect> Laid;
    for (const TLabelWords& Label : *Labels) {
        const TRect Box = LabelBox(Centre, Distance, Arc.AngleOf(Label.Value), Canvas.TextExtent(Label.Text, Font));
        TRect Spaced = Box;
        InflateRect(Spaced, K * LabelGap / 2, K * LabelGap / 2);
        if (!Inside(Box, Room) || std::any_of(Laid.begin(), Laid.end(), [&](const TRect& A) { return Overlap(A, Spaced); }))
            continue;
        Laid.push_back(Spaced);
        Canvas.TextOut(Box.Left, Box.Top, Label.Text, Font, clWindowText);
    }
    return true;
}
