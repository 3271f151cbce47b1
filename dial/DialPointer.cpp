// The pointer: its shapes, drawing it over the face, and the properties that
// redraw it.
//
// Outside a paint the pointer moves alone: the cached face is copied back
// over the box it covered, and the new one is drawn at once.
//
// Shapes are computed and drawn in canvas pixels, every metric scaled by the
// paint scale K (DialScaledDrawing.h). The pointer's box, FPointerRect, stays
// in logical pixels, since mouse presses are tested against it: it is the
// logical box that covers every canvas pixel drawn, and K times it is the
// area wiped before the next pointer is drawn.
#include "dial/DialButton.h"
#include "dial/internal/DialScaledDrawing.h"
#include "dial/internal/DialSignals.h"

#include "platform/canvas/CanvasStateGuard.h"
#include "platform/canvas/PaintScale.h"
#include "platform/canvas/Themes.h"


#include <algorithm>

namespace {

int32_t Min3(int32_t A, int32_t B, int32_t C)
{
    return std::min({A, B, C});
}

int32_t Max3(int32_t A, int32_t B, int32_t C)
{
    return std::max({A, B, C});
}

// The pointer in canvas pixels: its angle, the centre, the radius of its
// outer end, its size in percent and the paint scale.
struct TPointerShape {
    TDialAngle Angle;
    TPoint Center;
    int32_t Radius;
    int32_t Size;
    int Scale;

    // APercent of the radius, rounded down; formed in 64 bits, as the
    // scaled radius times 100 may not fit in 32.
    int32_t Part(int64_t APercent, int64_t ADivisor = 100) const { return int32_t(APercent * Radius / ADivisor); }
};

// The box of the dot, and of an owner-drawn pointer, centred on a corner of
// the block of its point: moved one logical pixel right or down on that side
// of the centre, since Ellipse leaves out the right and bottom edges of its
// box.
TRect DotBox(const TCustomDialButton& ADial, const TPointerShape& AShape)
{
    const int K = AShape.Scale;
    const int32_t S = AShape.Part(AShape.Size, 200);
    TPoint P = ADial.AngleToPoint(AShape.Angle, AShape.Center, AShape.Radius - S);
    if (AShape.Center.X < P.X)
        P.X += K;
    if (AShape.Center.Y < P.Y)
        P.Y += K;
    return rotaview::Rect(P.X - S, P.Y - S, P.X + S, P.Y + S);
}

// The line from the outer end inwards; its box, by its end points.
TRect DrawLinePointer(const TCustomDialButton& ADial, TCanvas& ACanvas, const TPointerShape& AShape)
{
    const TPoint P1 = ADial.AngleToPoint(AShape.Angle, AShape.Center, AShape.Radius);
    const TPoint P2 = ADial.AngleToPoint(AShape.Angle, AShape.Center, AShape.Part(101 - AShape.Size));
    DialScaled::Line(ACanvas, P1, P2, AShape.Scale);
    return rotaview::Rect(std::min(P1.X, P2.X), std::min(P1.Y, P2.Y), std::max(P1.X, P2.X), std::max(P1.Y, P2.Y));
}

// The two back corners lie around the tip, 150 degrees to either side of the
// pointer's direction. The angles are left to wrap in 16 bits: the
// conversion to radians reads them back as signed. Above 1x the outline is
// a pen K pixels wide through the middles of the corners' blocks.
TRect DrawTrianglePointer(const TCustomDialButton& ADial, TCanvas& ACanvas, const TPointerShape& AShape)
{
    const int32_t S = AShape.Part(AShape.Size);
    const TPoint P1 = ADial.AngleToPoint(AShape.Angle, AShape.Center, AShape.Radius);
    const TPoint P2 = ADial.AngleToPoint(TDialAngle(AShape.Angle - 1500), P1, S);
    const TPoint P3 = ADial.AngleToPoint(TDialAngle(AShape.Angle + 1500), P1, S);
    if (AShape.Scale == 1) {
        const TPoint Corners[] = {P1, P2, P3};
        ACanvas.Polygon(Corners, 3);
    } else {
        const TPoint Corners[] = {DialScaled::BlockMiddle(P1, AShape.Scale), DialScaled::BlockMiddle(P2, AShape.Scale),
                                  DialScaled::BlockMiddle(P3, AShape.Scale)};
        const TCanvasStateGuard Pen(ACanvas, TCanvasStateGuard::cgPenWidth);
        ACanvas.Pen.Width = DialScaled::StrokeWidth(ACanvas.Pen.Width, AShape.Scale);
        ACanvas.Polygon(Corners, 3);
    }
    return rotaview::Rect(Min3(P1.X, P2.X, P3.X), Min3(P1.Y, P2.Y, P3.Y), Max3(P1.X, P2.X, P3.X), Max3(P1.Y, P2.Y, P3.Y));
}

// The dot in the box DotBox gives; its box.
TRect DrawDotPointer(const TCustomDialButton& ADial, TCanvas& ACanvas, const TPointerShape& AShape)
{
    const TRect Box = DotBox(ADial, AShape);
    ACanvas.Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom);
    return Box;
}

} // namespace

void TCustomDialButton::PaintPointer()
{
    // Without the face bitmap there is nothing to wipe the old pointer with;
    // the first paint makes it and draws the pointer anyway.
    if (!HandleAllocated() || !FBitmap)
        return;
    // Wipe and shape reach the screen in one update.
    const TCanvasUpdateBatch OneUpdate(*this);

    const int K = PaintScale();
    // The pointer reaches to a pixel inside the flat top.
    const int32_t AR = (FRadius * (100 - FButtonEdge)) / 100 - 1;
    ErasePointer(AR);
    TCanvas& Target = *Canvas();
    const TColor Color = FState ? FPointerColor : FPointerColorOff;
    Target.Pen.Color = Color;
    Target.Brush.Color = Color;
    const TPointerShape Shape{Angle(), CanvasCenter(), K * AR, FPointerSize, K};

    switch (FPointerShape) {
    case psLine: FPointerRect = rotaview::CoveringRect(DrawLinePointer(*this, Target, Shape), K); break;
    case psTriangle: FPointerRect = rotaview::CoveringRect(DrawTrianglePointer(*this, Target, Shape), K); break;
    case psDot: FPointerRect = rotaview::CoveringRect(DrawDotPointer(*this, Target, Shape), K); break;
    case psOwnerDraw:
        // Without a handler the box of the last pointer stays as it is, so
        // it does not grow with every call.
        if (!FOnDrawPointer)
            return;
        DrawOwnerPointer(DotBox(*this, Shape));
        break;
    }
    InflateRect(FPointerRect, 1, 1);
}

// Copies the face back over the last pointer's box; before the first
// pointer, over the whole reach of AReach pixels around the centre.
void TCustomDialButton::ErasePointer(int32_t AReach)
{
    const TPoint C = Center();
    if (FPointerRect.Left < 0)
        FPointerRect = rotaview::Rect(C.X - AReach, C.Y - AReach, C.X + AReach + 1, C.Y + AReach + 1);
    const TRect Wipe = rotaview::ScaleRect(FPointerRect, PaintScale());
    Canvas()->CopyRect(Wipe, *FBitmap->Canvas(), Wipe);
}

// The handler draws in ABox, in canvas pixels, clipped to the ellipse one
// logical pixel around it. The pointer's box is set before it runs, so it
// holds also when the handler fails.
void TCustomDialButton::DrawOwnerPointer(const TRect& ABox)
{
    TCanvas& Target = *Canvas();
    FPointerRect = rotaview::CoveringRect(ABox, PaintScale());
    TRect Clip = ABox;
    InflateRect(Clip, PaintScale(), PaintScale());
    const TCanvasStateGuard ClipLifted(Target, TCanvasStateGuard::cgClip);
    Target.SetEllipticClip(Clip);
    // A copy: the handler may replace itself while it runs.
    const TDialDrawEvent Handler = FOnDrawPointer;
    Handler(this, ABox);
}

void TCustomDialButton::SetState(bool AValue)
{
    if (AValue == FState)
        return;
    FState = AValue;
    // An owner-drawn pointer may fail or even delete the dial; the state has
    // changed all the same.
    DialSignals::StepThenSignal(this, [this] { PaintPointer(); }, [this] { Q_EMIT stateChanged(FState); });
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
