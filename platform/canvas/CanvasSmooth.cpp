// TCanvas's smooth drawing: antialiased discs, polygons and text, through
// the same QPainter as the classic shapes, with antialiasing on for the one
// call. The classic shapes keep their exact pixel rules; these are for
// looks that want soft edges. Arcs and lines are written pixel by pixel
// (CanvasBand.cpp).
#include "platform/canvas/Canvas.h"

#include "platform/canvas/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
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

} // namespace

void TCanvas::Smoothly(const TDeviceRect& ABounds, const std::function<void(QPainter&)>& ADraw)
{
    if (!HasSurface())
        return;
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    P.save();
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setRenderHint(QPainter::SmoothPixmapTransform, true);
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::NoBrush);
    P.translate(FOrigin.X, FOrigin.Y);
    ADraw(P);
    P.restore();
    Changed(ABounds);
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
    Smoothly(Bounds, [&](QPainter& P) {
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
    Smoothly(Bounds, [&](QPainter& P) {
        P.setBrush(Color);
        P.drawPolygon(Polygon);
    });
}

void TCanvas::TextOut(int X, int Y, const QString& AText, const QFont& AFont, TColor AColor)
{
    const TPoint Extent = TextExtent(AText, AFont);
    const TDeviceRect Bounds = ToDevice(X, Y, X + Extent.X, Y + Extent.Y);
    const QColor Color = rotaview::ToQColor(Resolve(AColor));
    Smoothly(Bounds, [&](QPainter& P) {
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
