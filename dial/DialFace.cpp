// The shaded face: the wedges of its shading, the layer that keeps them, the
// colour mixing, and painting the face into the cached bitmap.
//
// The face is a raised round button lit from the top left: a ring of thin
// pie wedges whose colours run from the highlight over the face colour to the
// shadow, a flat top in the control's colour over most of it, and a dark
// outline. The bitmap shares the client area's coordinates, since it is
// always drawn at (0, 0).
//
// The shaded button is drawn once per size and colours on a transparent
// layer (TFaceLayerCache) and laid over the bitmap at every face paint.
//
// The bitmap is in canvas pixels, PaintScale() of them per logical pixel, and
// the face is drawn there with every metric scaled: the face's box, the flat
// top and the outline's thickness (DialScaledDrawing.h).
#include "dial/DialButton.h"
#include "dial/internal/DialArc.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialFace.h"
#include "dial/internal/DialLook.h"
#include "dial/internal/DialScaledDrawing.h"

#include "platform/canvas/CanvasStateGuard.h"
#include "platform/canvas/Colors.h"
#include "platform/canvas/Themes.h"

#include <algorithm>
#include <cmath>

using rotaview::BlendColors;

namespace {

constexpr long double HalfPi = rotaview::Pi / 2;

// The low 8 bits of AValue truncated toward zero, as two's complement; any
// finite value has them, so no weight can overflow an integer conversion.
TColor LowByteOfTruncated(long double AValue)
{
    if (!std::isfinite(AValue))
        return 0;
    long double Low = std::fmod(std::trunc(AValue), 256.0L);
    if (Low < 0)
        Low += 256.0L;
    return TColor(Low);
}

// Resolved colours of the face.
struct TFaceColors {
    TColor Face;
    TColor Highlight;
    TColor Outline;
};

// The wedges of the shading in the box (0, 0)-(W, W).
void DrawShading(TCanvas& C, int32_t W, TColor AFace, TColor AHighlight)
{
    C.Pen.Style = psClear;
    C.Brush.Style = bsSolid;
    const TColor Shadow = (AFace & 0x00FEFEFE) >> 1;

    // The weights follow the position along the box edge, not the angle.
    // Each wedge spans two edge pixels and overlaps the one before.
    for (int32_t I = 0; I <= W; ++I) {
        const long double X = I * HalfPi / W;
        C.Brush.Color = BlendColors(AHighlight, AFace, double(std::cos(X)));
        C.Pie(0, 0, W, W, I + 1, 0, I - 1, 0);
        C.Pie(0, 0, W, W, 0, I - 1, 0, I + 1);
    }
    for (int32_t I = 0; I <= W; ++I) {
        const long double X = I * HalfPi / W;
        C.Brush.Color = BlendColors(AFace, Shadow, double(1.0L - std::sin(X)));
        C.Pie(0, 0, W, W, W, I + 1, W, I - 1);
        C.Pie(0, 0, W, W, I - 1, W, I + 1, W);
    }
}

// The shaded button in the box of side K x (2R + 1) at (ALeft, ALeft): the
// wedges, the flat top and the outline, with resolved colours, at scale K.
void DrawShadedButton(TCanvas& C, int32_t ALeft, int32_t R, int32_t AButtonEdge, const TFaceColors& AColors, int K)
{
    const int32_t W = K * (2 * R + 1);
    // From here on the face box is drawn in its own coordinates, 0 to W.
    C.SetViewportOrg(ALeft, ALeft);
    const int PenWidth = C.Pen.Width;
    if (K > 1) {
        // The outline is a ring K pen widths thick: the whole disc in the
        // outline's colour, and everything after it kept inside the ring.
        C.Pen.Style = psClear;
        C.Brush.Style = bsSolid;
        C.Brush.Color = AColors.Outline;
        C.Ellipse(0, 0, W, W);
        const int32_t T = rotaview::ScaledStrokeWidth(PenWidth, K);
        C.SetEllipticClip(rotaview::Rect(ALeft + T, ALeft + T, ALeft + W - T, ALeft + W - T));
    }
    DrawShading(C, W, AColors.Face, AColors.Highlight);

    // The flat top leaves a ring about E pixels wide of the shading. Its pen
    // is in the brush's colour: a one-pixel pen draws the filled shape at
    // any scale, a wider one is a stroke, widened.
    C.Pen.Style = psSolid;
    C.Pen.Color = AColors.Face;
    C.Brush.Color = AColors.Face;
    const int32_t E = K * ((AButtonEdge * R) / 100 + 1);
    {
        const TCanvasStateGuard Pen(C, TCanvasStateGuard::cgPenWidth);
        C.Pen.Width = PenWidth > 1 ? rotaview::ScaledStrokeWidth(PenWidth, K) : PenWidth;
        C.Ellipse(E, E, W - E, W - E);
    }

    C.Pen.Color = AColors.Outline;
    C.Brush.Style = bsClear;
    if (K > 1)
        C.ClearClip();
    else
        C.Ellipse(0, 0, W, W);
}

} // namespace

std::unique_ptr<TBitmap> rotaview::TFaceLayerCache::NewLayer(int32_t ASide, const TFaceButtonKey& AKey)
{
    auto Layer = std::make_unique<TBitmap>();
    Layer->SetTransparent(true);
    Layer->SetWidth(ASide);
    Layer->SetHeight(ASide);
    TCanvas& L = *Layer->Canvas();
    L.Pen.Width = AKey.PenWidth;
    DrawShadedButton(L, AKey.Scale * (AKey.Size / 2 - AKey.Radius), AKey.Radius, AKey.ButtonEdge,
                     TFaceColors{AKey.Face, AKey.Highlight, AKey.Outline}, AKey.Scale);
    L.EndPaint();
    return Layer;
}

rotaview::TFaceLayerCache& rotaview::TFaceLayerCache::Instance()
{
    static TFaceLayerCache Layers;
    return Layers;
}

TBitmap& rotaview::TFaceLayerCache::LayerFor(int32_t ASide, const TFaceButtonKey& AKey)
{
    // A few layers: a window's dials mostly come in one or two sizes.
    constexpr size_t Kept = 4;
    const auto Found = std::find_if(FEntries.begin(), FEntries.end(),
                                    [&](const TEntry& AEntry) { return AEntry.Side == ASide && AEntry.Key == AKey; });
    if (Found != FEntries.end()) {
        std::rotate(Found, Found + 1, FEntries.end());
        return *FEntries.back().Layer;
    }
    // A new layer each time: what an earlier key drew must not show
    // through, and a failed rebuild leaves no half-drawn layer.
    TEntry Entry{ASide, AKey, NewLayer(ASide, AKey)};
    if (FEntries.size() >= Kept)
        FEntries.erase(FEntries.begin());
    FEntries.push_back(std::move(Entry));
    return *FEntries.back().Layer;
}

// Both products and their sum are formed in extended precision before the
// truncation: a double would round 10 × 0.7 up to 7, extended keeps 6.99...
TColor rotaview::BlendColors(TColor A, TColor B, double Weight)
{
    const long double W = Weight;
    const long double Inverse = double(1.0L - W);
    TColor Result = 0;
    for (int Shift = 0; Shift <= 16; Shift += 8) {
        const long double Mixed = ((A >> Shift) & 0xFF) * W + ((B >> Shift) & 0xFF) * Inverse;
        Result |= LowByteOfTruncated(Mixed) << Shift;
    }
    return Result;
}

void TCustomDialButton::PaintFace()
{
    TCanvas& C = *d->Painter().FBitmap->Canvas();
    if (!d->Painter().FFaceAdopted)
        d->Painter().DrawFace();
    // As the outline leaves them: PaintTick draws with this solid pen.
    C.Pen.Style = psSolid;
    C.Pen.Color = clBtnText;
    C.Brush.Color = Color();
    C.Brush.Style = bsClear;
    d->Painter().FBitmapInvalid = false;
}

void rotaview::TDialFacePainter::DrawFace()
{
    TCanvas& C = *FBitmap->Canvas();
    C.Brush.Color = D.FDial->ParentBrushColor();
    C.Brush.Style = bsSolid;
    if (!rotaview::ThemeServicesEnabled())
        C.FillRect(FBitmapRect);
    // A skin comes in the face's place with the pointer (DialSkinFace.cpp).
    if (FLook && FLook->Skinned())
        return;
    if (FLook && FLook->FFaceStyle == TCustomDialButton::fsFlat)
        return DrawFlatFace();
    const TFaceButtonKey Key = ButtonKey();
    // The layer is laid at the bitmap's own origin, whatever the canvas's,
    // moved to where the face's square stands.
    const TCanvasStateGuard Origin(C, TCanvasStateGuard::cgOrigin);
    C.SetViewportOrg(0, 0);
    const int K = Key.Scale;
    const TPoint Offset = FaceOffset();
    C.Draw(K * Offset.X, K * Offset.Y, TFaceLayerCache::Instance().LayerFor(K * (D.FSize + 1), Key));
}

// The bitmap canvas's pen width is among what the button depends on: the
// face's ellipses are drawn with it.
rotaview::TFaceButtonKey rotaview::TDialFacePainter::ButtonKey() const
{
    const TCustomDialButton& Dial = *D.FDial;
    const QPalette& P = Dial.palette();
    return TFaceButtonKey{D.FSize,
                          D.FRadius,
                          FButtonEdge,
                          ColorToRGB(Dial.Color(), P),
                          ColorToRGB(clBtnHighlight, P),
                          ColorToRGB(clBtnText, P),
                          FBitmap->Canvas()->Pen.Width,
                          Dial.PaintScale()};
}

rotaview::TDialFacePainter::TDialFacePainter(TCustomDialButtonPrivate& AOwner)
    : D(AOwner)
{
}

// Here, where the tick line cache's type is complete.
rotaview::TDialFacePainter::~TDialFacePainter() = default;

void rotaview::TDialFacePainter::InvalidateFace()
{
    FBitmapInvalid = true;
    D.FDial->Invalidate();
}

int32_t TCustomDialButton::ButtonEdge() const { return d->Painter().FButtonEdge; }

void TCustomDialButton::SetButtonEdge(int32_t AValue)
{
    AValue = std::clamp(AValue, 0, 100);
    if (AValue == d->Painter().FButtonEdge)
        return;
    d->Painter().FButtonEdge = AValue;
    // A face already stale has its repaint on the way.
    if (!d->Painter().FBitmapInvalid)
        d->Painter().InvalidateFace();
}
