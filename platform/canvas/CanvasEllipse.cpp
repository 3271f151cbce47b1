// TCanvas's ellipses: the rows of the ellipse inscribed in a box, which the
// elliptic clip is made of as well; Ellipse, written row by row into the
// target; and Pie, a wedge of the same ellipse filled by QPainter.
#include "platform/canvas/Canvas.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double Degrees(double ARadians)
{
    return ARadians * 180 / std::numbers::pi;
}

// The wedge of the ellipse in ABox from the ray (AStartX, AStartY) to the ray
// (AEndX, AEndY), counter-clockwise on the screen; the rays point from the
// box's centre. Equal directions give the whole ellipse.
QPainterPath PieWedge(const QRectF& ABox, int64_t AStartX, int64_t AStartY, int64_t AEndX, int64_t AEndY)
{
    const __int128 Cross = __int128(AStartX) * AEndY - __int128(AStartY) * AEndX;
    const __int128 Dot = __int128(AStartX) * AEndX + __int128(AStartY) * AEndY;
    QPainterPath Path;
    if (Cross == 0 && Dot >= 0) {
        Path.addEllipse(ABox);
        return Path;
    }
    // Qt places arc ends by the ellipse's parameter, GDI by the rays'
    // directions: scaling by the other axis turns one into the other.
    // Screen y grows downwards, Qt's angles upwards.
    const double Width = ABox.width();
    const double Height = ABox.height();
    const double Start = Degrees(std::atan2(-double(AStartY) * Width, double(AStartX) * Height));
    const double End = Degrees(std::atan2(-double(AEndY) * Width, double(AEndX) * Height));
    double Sweep = End - Start;
    if (Sweep <= 0)
        Sweep += 360;
    Path.moveTo(ABox.center());
    Path.arcTo(ABox, Start, Sweep);
    Path.closeSubpath();
    return Path;
}

} // namespace

// Columns [ALeft, ARight) of row Y whose pixel centres lie inside the ellipse
// inscribed in the box (right and bottom exclusive). Both the elliptic clip
// and Ellipse are made of these rows, so an ellipse drawn under a clip of the
// same box loses none of its pixels. Qt's aliased fill samples pixel centres
// too, so pies agree with them up to the flattening of Qt's curves.
bool TCanvas::EllipseSpan(const TDeviceRect& ABox, int64_t Y, int64_t& ALeft, int64_t& ARight)
{
    const double A = (double(ABox.Right) - double(ABox.Left)) / 2;
    const double B = (double(ABox.Bottom) - double(ABox.Top)) / 2;
    if (A <= 0 || B <= 0)
        return false;
    const double CX = (double(ABox.Left) + double(ABox.Right)) / 2;
    const double CY = (double(ABox.Top) + double(ABox.Bottom)) / 2;
    const double FY = (double(Y) + 0.5 - CY) / B;
    if (FY * FY > 1)
        return false;
    const double DX = A * std::sqrt(1 - FY * FY);
    ALeft = int64_t(std::ceil(CX - DX - 0.5));
    ARight = int64_t(std::floor(CX + DX - 0.5)) + 1;
    return ALeft < ARight;
}

// The pen takes the pixels with a 4-neighbour outside the ellipse. Every row
// of a convex shape is one run, so the pixels left to the brush are the row
// without its ends, cut to the runs above and below.
bool TCanvas::EllipseRow(const TDeviceRect& ABox, int64_t Y, bool AOutline, TEllipseRow& ARow)
{
    if (!EllipseSpan(ABox, Y, ARow.Left, ARow.Right))
        return false;
    ARow.InnerLeft = ARow.Left;
    ARow.InnerRight = ARow.Right;
    if (!AOutline)
        return true;
    ARow.InnerLeft = ARow.Left + 1;
    ARow.InnerRight = ARow.Right - 1;
    for (const int64_t Next : {Y - 1, Y + 1}) {
        // Past the top or bottom row the whole row is on the rim.
        int64_t NextLeft, NextRight;
        if (!EllipseSpan(ABox, Next, NextLeft, NextRight))
            NextLeft = NextRight = ARow.Left;
        ARow.InnerLeft = std::max(ARow.InnerLeft, NextLeft);
        ARow.InnerRight = std::min(ARow.InnerRight, NextRight);
    }
    if (ARow.InnerLeft >= ARow.InnerRight)
        ARow.InnerLeft = ARow.InnerRight = ARow.Right;
    return true;
}

// Pixel by pixel rather than through QPainter, whose aliased ellipses keep
// the corners of small boxes: a 4 x 4 dot would come out square.
void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    TDeviceRect R;
    if (!DirectShapeBox(X1, Y1, X2, Y2, [](QPainter& P, const QRectF& ABox) { P.drawEllipse(ABox); }, R))
        return;
    const bool Outline = Pen.Style == psSolid;
    const bool Fill = Brush.Style == bsSolid;
    const TColor PenRgb = Resolve(Pen.Color);
    const TColor BrushRgb = Resolve(Brush.Color);
    // Only the rows on the image are walked, however large the box; the rows
    // next to them are still measured, so the outline does not follow the
    // image's edge.
    const int64_t Bottom = std::min<int64_t>(R.Bottom, FTarget->height());
    for (int64_t Y = std::max<int64_t>(R.Top, 0); Y < Bottom; ++Y) {
        TEllipseRow Row;
        if (!EllipseRow(R, Y, Outline, Row))
            continue;
        if (Outline) {
            FillDevice({Row.Left, Y, Row.InnerLeft, Y + 1}, PenRgb);
            FillDevice({Row.InnerRight, Y, Row.Right, Y + 1}, PenRgb);
        }
        if (Fill)
            FillDevice({Row.InnerLeft, Y, Row.InnerRight, Y + 1}, BrushRgb);
    }
    Changed(R);
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    const bool Outline = Pen.Style == psSolid;
    if (!HasSurface() || (!Outline && Brush.Style == bsClear))
        return;
    const TDeviceRect R = ShapeBox(X1, Y1, X2, Y2);
    if (R.Left == R.Right || R.Top == R.Bottom)
        return;
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    SelectTools(P, true);

    // QPainter's outline covers both edges of its box; the shape's right and
    // bottom edges are left out, so an outlined box is a pixel smaller.
    const QRectF Box(double(R.Left), double(R.Top), double(R.Right - R.Left) - (Outline ? 1 : 0),
                     double(R.Bottom - R.Top) - (Outline ? 1 : 0));
    // Rays from the centre of the covered pixels, doubled to stay integral.
    const int64_t CX2 = R.Left + R.Right - 1;
    const int64_t CY2 = R.Top + R.Bottom - 1;
    P.drawPath(PieWedge(Box, 2 * (int64_t(X3) + FOrigin.X) - CX2, 2 * (int64_t(Y3) + FOrigin.Y) - CY2,
                        2 * (int64_t(X4) + FOrigin.X) - CX2, 2 * (int64_t(Y4) + FOrigin.Y) - CY2));
    Changed(R);
}
