// The skin (SkinFile) in place of the face and the pointer. The face bitmap
// keeps the background, the ticks and the labels; the skin's picture goes on
// the control's canvas with the pointer, into the face's square, since its
// frame or its turn follows the value.
//
// A filmstrip shows the frame of the pointer's share of the arc, skew and
// inversion included; a drawing turns from straight up to the pointer's
// angle. The pictures come from the skin at the face's size in canvas
// pixels, made once, turned too, and shared with every dial of that size
// (Skin.h). The canvas keeps the picture laid last, so a change of value
// lays only the boxes where the new one differs: nothing while the frame
// stays.
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialLook.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Skin.h"

#include <algorithm>
#include <cmath>

namespace {

// The pointer's share of the arc at APosition: the position's share of the
// range raised to Skew, as the arc lays it out, before any rounding to
// tenths of a degree; counted from the arc's end on an inverted arc, where
// Min stands at MaxAngle.
long double ShareOfArc(const rotaview::TDialArc& AArc, int32_t APosition)
{
    if (AArc.Max <= AArc.Min)
        return AArc.Inverted ? 1 : 0;
    const long double Share = ((long double)APosition - AArc.Min) / ((long double)AArc.Max - AArc.Min);
    const long double Along = std::pow(std::clamp(Share, 0.0L, 1.0L), (long double)AArc.Skew);
    return AArc.Inverted ? 1 - Along : Along;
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

// The picture the pointer's position shows (ahead of the value during a
// turn that does not track): a drawing turned from straight up to the
// pointer's angle, or a filmstrip's frame.
TSkinView TDialFacePainter::SkinView() const
{
    const TDialArc Arc = D.Arc();
    const int32_t Position = D.ShownPosition();
    const TSkin& Skin = *FLook->FSkin;
    if (Skin.Vector())
        return TSkinView{0, static_cast<int16_t>(Arc.AngleOf(Position)) - 1800};
    return TSkinView{int(std::lround(ShareOfArc(Arc, Position) * (Skin.Frames() - 1))), 0};
}

// Laying is wiping too (TCanvas::Lay), so only what the picture changed
// and what was wiped since are laid; the whole square when the canvas
// shows none of the skin, or shows it elsewhere.
std::vector<TRect> TDialFacePainter::DrawSkin(const std::vector<TRect>& AWiped)
{
    const TSkin& Skin = *FLook->FSkin;
    const TRect Square = FaceSquare();
    const int32_t Side = Square.Right - Square.Left;
    const TSkinView View = SkinView();
    const std::optional<TSkinShown>& Shown = FLook->FSkinShown;
    std::vector<TRect> Boxes;
    if (!Shown || Shown->Square != Square) {
        Boxes.push_back(Square);
    } else {
        for (const TRect& Box : Skin.Differences(Side, Shown->View, View))
            Boxes.push_back(Rect(Square.Left + Box.Left, Square.Top + Box.Top, Square.Left + Box.Right,
                                 Square.Top + Box.Bottom));
        Boxes.insert(Boxes.end(), AWiped.begin(), AWiped.end());
    }
    const std::shared_ptr<const TLayer> Picture = Skin.Layer(Side, View);
    TCanvas& Target = *D.FDial->Canvas();
    for (const TRect& Box : Boxes)
        Target.Lay(*Picture, Square.Left, Square.Top, *FBitmap->Canvas(), Intersection(Box, Square));
    FLook->FSkinShown = TSkinShown{Square, View};
    return Boxes;
}

} // namespace rotaview
