// TCanvas::Polygon with the classic shape: the inside filled with the brush,
// then every edge, the closing one included, outlined with the pen.
//
// The fill takes the pixels whose centres lie inside (odd-even rule), with
// the left and top edges in and the right and bottom ones out, as the
// platform's fills do; the outline's lines, which leave out their last
// pixels, start where the one before ended, so every corner and edge pixel
// is drawn. All of it is exact integer arithmetic on device coordinates.
#include "platform/canvas/Canvas.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {

// The smallest integer not below ANumerator / ADenominator (ADenominator > 0).
int64_t CeilDiv(__int128 ANumerator, __int128 ADenominator)
{
    __int128 Q = ANumerator / ADenominator;
    if (ANumerator % ADenominator != 0 && ANumerator > 0)
        ++Q;
    return int64_t(Q);
}

} // namespace

void TCanvas::FillPolygonDevice(const std::vector<TDevicePoint>& APoints, TColor ARgb)
{
    int64_t Top = INT64_MAX, Bottom = INT64_MIN;
    for (const TDevicePoint& P : APoints) {
        Top = std::min(Top, P.Y);
        Bottom = std::max(Bottom, P.Y);
    }
    Top = std::max<int64_t>(Top, 0);
    Bottom = std::min<int64_t>(Bottom, FTarget->height());
    std::vector<int64_t> Crossings;
    for (int64_t Y = Top; Y < Bottom; ++Y) {
        Crossings.clear();
        for (size_t I = 0; I < APoints.size(); ++I) {
            TDevicePoint A = APoints[I];
            TDevicePoint B = APoints[(I + 1) % APoints.size()];
            if (A.Y == B.Y)
                continue;
            if (A.Y > B.Y)
                std::swap(A, B);
            // Each edge counts for the rows from its upper end, inclusive, to
            // its lower end, exclusive, so a shared corner counts once.
            if (Y < A.Y || Y >= B.Y)
                continue;
            // The first pixel whose centre lies at or right of the edge.
            Crossings.push_back(CeilDiv(__int128(A.X) * (B.Y - A.Y) + __int128(Y - A.Y) * (B.X - A.X), B.Y - A.Y));
        }
        std::sort(Crossings.begin(), Crossings.end());
        for (size_t I = 0; I + 1 < Crossings.size(); I += 2)
            if (Crossings[I] < Crossings[I + 1])
                FillDevice({Crossings[I], Y, Crossings[I + 1], Y + 1}, ARgb);
    }
}

void TCanvas::Polygon(const TPoint* APoints, int ACount)
{
    const bool Outline = Pen.Style == psSolid;
    const bool Fill = Brush.Style == bsSolid;
    if (!HasSurface() || !APoints || ACount < 1 || (!Outline && !Fill))
        return;
    std::vector<TDevicePoint> Points;
    Points.reserve(size_t(ACount));
    TDeviceRect Bounds{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (int I = 0; I < ACount; ++I) {
        const TDevicePoint P{int64_t(APoints[I].X) + FOrigin.X, int64_t(APoints[I].Y) + FOrigin.Y};
        Points.push_back(P);
        Bounds = {std::min(Bounds.Left, P.X), std::min(Bounds.Top, P.Y), std::max(Bounds.Right, P.X), std::max(Bounds.Bottom, P.Y)};
    }
    if (Outline && Pen.Width > 1) {
        StrokeWidePolygon(Points, Bounds);
        return;
    }
    if (Fill)
        FillPolygonDevice(Points, Resolve(Brush.Color));
    if (Outline)
        OutlinePolygonDevice(Points, Bounds, Resolve(Pen.Color));
    // The outline covers its points' own pixels, so the far edges are in.
    Changed({Bounds.Left, Bounds.Top, Bounds.Right + 1, Bounds.Bottom + 1});
}

void TCanvas::OutlinePolygonDevice(const std::vector<TDevicePoint>& APoints, const TDeviceRect& ABounds, TColor ARgb)
{
    for (size_t I = 0; I < APoints.size(); ++I) {
        const TDevicePoint& From = APoints[I];
        const TDevicePoint& To = APoints[(I + 1) % APoints.size()];
        LineDevice(From.X, From.Y, To.X, To.Y, ARgb);
    }
    // A polygon of one point, or of points that all coincide, is that one
    // pixel.
    if (ABounds.Left == ABounds.Right && ABounds.Top == ABounds.Bottom)
        PlotDevice(ABounds.Left, ABounds.Top, ARgb);
}

// A wide pen straddles the outline, drawn by QPainter like every wide line,
// and reaches half its width beyond the points' pixels.
void TCanvas::StrokeWidePolygon(const std::vector<TDevicePoint>& APoints, const TDeviceRect& ABounds)
{
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    SelectTools(P, true);
    QPolygonF Corners;
    for (const TDevicePoint& Point : APoints)
        Corners.append(QPointF(double(Point.X), double(Point.Y)));
    P.drawPolygon(Corners);
    const int64_t Reach = Pen.Width / 2;
    Changed({ABounds.Left - Reach, ABounds.Top - Reach, ABounds.Right + 1 + Reach, ABounds.Bottom + 1 + Reach});
}
