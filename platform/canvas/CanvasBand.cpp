// TCanvas::SmoothArc and SmoothLine: a band along a circle and one along a
// straight line with round ends, written pixel by pixel into the target
// with a coverage worked out from each pixel's place alone.
//
// Each pixel gets the share of it the band covers: across the band from its
// middle's distance to the centre, and at the band's two ends from its
// distance to the end's radial line. Nothing else enters, so a pixel away
// from an end comes out the same however long the band is, and a band drawn
// again within a clip after one end moved matches a band drawn whole. No
// painter is begun, which for a band a few pixels wide costs more than the
// band. A line's pixel is covered as far as its middle lies within half
// the width of the segment, a pixel's width blurring the edge.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/internal/ImageRows.h"

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double Tau = 2 * std::numbers::pi;

// The band in device pixels: centre, radii, and its directions in radians
// counter-clockwise from straight right, from Start through Sweep, with the
// unit vectors of its two ends (up positive).
struct TArcBand {
    double X, Y, Inner, Outer, Start, Sweep;
    double StartX = std::cos(Start), StartY = std::sin(Start);
    double EndX = std::cos(Start + Sweep), EndY = std::sin(Start + Sweep);

    // The columns of the row through AY whose pixels the band may touch:
    // left and right of the centre, between the soft inner and outer edges,
    // a pixel to spare each way.
    std::array<std::pair<int64_t, int64_t>, 2> RowSpans(double AY) const
    {
        const double DY = AY - Y, Far = Outer + 0.5, Near = std::max(0.0, Inner - 0.5);
        if (std::abs(DY) >= Far)
            return {};
        const double Out = std::sqrt(Far * Far - DY * DY);
        const double In = std::abs(DY) < Near ? std::sqrt(Near * Near - DY * DY) : 0.0;
        const auto Column = [](double AX) { return int64_t(std::floor(AX)); };
        const std::pair<int64_t, int64_t> Left{Column(X - Out) - 1, Column(X - In) + 2};
        const std::pair<int64_t, int64_t> Right{Column(X + In) - 1, Column(X + Out) + 2};
        // Where the spans meet, above and below the hole, they are one.
        if (Left.second >= Right.first)
            return {std::pair{Left.first, Right.second}, std::pair<int64_t, int64_t>{0, 0}};
        return {Left, Right};
    }

    // Whether any pixel of the box [ALeft, ARight) x [ATop, ABottom) may
    // lie within a pixel of the band: the box's nearest point to the centre
    // is not beyond it, nor its farthest inside its hole.
    bool Reaches(double ALeft, double ATop, double ARight, double ABottom) const
    {
        const double NearX = std::max({ALeft - X, 0.0, X - ARight}), NearY = std::max({ATop - Y, 0.0, Y - ABottom});
        const double FarX = std::max(std::abs(X - ALeft), std::abs(X - ARight));
        const double FarY = std::max(std::abs(Y - ATop), std::abs(Y - ABottom));
        const double Near = Outer + 1.5, Far = std::max(0.0, Inner - 1.5);
        return NearX * NearX + NearY * NearY <= Near * Near && FarX * FarX + FarY * FarY >= Far * Far;
    }

    // The share of each pixel of a row that the band covers, the first
    // pixel's middle at (AX0, ARow), the next ones a pixel apart: the share
    // across the band, kept where the pixel lies between the ends' rays. A
    // pixel within a pixel and a half of an end's ray gets the share across
    // negated: AlongNearAnEnd finishes it. Written without branches, so the
    // compiler may work on several pixels at once.
    void RowShares(double AX0, double ARow, float* AOut, int ACount) const
    {
        const float DY = float(Y - ARow), X0 = float(AX0 - X), In = float(Inner), Out = float(Outer);
        const float Low = std::max(0.0f, In - 0.5f), Far = Out + 0.5f;
        const float SX = float(StartX), SY = float(StartY), EX = float(EndX), EY = float(EndY);
        const float Turn = Sweep < 0 ? -1.0f : 1.0f;
        // A whole ring has no ends; a band of more than half a turn takes
        // what lies past either end's ray, a shorter one what lies past both.
        // Truths are 1 or 0 here, so they mix by arithmetic alone.
        const auto Truth = [](bool A) { return A ? 1.0f : 0.0f; };
        const float Whole = Truth(std::abs(Sweep) >= Tau), Long = Truth(std::abs(Sweep) > std::numbers::pi);
        for (int I = 0; I < ACount; ++I) {
            const float DX = X0 + float(I), D2 = DX * DX + DY * DY, D = std::sqrt(D2);
            float Across = std::min(std::min(D + 0.5f, Out) - std::max(D - 0.5f, In), 1.0f);
            Across = std::max(Across, 0.0f) * Truth(D2 < Far * Far) * Truth(D2 > Low * Low);
            const float FromStart = Turn * (SX * DY - SY * DX), FromEnd = Turn * (DX * EY - DY * EX);
            const float Near = std::max(Truth(SX * DX + SY * DY > 0.0f) * Truth(std::abs(FromStart) < 1.5f),
                                        Truth(EX * DX + EY * DY > 0.0f) * Truth(std::abs(FromEnd) < 1.5f));
            const float PastStart = Truth(FromStart >= 0.0f), BeforeEnd = Truth(FromEnd >= 0.0f);
            const float Inside = std::max(PastStart * BeforeEnd, Long * std::max(PastStart, BeforeEnd));
            const float Along = Inside * (1.0f - Near) - Near;
            AOut[I] = Across * (Whole + (1.0f - Whole) * Along);
        }
    }

    double AlongNearAnEnd(double DX, double DY, double D) const
    {
        const double Span = std::abs(Sweep);
        // The angle from the start the way the band runs, the gap beyond
        // its end split between the two ends.
        double Phi = std::atan2(DY, DX) - Start;
        if (Sweep < 0)
            Phi = -Phi;
        const double Gap = Tau - Span;
        Phi -= Tau * std::floor((Phi + Gap / 2) / Tau);
        const double Quarter = std::numbers::pi / 2;
        const double PastStart = D * std::sin(std::clamp(Phi, -Quarter, Quarter));
        const double BeforeEnd = D * std::sin(std::clamp(Span - Phi, -Quarter, Quarter));
        return std::clamp(0.5 + PastStart, 0.0, 1.0) * std::clamp(0.5 + BeforeEnd, 0.0, 1.0);
    }
};

// AColor ($00BBGGRR) laid over APixel at ACoverage (0..1), opaque.
QRgb Blend(QRgb APixel, TColor AColor, double ACoverage)
{
    const int A = int(ACoverage * 255 + 0.5);
    const auto Mix = [A](int AFrom, int ATo) { return (ATo * A + AFrom * (255 - A) + 127) / 255; };
    return qRgb(Mix(qRed(APixel), int(AColor & 0xFF)), Mix(qGreen(APixel), int((AColor >> 8) & 0xFF)),
                Mix(qBlue(APixel), int((AColor >> 16) & 0xFF)));
}

// The band's pixels in the rows [ATop, ABottom) of ARows, in each row's
// columns that AVisible gives, but in none of the rectangles AHeld.
template <class TVisible, class TRects>
void LayArcArea(const TArcBand& ABand, rotaview::TImageRows& ARows, int64_t ATop, int64_t ABottom,
                const TVisible& AVisible, TColor ARgb, const TRects& AHeld)
{
    const auto Held = [&](int64_t X, int64_t Y) {
        return std::any_of(AHeld.begin(), AHeld.end(), [&](const auto& A) {
            return X >= A.Left && X < A.Right && Y >= A.Top && Y < A.Bottom;
        });
    };
    const QRgb Solid = rotaview::OpaquePixel(ARgb);
    std::vector<float> Shares;
    for (int64_t Y = ATop; Y < ABottom; ++Y) {
        int64_t Left, Right;
        if (!AVisible(Y, Left, Right))
            continue;
        QRgb* Row = ARows[Y];
        for (const auto& [From, To] : ABand.RowSpans(Y + 0.5)) {
            const int64_t First = std::max(Left, From), Count = std::min(Right, To) - First;
            if (Count <= 0)
                continue;
            Shares.resize(size_t(Count));
            ABand.RowShares(First + 0.5, Y + 0.5, Shares.data(), int(Count));
            for (int64_t I = 0; I < Count; ++I) {
                const int64_t X = First + I;
                if (Shares[size_t(I)] == 0 || (!AHeld.empty() && Held(X, Y)))
                    continue;
                const double DX = X + 0.5 - ABand.X, DY = ABand.Y - (Y + 0.5);
                const double Covered = Shares[size_t(I)] > 0
                                           ? Shares[size_t(I)]
                                           : -Shares[size_t(I)] * ABand.AlongNearAnEnd(DX, DY, std::hypot(DX, DY));
                Row[X] = Covered >= 1 ? Solid : Blend(Row[X], ARgb, Covered);
            }
        }
    }
}

} // namespace

// Each clip rectangle is walked in turn, leaving out the pixels an earlier
// one held, so no pixel is laid twice; one that the band cannot reach, as
// the box of a pointer inside the face, is passed over whole.
void TCanvas::SmoothArc(TExactPoint ACenter, double ARadius, double AWidth, double AStart, double ASweep, TColor AColor,
                        const TRect* AClip, int ACount)
{
    if (!(ARadius > 0) || !(AWidth > 0) || ASweep == 0 || !HasSurface())
        return;
    const TArcBand Band{ACenter.X + FOrigin.X, ACenter.Y + FOrigin.Y, ARadius - AWidth / 2, ARadius + AWidth / 2,
                        AStart * std::numbers::pi / 180, ASweep * std::numbers::pi / 180};
    const TDeviceRect Box{int64_t(std::floor(Band.X - Band.Outer - 1)), int64_t(std::floor(Band.Y - Band.Outer - 1)),
                          int64_t(std::ceil(Band.X + Band.Outer + 1)) + 1, int64_t(std::ceil(Band.Y + Band.Outer + 1)) + 1};
    std::vector<TDeviceRect> Areas;
    for (int I = 0; AClip && I < ACount; ++I)
        Areas.push_back(ToDevice(AClip[I].Left, AClip[I].Top, AClip[I].Right, AClip[I].Bottom));
    if (Areas.empty())
        Areas.push_back(Box);
    const TColor Rgb = Resolve(AColor);
    rotaview::TImageRows Rows(*FTarget);
    for (auto R = Areas.begin(); R != Areas.end(); ++R) {
        const TDeviceRect Area{std::max(R->Left, Box.Left), std::max(R->Top, Box.Top), std::min(R->Right, Box.Right),
                               std::min(R->Bottom, Box.Bottom)};
        if (Area.Left >= Area.Right || Area.Top >= Area.Bottom || !Band.Reaches(Area.Left, Area.Top, Area.Right, Area.Bottom))
            continue;
        // Most areas share no pixel with an earlier one.
        std::vector<TDeviceRect> Held;
        std::copy_if(Areas.begin(), R, std::back_inserter(Held), [&](const TDeviceRect& A) {
            return A.Left < Area.Right && Area.Left < A.Right && A.Top < Area.Bottom && Area.Top < A.Bottom;
        });
        const auto Visible = [&](int64_t Y, int64_t& ALeft, int64_t& ARight) {
            return VisibleSpan(Y, Area, ALeft, ARight);
        };
        LayArcArea(Band, Rows, std::max<int64_t>(Area.Top, 0), std::min<int64_t>(Area.Bottom, FTarget->height()),
                   Visible, Rgb, Held);
        Changed(Area);
    }
}

namespace {

// The line in device pixels: from A to B, half its width.
struct TCapsule {
    double AX, AY, BX, BY, Half;
    double DX = BX - AX, DY = BY - AY, Length2 = DX * DX + DY * DY;
    // Along the segment per unit of the dot product; 0 for a point.
    double PerLength2 = Length2 > 0 ? 1 / Length2 : 0;

    // The share of each pixel of a row covered: within AReach of the
    // segment as far as its middle lies inside, up to whole. The first
    // pixel's middle is at (AX0, ARow), the next ones a pixel apart.
    void RowCoverage(double AX0, double ARow, double AReach, std::vector<float>& ACovered) const
    {
        const float Per = float(PerLength2), FX = float(DX), FY = float(DY), Reach = float(AReach);
        const float X0 = float(AX0 - AX), Y0 = float(ARow - AY);
        float* Out = ACovered.data();
        const int Count = int(ACovered.size());
        for (int I = 0; I < Count; ++I) {
            const float PX = X0 + float(I);
            const float T = std::min(std::max((PX * FX + Y0 * FY) * Per, 0.0f), 1.0f);
            const float X = PX - T * FX, Y = Y0 - T * FY;
            Out[I] = std::min(std::max(Reach - std::sqrt(X * X + Y * Y), 0.0f), 1.0f);
        }
    }

    // The columns of the row through ARow that may lie within AReach of
    // the segment: the segment's run across the rows within AReach of it,
    // widened by AReach, a pixel to spare each way. None for a row further
    // from the segment than that, up or down.
    std::pair<int64_t, int64_t> RowSpan(double ARow, double AReach) const
    {
        const double Low = std::max(ARow - AReach, std::min(AY, BY));
        const double High = std::min(ARow + AReach, std::max(AY, BY));
        if (Low > High)
            return {0, 0};
        double Left = std::min(AX, BX), Right = std::max(AX, BX);
        if (DY != 0) {
            const double X1 = AX + (Low - AY) / DY * DX, X2 = AX + (High - AY) / DY * DX;
            Left = std::min(X1, X2), Right = std::max(X1, X2);
        }
        return {int64_t(std::floor(Left - AReach)) - 1, int64_t(std::ceil(Right + AReach)) + 1};
    }
};

} // namespace

void TCanvas::SmoothLine(TExactPoint AFrom, TExactPoint ATo, double AWidth, TColor AColor)
{
    if (!(AWidth > 0) || !HasSurface())
        return;
    const TCapsule Line{AFrom.X + FOrigin.X, AFrom.Y + FOrigin.Y, ATo.X + FOrigin.X, ATo.Y + FOrigin.Y, AWidth / 2};
    const double Reach = Line.Half + 0.5;
    const TDeviceRect Box{int64_t(std::floor(std::min(Line.AX, Line.BX) - Reach)) - 1,
                          int64_t(std::floor(std::min(Line.AY, Line.BY) - Reach)) - 1,
                          int64_t(std::ceil(std::max(Line.AX, Line.BX) + Reach)) + 2,
                          int64_t(std::ceil(std::max(Line.AY, Line.BY) + Reach)) + 2};
    const TColor Rgb = Resolve(AColor);
    const QRgb Solid = rotaview::OpaquePixel(Rgb);
    rotaview::TImageRows Rows(*FTarget);
    const int64_t Bottom = std::min<int64_t>(Box.Bottom, FTarget->height());
    // A row's coverages are worked out first, in a loop without branches
    // the compiler may run several pixels at a time, then laid.
    std::vector<float> Covered;
    for (int64_t Y = std::max<int64_t>(Box.Top, 0); Y < Bottom; ++Y) {
        int64_t Left, Right;
        if (!VisibleSpan(Y, Box, Left, Right))
            continue;
        const auto [From, To] = Line.RowSpan(Y + 0.5, Reach);
        Left = std::max(Left, From), Right = std::min(Right, To);
        if (Left >= Right)
            continue;
        Covered.resize(size_t(Right - Left));
        Line.RowCoverage(Left + 0.5, Y + 0.5, Reach, Covered);
        QRgb* Row = Rows[Y] + Left;
        for (size_t I = 0; I < Covered.size(); ++I)
            if (Covered[I] >= 1)
                Row[I] = Solid;
            else if (Covered[I] > 0)
                Row[I] = Blend(Row[I], Rgb, Covered[I]);
    }
    Changed(Box);
}
