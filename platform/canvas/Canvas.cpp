// TCanvas's state (target, painter, clip, origin) and the shapes written
// straight into the image: lines, rectangles, the focus rectangle and single
// pixels, so GDI's pixel rules hold exactly and the elliptic clip is tested
// per row. Ellipses and pies: CanvasEllipse.cpp; polygons: CanvasPolygon.cpp;
// copies: CanvasCopy.cpp. Pies, wide pens and stretched copies go through a
// QPainter that stays open on the target, clipped to the very same rows.
#include "platform/canvas/Canvas.h"

#include "platform/canvas/Colors.h"
#include "platform/canvas/internal/ImageRows.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QRgb>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr TColor FromRgb32(QRgb APixel)
{
    return ((APixel >> 16) & 0xFFu) | (APixel & 0xFF00u) | ((APixel & 0xFFu) << 16);
}

// Formats whose pixels are QRgb words, the only ones drawn on. Drawing writes
// only opaque pixels, for which premultiplication changes nothing, so an
// image that starts transparent holds exactly what was drawn on it; only
// copies carry a source's transparency over.
bool IsDirect(const QImage& AImage)
{
    switch (AImage.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

} // namespace

TCanvas::TCanvas() = default;

TCanvas::~TCanvas()
{
    EndPaint();
}

void TCanvas::SetTarget(QImage* AImage)
{
    EndPaint();
    FTarget = AImage;
    if (FTarget && !FTarget->isNull() && !IsDirect(*FTarget))
        qWarning("TCanvas: the target is not a 32-bit RGB image; nothing will be drawn on it");
}

void TCanvas::EndPaint()
{
    if (FPainter && FPainter->isActive())
        FPainter->end();
}

bool TCanvas::HasSurface() const
{
    if (!FTarget && OnTargetWanted)
        OnTargetWanted();
    return FTarget && !FTarget->isNull() && IsDirect(*FTarget);
}

// QImage copies an image that is being painted on rather than share it, so
// the painter and direct writes always see the same buffer.
QPainter& TCanvas::Painter()
{
    if (!FPainter)
        FPainter = std::make_unique<QPainter>();
    // An image that shares its pixels with others gets its own first: a
    // painter begun on shared pixels would keep the engine of the pixels it
    // leaves behind.
    if (!FPainter->isActive() && !FTarget->isDetached())
        FTarget->detach();
    if (!FPainter->isActive() && FPainter->begin(FTarget)) {
        FPainter->setRenderHint(QPainter::Antialiasing, false);
        if (FHasClip)
            ApplyClip();
    }
    return *FPainter;
}

// Built from the same rows as VisibleSpan, so painted shapes and directly
// written pixels are clipped alike.
void TCanvas::ApplyClip()
{
    std::vector<QRect> Rows;
    const int64_t Top = std::max<int64_t>(FClipBox.Top, 0);
    const int64_t Bottom = std::min<int64_t>(FClipBox.Bottom, FTarget->height());
    for (int64_t Y = Top; Y < Bottom; ++Y) {
        int64_t Left, Right;
        if (!VisibleSpan(Y, Left, Right))
            continue;
        if (!Rows.empty()) {
            QRect& Last = Rows.back();
            if (Last.bottom() == Y - 1 && Last.left() == Left && Last.right() == Right - 1) {
                Last.setBottom(int(Y));
                continue;
            }
        }
        Rows.emplace_back(int(Left), int(Y), int(Right - Left), 1);
    }
    QRegion Region;
    Region.setRects(Rows.data(), int(Rows.size()));
    FPainter->setClipRegion(Region);
}

void TCanvas::SelectTools(QPainter& APainter, bool AWithBrush)
{
    if (Pen.Style == psSolid)
        APainter.setPen(QPen(rotaview::ToQColor(Resolve(Pen.Color)), std::max(Pen.Width, 1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        APainter.setPen(Qt::NoPen);
    if (AWithBrush && Brush.Style == bsSolid)
        APainter.setBrush(rotaview::ToQColor(Resolve(Brush.Color)));
    else
        APainter.setBrush(Qt::NoBrush);
}

TColor TCanvas::Resolve(TColor AColor) const
{
    return FPalette ? ColorToRGB(AColor, *FPalette) : ColorToRGB(AColor);
}

TCanvas::TDeviceRect TCanvas::ToDevice(int X1, int Y1, int X2, int Y2) const
{
    return {int64_t(X1) + FOrigin.X, int64_t(Y1) + FOrigin.Y, int64_t(X2) + FOrigin.X, int64_t(Y2) + FOrigin.Y};
}

// Shapes take their box's corners in either order, as GDI does.
TCanvas::TDeviceRect TCanvas::ShapeBox(int X1, int Y1, int X2, int Y2) const
{
    const TDeviceRect R = ToDevice(X1, Y1, X2, Y2);
    return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right), std::max(R.Top, R.Bottom)};
}

void TCanvas::Changed(const TDeviceRect& ARect)
{
    if (!OnChanged || !HasSurface())
        return;
    int64_t Left = std::max<int64_t>(ARect.Left, 0);
    int64_t Top = std::max<int64_t>(ARect.Top, 0);
    int64_t Right = std::min<int64_t>(ARect.Right, FTarget->width());
    int64_t Bottom = std::min<int64_t>(ARect.Bottom, FTarget->height());
    if (FHasClip) {
        Left = std::max<int64_t>(Left, FClipBox.Left);
        Top = std::max<int64_t>(Top, FClipBox.Top);
        Right = std::min<int64_t>(Right, FClipBox.Right);
        Bottom = std::min<int64_t>(Bottom, FClipBox.Bottom);
    }
    if (Left < Right && Top < Bottom)
        OnChanged(rotaview::Rect(int32_t(Left), int32_t(Top), int32_t(Right), int32_t(Bottom)));
}

bool TCanvas::VisibleSpan(int64_t Y, int64_t& ALeft, int64_t& ARight) const
{
    if (Y < 0 || Y >= FTarget->height())
        return false;
    ALeft = 0;
    ARight = FTarget->width();
    if (FHasClip) {
        int64_t Left, Right;
        if (!EllipseSpan({FClipBox.Left, FClipBox.Top, FClipBox.Right, FClipBox.Bottom}, Y, Left, Right))
            return false;
        ALeft = std::max(ALeft, Left);
        ARight = std::min(ARight, Right);
    }
    return ALeft < ARight;
}

bool TCanvas::VisibleSpan(int64_t Y, const TDeviceRect& AWithin, int64_t& ALeft, int64_t& ARight) const
{
    if (!VisibleSpan(Y, ALeft, ARight))
        return false;
    ALeft = std::max(ALeft, AWithin.Left);
    ARight = std::min(ARight, AWithin.Right);
    return ALeft < ARight;
}

void TCanvas::FillDevice(const TDeviceRect& ARect, TColor ARgb)
{
    const QRgb Pixel = rotaview::OpaquePixel(ARgb);
    const int64_t Bottom = std::min<int64_t>(ARect.Bottom, FTarget->height());
    rotaview::TImageRows Rows(*FTarget);
    // Without a clip every row shows the same span: found once, not per row.
    int64_t Left = std::max<int64_t>(ARect.Left, 0);
    int64_t Right = std::min<int64_t>(ARect.Right, FTarget->width());
    for (int64_t Y = std::max<int64_t>(ARect.Top, 0); Y < Bottom; ++Y) {
        if (FHasClip && !VisibleSpan(Y, ARect, Left, Right))
            continue;
        if (Left >= Right)
            break;
        QRgb* Row = Rows[Y];
        std::fill(Row + Left, Row + Right, Pixel);
    }
}

void TCanvas::PlotDevice(int64_t X, int64_t Y, TColor ARgb)
{
    FillDevice({X, Y, X + 1, Y + 1}, ARgb);
}

// The result is opaque, as every drawn pixel is: on a transparent image a
// pixel that showed nothing would otherwise become one that adds colour.
void TCanvas::InvertDevice(int64_t X, int64_t Y)
{
    int64_t Left, Right;
    if (!VisibleSpan(Y, Left, Right) || X < Left || X >= Right)
        return;
    QRgb& Pixel = reinterpret_cast<QRgb*>(FTarget->scanLine(int(Y)))[X];
    Pixel = (Pixel ^ 0x00FFFFFFu) | 0xFF000000u;
}

// Bresenham in closed form: the minor coordinate of step K is rounded from
// K * MinorDelta / Steps, so the steps off the image are skipped rather than
// walked, however far away the ends lie. The last pixel is left out.
void TCanvas::LineDevice(int64_t X0, int64_t Y0, int64_t X1, int64_t Y1, TColor ARgb)
{
    const int64_t DX = X1 - X0;
    const int64_t DY = Y1 - Y0;
    const bool XMajor = std::abs(DX) >= std::abs(DY);
    const int64_t Steps = XMajor ? std::abs(DX) : std::abs(DY);
    if (Steps == 0)
        return;
    const int64_t MinorDelta = XMajor ? std::abs(DY) : std::abs(DX);
    const int64_t Major0 = XMajor ? X0 : Y0;
    const int64_t Minor0 = XMajor ? Y0 : X0;
    const int64_t MajorSign = (XMajor ? DX : DY) < 0 ? -1 : 1;
    const int64_t MinorSign = (XMajor ? DY : DX) < 0 ? -1 : 1;
    const int64_t Extent = XMajor ? FTarget->width() : FTarget->height();

    int64_t First, Last;
    if (MajorSign > 0) {
        First = std::max<int64_t>(0, -Major0);
        Last = std::min(Steps, Extent - Major0);
    } else {
        First = std::max<int64_t>(0, Major0 - Extent + 1);
        Last = std::min(Steps, Major0 + 1);
    }
    for (int64_t K = First; K < Last; ++K) {
        const __int128 Numerator = __int128(2) * K * MinorDelta + Steps;
        const int64_t Minor = Minor0 + MinorSign * int64_t(Numerator / (__int128(2) * Steps));
        const int64_t Major = Major0 + MajorSign * K;
        if (XMajor)
            PlotDevice(Major, Minor, ARgb);
        else
            PlotDevice(Minor, Major, ARgb);
    }
}

void TCanvas::MoveTo(int X, int Y)
{
    FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y)
{
    const TPoint From = FPenPos;
    FPenPos = {X, Y};
    if (!HasSurface() || Pen.Style == psClear || From == FPenPos)
        return;
    const TDeviceRect Ends = ToDevice(From.X, From.Y, X, Y);
    TDeviceRect Bounds{std::min(Ends.Left, Ends.Right), std::min(Ends.Top, Ends.Bottom),
                       std::max(Ends.Left, Ends.Right) + 1, std::max(Ends.Top, Ends.Bottom) + 1};
    if (Pen.Width > 1) {
        QPainter& P = Painter();
        if (!P.isActive())
            return;
        SelectTools(P, false);
        P.drawLine(QPointF(double(Ends.Left), double(Ends.Top)), QPointF(double(Ends.Right), double(Ends.Bottom)));
        const int64_t Reach = Pen.Width / 2 + 1;
        Bounds = {Bounds.Left - Reach, Bounds.Top - Reach, Bounds.Right + Reach, Bounds.Bottom + Reach};
    } else {
        LineDevice(Ends.Left, Ends.Top, Ends.Right, Ends.Bottom, Resolve(Pen.Color));
    }
    Changed(Bounds);
}

// A pen wider than a pixel goes through QPainter and straddles the shape's
// outline, which the box's right and bottom edges leave out.
void TCanvas::StrokeWide(const TDeviceRect& ABox, const TPainterShape& AShape)
{
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    SelectTools(P, true);
    AShape(P, QRectF(double(ABox.Left), double(ABox.Top), double(ABox.Right - ABox.Left - 1), double(ABox.Bottom - ABox.Top - 1)));
    const int64_t Reach = Pen.Width / 2 + 1;
    Changed({ABox.Left - Reach, ABox.Top - Reach, ABox.Right + Reach, ABox.Bottom + Reach});
}

// The box of a shape outlined with the pen and filled with the brush, for the
// caller to write into the image. False when nothing is left to write: no
// surface, neither pen nor brush, an empty box, or a wide pen, with which
// AWide has drawn the whole shape.
bool TCanvas::DirectShapeBox(int X1, int Y1, int X2, int Y2, const TPainterShape& AWide, TDeviceRect& ABox)
{
    const bool Outline = Pen.Style == psSolid;
    if (!HasSurface() || (!Outline && Brush.Style != bsSolid))
        return false;
    ABox = ShapeBox(X1, Y1, X2, Y2);
    if (ABox.Left == ABox.Right || ABox.Top == ABox.Bottom)
        return false;
    if (Outline && Pen.Width > 1) {
        StrokeWide(ABox, AWide);
        return false;
    }
    return true;
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    TDeviceRect R;
    if (!DirectShapeBox(X1, Y1, X2, Y2, [](QPainter& P, const QRectF& ABox) { P.drawRect(ABox); }, R))
        return;
    const bool Outline = Pen.Style == psSolid;
    const bool Fill = Brush.Style == bsSolid;
    if (Fill)
        FillDevice(Outline ? TDeviceRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1} : R, Resolve(Brush.Color));
    if (Outline) {
        const TColor Rgb = Resolve(Pen.Color);
        FillDevice({R.Left, R.Top, R.Right, R.Top + 1}, Rgb);
        FillDevice({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Rgb);
        FillDevice({R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, Rgb);
        FillDevice({R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}, Rgb);
    }
    Changed(R);
}

void TCanvas::FillRect(const TRect& ARect)
{
    if (!HasSurface() || Brush.Style == bsClear)
        return;
    const TDeviceRect R = ToDevice(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    FillDevice(R, Resolve(Brush.Color));
    Changed(R);
}

// Every other dot of the outline, counted from the top-left one. Each
// outline pixel is visited once, so a second call restores the first.
void TCanvas::DrawFocusRect(const TRect& ARect, int ADotSize)
{
    if (!HasSurface())
        return;
    const TDeviceRect R = ToDevice(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    if (R.Right <= R.Left || R.Bottom <= R.Top)
        return;
    const int64_t Dot = std::max(ADotSize, 1);
    const auto InvertDotted = [&](int64_t Y, int64_t Left, int64_t Right) {
        if (Y < 0 || Y >= FTarget->height())
            return;
        // Only the part on the image is walked; the dots keep their phase.
        Left = std::max<int64_t>(Left, 0);
        Right = std::min<int64_t>(Right, FTarget->width());
        for (int64_t X = Left; X < Right; ++X)
            if (((X - R.Left) / Dot + (Y - R.Top) / Dot) % 2 == 0)
                InvertDevice(X, Y);
    };
    // The bands of the outline never overlap, however small the rectangle.
    const int64_t TopEnd = std::min(R.Top + Dot, R.Bottom);
    const int64_t BottomStart = std::max(R.Bottom - Dot, TopEnd);
    const int64_t LeftEnd = std::min(R.Left + Dot, R.Right);
    const int64_t RightStart = std::max(R.Right - Dot, LeftEnd);
    for (int64_t Y = R.Top; Y < TopEnd; ++Y)
        InvertDotted(Y, R.Left, R.Right);
    for (int64_t Y = BottomStart; Y < R.Bottom; ++Y)
        InvertDotted(Y, R.Left, R.Right);
    const int64_t Top = std::max<int64_t>(TopEnd, 0);
    const int64_t Bottom = std::min<int64_t>(BottomStart, FTarget->height());
    for (int64_t Y = Top; Y < Bottom; ++Y) {
        InvertDotted(Y, R.Left, LeftEnd);
        InvertDotted(Y, RightStart, R.Right);
    }
    Changed(R);
}

TColor TCanvas::Pixel(int X, int Y) const
{
    if (!HasSurface())
        return clNone;
    const int64_t DX = int64_t(X) + FOrigin.X;
    const int64_t DY = int64_t(Y) + FOrigin.Y;
    if (DX < 0 || DY < 0 || DX >= FTarget->width() || DY >= FTarget->height())
        return clNone;
    return FromRgb32(reinterpret_cast<const QRgb*>(FTarget->constScanLine(int(DY)))[DX]);
}

void TCanvas::SetPixel(int X, int Y, TColor AColor)
{
    if (!HasSurface())
        return;
    const int64_t DX = int64_t(X) + FOrigin.X;
    const int64_t DY = int64_t(Y) + FOrigin.Y;
    PlotDevice(DX, DY, Resolve(AColor));
    Changed({DX, DY, DX + 1, DY + 1});
}

TPoint TCanvas::SetViewportOrg(int X, int Y)
{
    const TPoint Previous = FOrigin;
    FOrigin = {X, Y};
    return Previous;
}

void TCanvas::SetEllipticClip(const TRect& ABox)
{
    FHasClip = true;
    FClipBox = rotaview::Rect(std::min(ABox.Left, ABox.Right), std::min(ABox.Top, ABox.Bottom),
                    std::max(ABox.Left, ABox.Right), std::max(ABox.Top, ABox.Bottom));
    if (FPainter && FPainter->isActive())
        ApplyClip();
}

void TCanvas::ClearClip()
{
    FHasClip = false;
    if (FPainter && FPainter->isActive())
        FPainter->setClipping(false);
}
