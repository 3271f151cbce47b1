// TCanvas::SmoothArc: a band along a circle, written pixel by pixel into the
// target with a coverage worked out from each pixel's place alone.
//
// Each pixel gets the share of it the band covers: across the band from its
// middle's distance to the centre, and at the band's two ends from its
// distance to the end's radial line. Nothing else enters, so a pixel away
// from an end comes out the same however long the band is, and a band drawn
// again within a clip after one end moved matches a band drawn whole. No
// painter is begun, which for a band a few pixels wide costs more than the
// band.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/internal/ImageRows.h"

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double Tau = 2 * std::numbers::pi;

// The band in device pixels: centre, radii, and its directions in radians
// counter-clockwise from straight right, from Start through Sweep, with the
// unit vectors of its two ends (up positive).
struct TBand {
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

    // The share of the pixel whose middle is (AX, AY) that the band covers.
    double Coverage(double AX, double AY) const
    {
        const double DX = AX - X, DY = Y - AY;
        const double D2 = DX * DX + DY * DY;
        const double Low = std::max(0.0, Inner - 0.5);
        if (D2 >= (Outer + 0.5) * (Outer + 0.5) || D2 <= Low * Low)
            return 0;
        const double D = std::sqrt(D2);
        const double Across = std::clamp(std::min(D + 0.5, Outer) - std::max(D - 0.5, Inner), 0.0, 1.0);
        if (std::abs(Sweep) >= Tau)
            return Across;
        return Across * Along(DX, DY, D);
    }

    // How much of the pixel at (DX, DY) from the centre, D away, lies
    // between the ends. Away from the ends' rays it is in or out, as the
    // half-planes of the two rays say; within a pixel and a half of a ray,
    // the share from the pixel's distance to it.
    double Along(double DX, double DY, double D) const
    {
        const double Turn = Sweep < 0 ? -1 : 1;
        const double FromStart = Turn * (StartX * DY - StartY * DX);
        const double FromEnd = Turn * (DX * EndY - DY * EndX);
        const bool NearStart = StartX * DX + StartY * DY > 0 && std::abs(FromStart) < 1.5;
        const bool NearEnd = EndX * DX + EndY * DY > 0 && std::abs(FromEnd) < 1.5;
        if (NearStart || NearEnd)
            return AlongNearAnEnd(DX, DY, D);
        const bool Inside = std::abs(Sweep) <= std::numbers::pi ? FromStart >= 0 && FromEnd >= 0
                                                                : FromStart >= 0 || FromEnd >= 0;
        return Inside ? 1 : 0;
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

} // namespace

// Each clip rectangle is walked in turn, leaving out the pixels an earlier
// one held, so no pixel is laid twice.
void TCanvas::SmoothArc(TExactPoint ACenter, double ARadius, double AWidth, double AStart, double ASweep, TColor AColor,
                        const TRect* AClip, int ACount)
{
    if (!(ARadius > 0) || !(AWidth > 0) || ASweep == 0 || !HasSurface())
        return;
    const TBand Band{ACenter.X + FOrigin.X, ACenter.Y + FOrigin.Y, ARadius - AWidth / 2, ARadius + AWidth / 2,
                     AStart * std::numbers::pi / 180, ASweep * std::numbers::pi / 180};
    const TColor Rgb = Resolve(AColor);
    const TDeviceRect Box{int64_t(std::floor(Band.X - Band.Outer - 1)), int64_t(std::floor(Band.Y - Band.Outer - 1)),
                          int64_t(std::ceil(Band.X + Band.Outer + 1)) + 1, int64_t(std::ceil(Band.Y + Band.Outer + 1)) + 1};
    std::vector<TDeviceRect> Areas;
    for (int I = 0; AClip && I < ACount; ++I)
        Areas.push_back(ToDevice(AClip[I].Left, AClip[I].Top, AClip[I].Right, AClip[I].Bottom));
    if (Areas.empty())
        Areas.push_back(Box);
    rotaview::TImageRows Rows(*FTarget);
    for (auto R = Areas.begin(); R != Areas.end(); ++R) {
        const TDeviceRect Area{std::max(R->Left, Box.Left), std::max(R->Top, Box.Top), std::min(R->Right, Box.Right),
                               std::min(R->Bottom, Box.Bottom)};
        const auto HeldBefore = [&](int64_t X, int64_t Y) {
            return std::any_of(Areas.begin(), R, [&](const TDeviceRect& A) {
                return X >= A.Left && X < A.Right && Y >= A.Top && Y < A.Bottom;
            });
        };
        const int64_t Bottom = std::min<int64_t>(Area.Bottom, FTarget->height());
        for (int64_t Y = std::max<int64_t>(Area.Top, 0); Y < Bottom; ++Y) {
            int64_t Left, Right;
            if (!VisibleSpan(Y, Area, Left, Right))
                continue;
            QRgb* Row = Rows[Y];
            for (const auto& [From, To] : Band.RowSpans(Y + 0.5))
                for (int64_t X = std::max(Left, From); X < std::min(Right, To); ++X) {
                    const double Covered = HeldBefore(X, Y) ? 0 : Band.Coverage(X + 0.5, Y + 0.5);
                    if (Covered > 0)
                        Row[X] = Blend(Row[X], Rgb, Covered);
                }
        }
        Changed(Area);
    }
}
