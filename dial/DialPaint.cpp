// Face and tick painting into the cached bitmap.
//
// The face is a raised round button lit from the top left: a ring of thin
// pie wedges whose colours run from the highlight over the face colour to the
// shadow, a flat top in the control's colour over most of it, and a dark
// outline. Ticks stand outwards from the rim. The bitmap shares the client
// area's coordinates, since it is always drawn at (0, 0).
#include "dial/DialButton.h"

#include "platform/Colors.h"
#include "platform/Themes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long double HalfPi = 1.570796326794896619231321691639751442L;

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

// Puts the viewport origin back however the drawing in between ends.
class TViewportRestorer {
public:
    TViewportRestorer(TCanvas& ACanvas, TPoint AOrigin)
        : FCanvas(ACanvas)
        , FOrigin(AOrigin)
    {
    }
    ~TViewportRestorer() { FCanvas.SetViewportOrg(FOrigin.X, FOrigin.Y); }
    TViewportRestorer(const TViewportRestorer&) = delete;
    TViewportRestorer& operator=(const TViewportRestorer&) = delete;

private:
    TCanvas& FCanvas;
    TPoint FOrigin;
};

} // namespace

// Both products and their sum are formed in extended precision before the
// truncation: a double would round 10 × 0.7 up to 7, extended keeps 6.99...
TColor BlendColors(TColor A, TColor B, double Weight)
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

void TCustomDialButton::PaintBitmap()
{
    if (!FBitmap) {
        FBitmap = std::make_unique<TBitmap>();
        FBitmapInvalid = true;
    }
    // System colours in the face resolve as the control's own canvas resolves
    // them, so face, ticks and pointer agree.
    FBitmap->Canvas()->SetPalette(&palette());

    const bool Themed = ThemeServicesEnabled();
    if (!FBitmapInvalid && !Themed)
        return;
    if (FBitmap->Width() != FSize + 1) {
        FBitmap->SetWidth(FSize + 1);
        FBitmap->SetHeight(FSize + 1);
        FBitmapRect = Rect(0, 0, FSize + 1, FSize + 1);
    }
    // Under themes the corners outside the round face show what lies behind
    // the control, so the background is taken from the control's canvas.
    if (Themed)
        FBitmap->Canvas()->CopyRect(FBitmapRect, *Canvas(), FBitmapRect);
    PaintFace();
    PaintTicks();
}

void TCustomDialButton::PaintFace()
{
    TCanvas& C = *FBitmap->Canvas();
    const int32_t R = FRadius;
    const int32_t W = 2 * R + 1;

    C.Brush.Color = ParentBrushColor();
    C.Brush.Style = bsSolid;
    if (!ThemeServicesEnabled())
        C.FillRect(FBitmapRect);

    {
        // From here on the face box is drawn in its own coordinates, 0 to W.
        const TViewportRestorer Restorer(C, C.SetViewportOrg(FSize / 2 - R, FSize / 2 - R));

        C.Pen.Style = psClear;
        const TColor Highlight = ColorToRGB(clBtnHighlight, palette());
        const TColor Face = ColorToRGB(Color(), palette());
        const TColor Shadow = (Face & 0x00FEFEFE) >> 1;

        // The weights follow the position along the box edge, not the angle.
        // Each wedge spans two edge pixels and overlaps the one before.
        for (int32_t I = 0; I <= W; ++I) {
            const long double X = I * HalfPi / W;
            C.Brush.Color = BlendColors(Highlight, Face, double(std::cos(X)));
            C.Pie(0, 0, W, W, I + 1, 0, I - 1, 0);
            C.Pie(0, 0, W, W, 0, I - 1, 0, I + 1);
        }
        for (int32_t I = 0; I <= W; ++I) {
            const long double X = I * HalfPi / W;
            C.Brush.Color = BlendColors(Face, Shadow, double(1.0L - std::sin(X)));
            C.Pie(0, 0, W, W, W, I + 1, W, I - 1);
            C.Pie(0, 0, W, W, I - 1, W, I + 1, W);
        }

        // The flat top leaves a ring about E pixels wide of the shading.
        C.Pen.Style = psSolid;
        C.Pen.Color = Color();
        C.Brush.Color = Color();
        const int32_t E = (FButtonEdge * R) / 100 + 1;
        C.Ellipse(E, E, W - E, W - E);

        // PaintTick draws with the solid pen this leaves behind.
        C.Pen.Color = clBtnText;
        C.Brush.Style = bsClear;
        C.Ellipse(0, 0, W, W);
    }
    FBitmapInvalid = false;
}

void TCustomDialButton::PaintTick(TCanvas* ACanvas, TDialTick& ATick)
{
    const TDialAngle A = PositionToAngle(ATick.Value);
    const TPoint C = Center();
    const TPoint Inner = AngleToPoint(A, C, FRadius);
    const TPoint Outer = AngleToPoint(A, C, FRadius + ATick.Length);
    ACanvas->Pen.Color = ATick.Color;
    ACanvas->MoveTo(Inner.X, Inner.Y);
    ACanvas->LineTo(Outer.X, Outer.Y);
    ATick.Changed = false;
}

void TCustomDialButton::SetButtonEdge(int32_t AValue)
{
    AValue = std::clamp(AValue, 0, 100);
    if (AValue == FButtonEdge)
        return;
    FButtonEdge = AValue;
    if (FBitmapInvalid)
        return;
    FBitmapInvalid = true;
    Invalidate();
}
