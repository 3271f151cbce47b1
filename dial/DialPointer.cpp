// The pointer: its shapes, drawing it over the face, and the properties that
// redraw it.
//
// Outside a paint the pointer moves alone: the cached face is copied back
// over the box it covered, and the new one is drawn at once.
//
// Shapes are computed and drawn in canvas pixels, every metric scaled by the
// paint scale K (DialScaledDrawing.h). The pointer's box, the painter's
// FPointerRect, stays in logical pixels, since mouse presses are tested
// against it: it is the logical box that covers every canvas pixel drawn, and
// K times it is the area wiped before the next pointer is drawn.
#include "dial/DialButton.h"
#include "dial/internal/DialArc.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialLook.h"
#include "dial/internal/DialScaledDrawing.h"
#include "dial/internal/StepThen.h"

#include "platform/canvas/CanvasStateGuard.h"
#include "platform/canvas/PaintScale.h"
#include "platform/canvas/Themes.h"

#include <algorithm>
#include <optional>

using rotaview::TDialArc;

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
TRect DotBox(const TPointerShape& AShape)
{
    const int K = AShape.Scale;
    const int32_t S = AShape.Part(AShape.Size, 200);
    TPoint P = TDialArc::PointAt(AShape.Angle, AShape.Center, AShape.Radius - S);
    if (AShape.Center.X < P.X)
        P.X += K;
    if (AShape.Center.Y < P.Y)
        P.Y += K;
    return rotaview::Rect(P.X - S, P.Y - S, P.X + S, P.Y + S);
}

// The line's ends: the outer one, then the inner one.
struct TLineEnds {
    TPoint Outer;
    TPoint Inner;
};

TLineEnds LineEnds(const TPointerShape& AShape)
{
    return TLineEnds{TDialArc::PointAt(AShape.Angle, AShape.Center, AShape.Radius),
                     TDialArc::PointAt(AShape.Angle, AShape.Center, AShape.Part(101 - AShape.Size))};
}

TRect BoxOf(const TLineEnds& AEnds)
{
    const TPoint P1 = AEnds.Outer;
    const TPoint P2 = AEnds.Inner;
    return rotaview::Rect(std::min(P1.X, P2.X), std::min(P1.Y, P2.Y), std::max(P1.X, P2.X), std::max(P1.Y, P2.Y));
}

// The line from the outer end inwards; its box, by its end points.
TRect DrawLinePointer(TCanvas& ACanvas, const TPointerShape& AShape)
{
    const TLineEnds Ends = LineEnds(AShape);
    rotaview::ScaledLine(ACanvas, Ends.Outer, Ends.Inner, AShape.Scale);
    return BoxOf(Ends);
}

// The two back corners lie around the tip, 150 degrees to either side of the
// pointer's direction. The angles are left to wrap in 16 bits: the
// conversion to radians reads them back as signed. Above 1x the outline is
// a pen K pixels wide through the middles of the corners' blocks.
TRect DrawTrianglePointer(TCanvas& ACanvas, const TPointerShape& AShape)
{
    const int32_t S = AShape.Part(AShape.Size);
    const TPoint P1 = TDialArc::PointAt(AShape.Angle, AShape.Center, AShape.Radius);
    const TPoint P2 = TDialArc::PointAt(TDialAngle(AShape.Angle - 1500), P1, S);
    const TPoint P3 = TDialArc::PointAt(TDialAngle(AShape.Angle + 1500), P1, S);
    if (AShape.Scale == 1) {
        const TPoint Corners[] = {P1, P2, P3};
        ACanvas.Polygon(Corners, 3);
    } else {
        const TPoint Corners[] = {rotaview::BlockMiddle(P1, AShape.Scale), rotaview::BlockMiddle(P2, AShape.Scale),
                                  rotaview::BlockMiddle(P3, AShape.Scale)};
        const TCanvasStateGuard Pen(ACanvas, TCanvasStateGuard::cgPenWidth);
        ACanvas.Pen.Width = rotaview::ScaledStrokeWidth(ACanvas.Pen.Width, AShape.Scale);
        ACanvas.Polygon(Corners, 3);
    }
    return rotaview::Rect(Min3(P1.X, P2.X, P3.X), Min3(P1.Y, P2.Y, P3.Y), Max3(P1.X, P2.X, P3.X), Max3(P1.Y, P2.Y, P3.Y));
}

// The dot in the box DotBox gives; its box.
TRect DrawDotPointer(TCanvas& ACanvas, const TPointerShape& AShape)
{
    const TRect Box = DotBox(AShape);
    ACanvas.Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom);
    return Box;
}

// ---- The flat face's pointer: the same shapes at the same points, drawn
// smoothly. Every point stands for the middle of its block.

TExactPoint Middle(TPoint APoint, int AScale)
{
    return TExactPoint{APoint.X + AScale / 2.0, APoint.Y + AScale / 2.0};
}

// A line one logical pixel wide would look faint once smoothed: it is two,
// and a fortieth of the face's radius on a large face.
TRect DrawSmoothLinePointer(TCanvas& ACanvas, const TPointerShape& AShape, TColor AColor)
{
    const int K = AShape.Scale;
    const TLineEnds Ends = LineEnds(AShape);
    const double Width = std::max(2.0 * K, AShape.Radius / 40.0);
    ACanvas.SmoothLine(Middle(Ends.Outer, K), Middle(Ends.Inner, K), Width, AColor);
    TRect Box = BoxOf(Ends);
    const int32_t Reach = int32_t(Width / 2) + K;
    InflateRect(Box, Reach, Reach);
    return Box;
}

TRect DrawSmoothTrianglePointer(TCanvas& ACanvas, const TPointerShape& AShape, TColor AColor)
{
    const int K = AShape.Scale;
    const int32_t S = AShape.Part(AShape.Size);
    const TPoint P1 = TDialArc::PointAt(AShape.Angle, AShape.Center, AShape.Radius);
    const TPoint P2 = TDialArc::PointAt(TDialAngle(AShape.Angle - 1500), P1, S);
    const TPoint P3 = TDialArc::PointAt(TDialAngle(AShape.Angle + 1500), P1, S);
    const TExactPoint Corners[] = {Middle(P1, K), Middle(P2, K), Middle(P3, K)};
    ACanvas.SmoothPolygon(Corners, 3, AColor);
    return rotaview::Rect(Min3(P1.X, P2.X, P3.X), Min3(P1.Y, P2.Y, P3.Y), Max3(P1.X, P2.X, P3.X) + K,
                          Max3(P1.Y, P2.Y, P3.Y) + K);
}

TRect DrawSmoothDotPointer(TCanvas& ACanvas, const TPointerShape& AShape, TColor AColor)
{
    const TRect Box = DotBox(AShape);
    const TExactPoint Centre{(Box.Left + Box.Right) / 2.0, (Box.Top + Box.Bottom) / 2.0};
    ACanvas.SmoothDisc(Centre, (Box.Right - Box.Left) / 2.0, AColor, 0, AColor);
    return Box;
}

// The pointer of shape AKind in AShape's place, smooth on a flat face, and
// its box; none for an owner-drawn one, which its handler draws.
std::optional<TRect> DrawShape(TCanvas& ACanvas, TDialPointerShape AKind, const TPointerShape& AShape, TColor AColor,
                               bool ASmooth)
{
    switch (AKind) {
    case psLine: return ASmooth ? DrawSmoothLinePointer(ACanvas, AShape, AColor) : DrawLinePointer(ACanvas, AShape);
    case psTriangle:
        return ASmooth ? DrawSmoothTrianglePointer(ACanvas, AShape, AColor) : DrawTrianglePointer(ACanvas, AShape);
    case psDot: return ASmooth ? DrawSmoothDotPointer(ACanvas, AShape, AColor) : DrawDotPointer(ACanvas, AShape);
    case psOwnerDraw: break;
    }
    return std::nullopt;
}

} // namespace

void TCustomDialButton::PaintPointer()
{
    rotaview::TDialFacePainter& P = d->Painter();
    // Without the face bitmap there is nothing to wipe the old pointer with;
    // the first paint makes it and draws the pointer anyway.
    if (!HandleAllocated() || !P.FBitmap)
        return;
    // Wipe and shape reach the screen in one update.
    const TCanvasUpdateBatch OneUpdate(*this);

    const int K = PaintScale();
    const rotaview::TDialLook* Look = P.LookIfAny();
    // The pointer reaches to a pixel inside the flat top; a flat face has
    // none, and its pointer reaches as far as on a face of the default edge.
    const bool Flat = Look && Look->FFaceStyle == fsFlat;
    const int32_t Edge = Flat ? rotaview::TDialLook::FlatButtonEdge : P.FButtonEdge;
    const int32_t AR = (d->FRadius * (100 - Edge)) / 100 - 1;
    // A skin lays its square over the pointer's place anyway, where it
    // changed: a wipe there would only make more to lay.
    const TRect Wiped = Look && Look->Skinned() ? TRect{} : P.ErasePointer(AR);
    TCanvas& Target = *Canvas();
    const TColor Color = d->FState ? P.FPointerColor : P.FPointerColorOff;
    Target.Pen.Color = Color;
    Target.Brush.Color = Color;
    const TPointerShape Shape{d->Arc().AngleOf(d->ShownPosition()), CanvasCenter(), K * AR, P.FPointerSize, K};

    std::optional<TRect> Box;
    // A skin shows the pointer; a press finds it where the line stands.
    if (Look && P.PaintLookUnderPointer(Wiped))
        Box = BoxOf(LineEnds(Shape));
    else
        Box = DrawShape(Target, P.FPointerShape, Shape, Color, Flat);
    if (Box)
        P.FPointerRect = rotaview::CoveringRect(*Box, K);
    // Without a handler the box of the last pointer stays as it is, so it
    // does not grow with every call.
    else if (!d->HandlersIfAny() || !d->HandlersIfAny()->OnDrawPointer || !DrawOwnerPointer(DotBox(Shape)))
        return;
    InflateRect(P.FPointerRect, 1, 1);
}

// Copies the face back over the last pointer's box; before the first
// pointer, over the whole reach of AReach pixels around the centre.
TRect rotaview::TDialFacePainter::ErasePointer(int32_t AReach)
{
    const TPoint C = D.FDial->Center();
    if (FPointerRect.Left < 0)
        FPointerRect = rotaview::Rect(C.X - AReach, C.Y - AReach, C.X + AReach + 1, C.Y + AReach + 1);
    const TRect Wipe = rotaview::ScaleRect(FPointerRect, D.FDial->PaintScale());
    D.FDial->Canvas()->CopyRect(Wipe, *FBitmap->Canvas(), Wipe);
    return Wipe;
}

// The handler draws in ABox, in canvas pixels, clipped to the ellipse one
// logical pixel around it. The pointer's box is set before it runs, so it
// holds also when the handler fails. False when the handler deleted the dial.
bool TCustomDialButton::DrawOwnerPointer(const TRect& ABox)
{
    TCanvas& Target = *Canvas();
    d->Painter().FPointerRect = rotaview::CoveringRect(ABox, PaintScale());
    TRect Clip = ABox;
    InflateRect(Clip, PaintScale(), PaintScale());
    Target.SetEllipticClip(Clip);
    // A copy: the handler may replace itself while it runs.
    const TDialDrawEvent Handler = d->Handlers().OnDrawPointer;
    return rotaview::StepThen(this, [&] { Handler(this, ABox); }, [&] { Target.ClearClip(); });
}

TRect TCustomDialButton::PointerRect() const { return d->Painter().FPointerRect; }

TDialDrawEvent TCustomDialButton::OnDrawPointer() const
{
    return d->HandlersIfAny() ? d->HandlersIfAny()->OnDrawPointer : nullptr;
}

void TCustomDialButton::SetOnDrawPointer(TDialDrawEvent AHandler)
{
    if (AHandler || d->HandlersIfAny())
        d->Handlers().OnDrawPointer = std::move(AHandler);
}

bool TCustomDialButton::State() const { return d->FState; }

void TCustomDialButton::SetState(bool AValue)
{
    if (AValue == d->FState)
        return;
    d->FState = AValue;
    // An owner-drawn pointer may fail or even delete the dial; the state has
    // changed all the same.
    rotaview::StepThen(this, [this] { PaintPointer(); }, [this] { Q_EMIT stateChanged(d->FState); });
}

TColor TCustomDialButton::PointerColorOn() const { return d->Painter().FPointerColor; }

void TCustomDialButton::SetPointerColorOn(TColor AValue)
{
    if (AValue == d->Painter().FPointerColor)
        return;
    d->Painter().FPointerColor = AValue;
    if (d->FState)
        PaintPointer();
}

TColor TCustomDialButton::PointerColorOff() const { return d->Painter().FPointerColorOff; }

void TCustomDialButton::SetPointerColorOff(TColor AValue)
{
    if (AValue == d->Painter().FPointerColorOff)
        return;
    d->Painter().FPointerColorOff = AValue;
    if (!d->FState)
        PaintPointer();
}

int32_t TCustomDialButton::PointerSize() const { return d->Painter().FPointerSize; }

void TCustomDialButton::SetPointerSize(int32_t AValue)
{
    AValue = std::clamp(AValue, 1, 100);
    if (AValue == d->Painter().FPointerSize)
        return;
    d->Painter().FPointerSize = AValue;
    PaintPointer();
}

TDialPointerShape TCustomDialButton::PointerShape() const { return d->Painter().FPointerShape; }

void TCustomDialButton::SetPointerShape(TDialPointerShape AValue)
{
    if (AValue == d->Painter().FPointerShape)
        return;
    d->Painter().FPointerShape = AValue;
    Invalidate();
}
