// TCanvas's smooth drawing: antialiased arcs, discs, lines, polygons, turned
// images and text, through the same QPainter as the classic shapes, with
// antialiasing on for the one call. The classic shapes keep their exact
// pixel rules; these are for looks that want soft edges.
#include "platform/canvas/Canvas.h"

#include "platform/canvas/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The device pixels a shape reaching AReach about ACenter may touch, with a
// pixel to spare for the antialiased edge.
struct TReach {
    double Left, Top, Right, Bottom;
};

TReach Around(TExactPoint ACenter, double AReach)
{
    return {ACenter.X - AReach - 1, ACenter.Y - AReach - 1, ACenter.X + AReach + 1, ACenter.Y + AReach + 1};
}

// The outline of a band between two radii from the direction AStart through
// ASweep (degrees, counter-clockwise from straight right): its corners lie
// on whole degrees, the same for every band about the same centre, and at
// its two ends. So two bands that share a stretch have the same edges along
// it, and a band redrawn longer or shorter changes no pixel away from its
// ends.
QPolygonF BandOutline(TExactPoint ACenter, double AInner, double AOuter, double AStart, double ASweep)
{
    const double From = std::min(AStart, AStart + ASweep);
    const double To = std::max(AStart, AStart + ASweep);
    std::vector<double> Degrees{From};
    for (double D = std::floor(From) + 1; D < To; ++D)
        Degrees.push_back(D);
    Degrees.push_back(To);
    const auto Point = [&](double ADegrees, double ARadius) {
        const double A = ADegrees * std::numbers::pi / 180;
        return QPointF(ACenter.X + std::cos(A) * ARadius, ACenter.Y - std::sin(A) * ARadius);
    };
    QPolygonF Outline;
    for (const double D : Degrees)
        Outline << Point(D, AOuter);
    for (auto D = Degrees.rbegin(); D != Degrees.rend(); ++D)
        Outline << Point(*D, AInner);
    return Outline;
}

} // namespace

void TCanvas::Smoothly(const TDeviceRect& ABounds, const TRect* AClip, int ACount,
                       const std::function<void(QPainter&)>& ADraw)
{
    if (!HasSurface())
        return;
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    TDeviceRect Touched = ABounds;
    P.save();
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setRenderHint(QPainter::SmoothPixmapTransform, true);
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::NoBrush);
    if (AClip && ACount > 0) {
        QRegion Region;
        TDeviceRect Covered{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
        for (int I = 0; I < ACount; ++I) {
            const TDeviceRect R = ToDevice(AClip[I].Left, AClip[I].Top, AClip[I].Right, AClip[I].Bottom);
            const int64_t Left = std::max<int64_t>(R.Left, 0), Top = std::max<int64_t>(R.Top, 0);
            const int64_t Right = std::min<int64_t>(R.Right, FTarget->width());
            const int64_t Bottom = std::min<int64_t>(R.Bottom, FTarget->height());
            if (Left >= Right || Top >= Bottom)
                continue;
            Region += QRect(int(Left), int(Top), int(Right - Left), int(Bottom - Top));
            Covered = {std::min(Covered.Left, Left), std::min(Covered.Top, Top), std::max(Covered.Right, Right),
                       std::max(Covered.Bottom, Bottom)};
        }
        if (Region.isEmpty()) {
            P.restore();
            return;
        }
        P.setClipRegion(Region, FHasClip ? Qt::IntersectClip : Qt::ReplaceClip);
        Touched = {std::max(Touched.Left, Covered.Left), std::max(Touched.Top, Covered.Top),
                   std::min(Touched.Right, Covered.Right), std::min(Touched.Bottom, Covered.Bottom)};
    }
    P.translate(FOrigin.X, FOrigin.Y);
    ADraw(P);
    P.restore();
    Changed(Touched);
}

void TCanvas::SmoothArc(TExactPoint ACenter, double ARadius, double AWidth, double AStart, double ASweep, TColor AColor,
                        const TRect* AClip, int ACount)
{
    if (!(ARadius > 0) || !(AWidth > 0) || ASweep == 0)
        return;
    const TReach R = Around(ACenter, ARadius + AWidth / 2);
    const TDeviceRect Bounds = ToDevice(int(std::floor(R.Left)), int(std::floor(R.Top)), int(std::ceil(R.Right)),
                                        int(std::ceil(R.Bottom)));
    const QColor Color = rotaview::ToQColor(Resolve(AColor));
    const QPolygonF Band = BandOutline(ACenter, ARadius - AWidth / 2, ARadius + AWidth / 2, AStart, ASweep);
    Smoothly(Bounds, AClip, ACount, [&](QPainter& P) {
        P.setBrush(Color);
        P.drawPolygon(Band, Qt::WindingFill);
    });
}

void TCanvas::SmoothDisc(TExactPoint ACenter, double ARadius, TColor AFill, double ARim, TColor ARimColor)
{
    if (!(ARadius > 0))
        return;
    const TReach R = Around(ACenter, ARadius);
    const TDeviceRect Bounds = ToDevice(int(std::floor(R.Left)), int(std::floor(R.Top)), int(std::ceil(R.Right)),
                                        int(std::ceil(R.Bottom)));
    const QColor Fill = rotaview::ToQColor(Resolve(AFill));
    const QColor Rim = rotaview::ToQColor(Resolve(ARimColor));
    // The rim is the whole disc in its colour under the fill's smaller one,
    // so no soft edge of the fill shows outside it.
    Smoothly(Bounds, nullptr, 0, [&](QPainter& P) {
        const QPointF Middle(ACenter.X, ACenter.Y);
        if (ARim > 0) {
            P.setBrush(Rim);
            P.drawEllipse(Middle, ARadius, ARadius);
        }
        P.setBrush(Fill);
        const double Inner = std::max(0.0, ARadius - ARim);
        P.drawEllipse(Middle, Inner, Inner);
    });
}

void TCanvas::SmoothLine(TExactPoint AFrom, TExactPoint ATo, double AWidth, TColor AColor)
{
    const double Half = AWidth / 2;
    const TDeviceRect Bounds = ToDevice(int(std::floor(std::min(AFrom.X, ATo.X) - Half - 1)),
                                        int(std::floor(std::min(AFrom.Y, ATo.Y) - Half - 1)),
                                        int(std::ceil(std::max(AFrom.X, ATo.X) + Half + 1)),
                                        int(std::ceil(std::max(AFrom.Y, ATo.Y) + Half + 1)));
    const QColor Color = rotaview::ToQColor(Resolve(AColor));
    Smoothly(Bounds, nullptr, 0, [&](QPainter& P) {
        P.setPen(QPen(Color, AWidth, Qt::SolidLine, Qt::RoundCap));
        P.drawLine(QPointF(AFrom.X, AFrom.Y), QPointF(ATo.X, ATo.Y));
    });
}

void TCanvas::SmoothPolygon(const TExactPoint* APoints, int ACount, TColor AColor)
{
    if (!APoints || ACount < 3)
        return;
    QPolygonF Polygon;
    for (int I = 0; I < ACount; ++I)
        Polygon << QPointF(APoints[I].X, APoints[I].Y);
    const QRectF Box = Polygon.boundingRect();
    const TDeviceRect Bounds = ToDevice(int(std::floor(Box.left() - 1)), int(std::floor(Box.top() - 1)),
                                        int(std::ceil(Box.right() + 1)), int(std::ceil(Box.bottom() + 1)));
    const QColor Color = rotaview::ToQColor(Resolve(AColor));
    Smoothly(Bounds, nullptr, 0, [&](QPainter& P) {
        P.setBrush(Color);
        P.drawPolygon(Polygon);
    });
}

void TCanvas::SmoothImage(const QImage& AImage, TExactPoint ACenter, double ATurn)
{
    if (AImage.isNull())
        return;
    // Turned, the image reaches no further than its half diagonal.
    const double Reach = std::hypot(AImage.width(), AImage.height()) / 2;
    const TReach R = Around(ACenter, Reach);
    const TDeviceRect Bounds = ToDevice(int(std::floor(R.Left)), int(std::floor(R.Top)), int(std::ceil(R.Right)),
                                        int(std::ceil(R.Bottom)));
    Smoothly(Bounds, nullptr, 0, [&](QPainter& P) {
        P.translate(ACenter.X, ACenter.Y);
        if (ATurn != 0)
            P.rotate(ATurn);
        P.drawImage(QPointF(-AImage.width() / 2.0, -AImage.height() / 2.0), AImage);
    });
}

void TCanvas::TextOut(int X, int Y, const QString& AText, const QFont& AFont, TColor AColor)
{
    const TPoint Extent = TextExtent(AText, AFont);
    const TDeviceRect Bounds = ToDevice(X, Y, X + Extent.X, Y + Extent.Y);
    const QColor Color = rotaview::ToQColor(Resolve(AColor));
    Smoothly(Bounds, nullptr, 0, [&](QPainter& P) {
        P.setFont(AFont);
        P.setPen(Color);
        P.drawText(QRectF(X, Y, Extent.X, Extent.Y), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, AText);
    });
}

TPoint TCanvas::TextExtent(const QString& AText, const QFont& AFont) const
{
    const QFontMetrics Metrics(AFont);
    return TPoint{Metrics.horizontalAdvance(AText), Metrics.height()};
}
