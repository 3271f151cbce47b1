// The skin (SkinFile) in place of the face and the pointer. The face bitmap
// keeps the background, the ticks and the labels; the skin's picture goes on
// the control's canvas with the pointer, into the face's square, since its
// frame or its turn follows the value.
//
// A filmstrip shows the frame of the position's share of the arc, skew
// included; a drawing turns from straight up to the pointer's angle. The
// pictures come from the skin at the face's size in canvas pixels, made
// once and shared with every dial of that size (Skin.h).
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialLook.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Skin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Position's share of the arc: its share of the range raised to Skew, as
// the arc lays it out, before any rounding to tenths of a degree.
long double ShareOfArc(const rotaview::TDialArc& AArc, int32_t APosition)
{
    if (AArc.Max <= AArc.Min)
        return 0;
    const long double Share = ((long double)APosition - AArc.Min) / ((long double)AArc.Max - AArc.Min);
    return std::pow(std::clamp(Share, 0.0L, 1.0L), (long double)AArc.Skew);
}

} // namespace

namespace rotaview {

// The box of the face's ellipse, 2 x Radius + 1 logical pixels about the
// centre's block.
TRect TDialFacePainter::FaceSquare() const
{
    const int K = D.FDial->PaintScale();
    const TPoint C = D.CanvasCenter();
    const int32_t Left = C.X - K * D.FRadius;
    const int32_t Top = C.Y - K * D.FRadius;
    const int32_t Side = K * (2 * D.FRadius + 1);
    return Rect(Left, Top, Left + Side, Top + Side);
}

void TDialFacePainter::DrawSkin()
{
    const TSkin& Skin = *FLook->FSkin;
    const TRect Square = FaceSquare();
    const int32_t Side = Square.Right - Square.Left;
    const TExactPoint Middle{(Square.Left + Square.Right) / 2.0, (Square.Top + Square.Bottom) / 2.0};
    const TDialArc Arc = D.Arc();
    const int32_t Position = D.Value().FPosition;
    if (Skin.Vector()) {
        const double Turn = TDialArc::Radians(Arc.AngleOf(Position)) * 180 / std::numbers::pi - 180;
        D.FDial->Canvas()->SmoothImage(Skin.Picture(Side, 0), Middle, Turn);
        return;
    }
    const int Frame = int(std::lround(ShareOfArc(Arc, Position) * (Skin.Frames() - 1)));
    D.FDial->Canvas()->SmoothImage(Skin.Picture(Side, Frame), Middle, 0);
}

} // namespace rotaview
