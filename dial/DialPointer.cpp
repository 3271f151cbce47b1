// The pointer, the frame and the paint cycle.
//
// A full paint lays the background, copies the cached face over it and draws
// the frame and the pointer on top. Outside a paint the pointer moves alone:
// the cached face is copied back over the box it covered, and the new one is
// drawn at once.
#include "dial/DialButton.h"

#include "platform/Themes.h"

#include <QPointer>

#include <algorithm>

namespace {

// Lifts the owner-draw clip however the handler ends.
class TClipRemover {
public:
    explicit TClipRemover(TCanvas& ACanvas)
        : FCanvas(ACanvas)
    {
    }
    ~TClipRemover() { FCanvas.ClearClip(); }
    TClipRemover(const TClipRemover&) = delete;
    TClipRemover& operator=(const TClipRemover&) = delete;

private:
    TCanvas& FCanvas;
};

} // namespace

int32_t Min3(int32_t A, int32_t B, int32_t C)
{
    return std::min({A, B, C});
}

int32_t Max3(int32_t A, int32_t B, int32_t C)
{
    return std::max({A, B, C});
}

void TCustomDialButton::Paint()
{
    if (ControlState() & csCreating)
        return;
    TCanvas& C = *Canvas();
    C.Brush.Color = ParentBrushColor();
    C.Brush.Style = bsSolid;
    const TRect Client = ClientRect();
    if (ThemeServicesEnabled() && parentWidget() && (ControlStyle() & csParentBackground))
        PaintParentBackground(Client);
    else
        C.FillRect(Client);
    PaintBitmap();
    C.Draw(0, 0, *FBitmap);
    PaintFrame();
    PaintPointer();
}

void TCustomDialButton::PaintFrame()
{
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    InflateRect(R, -1, -1);
    C.Brush.Style = bsClear;
    // Under themes the background need not be one colour; the face bitmap's
    // corner holds what lies behind the frame's top-left corner.
    if (ThemeServicesEnabled()) {
        PaintBitmap();
        C.Pen.Color = FBitmap->Canvas()->Pixel(0, 0);
    } else {
        C.Pen.Color = ParentBrushColor();
    }
    // In the background colour: wipes out an earlier focus rectangle.
    C.Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    C.Brush.Style = bsSolid;
    if (Focused())
        C.DrawFocusRect(R);
}

void TCustomDialButton::PaintPointer()
{
    // Without the face bitmap there is nothing to wipe the old pointer with;
    // the first paint makes it and draws the pointer anyway.
    if (!HandleAllocated() || !FBitmap)
        return;

    const int32_t AR = (FRadius * (100 - FButtonEdge)) / 100 - 1;
    const TPoint C = Center();
    if (FPointerRect.Left < 0)
        FPointerRect = Rect(C.X - AR, C.Y - AR, C.X + AR + 1, C.Y + AR + 1);

    TCanvas& Target = *Canvas();
    Target.CopyRect(FPointerRect, *FBitmap->Canvas(), FPointerRect);

    const TColor Color = FState ? FPointerColor : FPointerColorOff;
    Target.Pen.Color = Color;
    Target.Brush.Color = Color;
    const TDialAngle A = Angle();

    // The dot and the owner-drawn pointer share one box, moved a pixel right
    // or down on that side of the centre: Ellipse leaves out the right and
    // bottom edges of its box.
    const auto DotRect = [&] {
        const int32_t S = (FPointerSize * AR) / 200;
        TPoint P = AngleToPoint(A, C, AR - S);
        if (C.X < P.X)
            ++P.X;
        if (C.Y < P.Y)
            ++P.Y;
        return Rect(P.X - S, P.Y - S, P.X + S, P.Y + S);
    };

    switch (FPointerShape) {
    case psLine: {
        const TPoint P1 = AngleToPoint(A, C, AR);
        const TPoint P2 = AngleToPoint(A, C, ((101 - FPointerSize) * AR) / 100);
        Target.MoveTo(P1.X, P1.Y);
        Target.LineTo(P2.X, P2.Y);
        FPointerRect = Rect(std::min(P1.X, P2.X), std::min(P1.Y, P2.Y), std::max(P1.X, P2.X), std::max(P1.Y, P2.Y));
        break;
    }
    case psTriangle: {
        // The two back corners lie around the tip, 150 degrees to either side
        // of the pointer's direction. The angles are left to wrap in 16 bits:
        // the conversion to radians reads them back as signed.
        const int32_t S = (FPointerSize * AR) / 100;
        const TPoint P1 = AngleToPoint(A, C, AR);
        const TPoint P2 = AngleToPoint(TDialAngle(A - 1500), P1, S);
        const TPoint P3 = AngleToPoint(TDialAngle(A + 1500), P1, S);
        const TPoint Corners[] = {P1, P2, P3};
        Target.Polygon(Corners, 3);
        FPointerRect = Rect(Min3(P1.X, P2.X, P3.X), Min3(P1.Y, P2.Y, P3.Y), Max3(P1.X, P2.X, P3.X), Max3(P1.Y, P2.Y, P3.Y));
        break;
    }
    case psDot:
        FPointerRect = DotRect();
        Target.Ellipse(FPointerRect.Left, FPointerRect.Top, FPointerRect.Right, FPointerRect.Bottom);
        break;
    case psOwnerDraw: {
        // Without a handler the box of the last pointer stays as it is, so
        // it does not grow with every call.
        if (!FOnDrawPointer)
            return;
        FPointerRect = DotRect();
        TRect Clip = FPointerRect;
        InflateRect(Clip, 1, 1);
        Target.SetEllipticClip(Clip);
        {
            const TClipRemover Remover(Target);
            // A copy: the handler may replace itself while it runs.
            const TDialDrawEvent Handler = FOnDrawPointer;
            Handler(this, FPointerRect);
        }
        break;
    }
    }
    InflateRect(FPointerRect, 1, 1);
}

void TCustomDialButton::SetState(bool AValue)
{
    if (AValue == FState)
        return;
    FState = AValue;
    // An owner-drawn pointer may fail or even delete the dial; the state has
    // changed all the same.
    const QPointer<TCustomDialButton> Alive(this);
    try {
        PaintPointer();
    } catch (...) {
        if (Alive)
            Q_EMIT stateChanged(FState);
        throw;
    }
    if (Alive)
        Q_EMIT stateChanged(FState);
}

void TCustomDialButton::SetPointerColorOn(TColor AValue)
{
    if (AValue == FPointerColor)
        return;
    FPointerColor = AValue;
    if (FState)
        PaintPointer();
}

void TCustomDialButton::SetPointerColorOff(TColor AValue)
{
    if (AValue == FPointerColorOff)
        return;
    FPointerColorOff = AValue;
    if (!FState)
        PaintPointer();
}

void TCustomDialButton::SetPointerSize(int32_t AValue)
{
    AValue = std::clamp(AValue, 1, 100);
    if (AValue == FPointerSize)
        return;
    FPointerSize = AValue;
    PaintPointer();
}

void TCustomDialButton::SetPointerShape(TDialPointerShape AValue)
{
    if (AValue == FPointerShape)
        return;
    FPointerShape = AValue;
    Invalidate();
}
