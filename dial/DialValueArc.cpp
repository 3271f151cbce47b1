// The value arc (ValueArc): a band from the angle of Min or DefaultPos to
// the pointer, drawn on the control's canvas with the pointer and never on
// the cached face, so a change of value redraws no face. What the look
// draws under the pointer runs here: the arc's wipes first, then the skin,
// the arc and, back in PaintPointer, the pointer over them.
//
// The band lies just outside the face: from half a logical pixel beyond the
// face's outline outward, ValueArcWidth across, over the inner ends of the
// ticks, which show beyond a narrow band and whose outer ends stay visible
// where the arc does not run. A band wider than the ticks are long reaches
// past them into the room a centred face has around it.
//
// At a change of value only the sector between the old and the new pointer
// angle is wiped (the face bitmap copied back) and the arc redrawn within
// it, so its smooth edges are laid once over the face, never over
// themselves.
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialLook.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/PaintScale.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The band in canvas pixels: its middle, the radius through the middle of
// its width, and the width.
struct TBand {
    TExactPoint Centre;
    double Radius;
    double Width;
};

double Degrees(TDialAngle AnAngle)
{
    return rotaview::TDialArc::Radians(AnAngle) * 180 / std::numbers::pi;
}

// The axis-aligned box, in canvas pixels, of the band's sector between two
// angles, with two pixels to spare for the smooth edges: its four corners
// and wherever it crosses straight down, left, up or right.
TRect SectorBox(const TBand& ABand, TDialAngle AFrom, TDialAngle ATo)
{
    const double Low = std::min(Degrees(AFrom), Degrees(ATo));
    const double High = std::max(Degrees(AFrom), Degrees(ATo));
    std::vector<double> Directions{Low, High};
    for (double Axis = std::ceil(Low / 90) * 90; Axis < High; Axis += 90)
        Directions.push_back(Axis);
    const double Inner = ABand.Radius - ABand.Width / 2 - 2;
    const double Outer = ABand.Radius + ABand.Width / 2 + 2;
    double Left = ABand.Centre.X, Right = Left, Top = ABand.Centre.Y, Bottom = Top;
    for (const double Direction : Directions) {
        // Straight down at 0, clockwise on the screen.
        const double A = Direction * std::numbers::pi / 180;
        for (const double R : {Inner, Outer}) {
            const double X = ABand.Centre.X - std::sin(A) * R;
            const double Y = ABand.Centre.Y + std::cos(A) * R;
            Left = std::min(Left, X), Right = std::max(Right, X);
            Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
        }
    }
    return rotaview::Rect(int32_t(std::floor(Left)), int32_t(std::floor(Top)), int32_t(std::ceil(Right)) + 1,
                          int32_t(std::ceil(Bottom)) + 1);
}

} // namespace

namespace rotaview {

namespace {

TBand BandOf(const TCustomDialButtonPrivate& ADial, const TDialLook& ALook)
{
    const int K = ADial.FDial->PaintScale();
    const TPoint C = ADial.CanvasCenter();
    const double Width = double(K) * ALook.FValueArcWidth;
    return TBand{TExactPoint{C.X + K / 2.0, C.Y + K / 2.0}, K * (ADial.FRadius + 1.0) + Width / 2, Width};
}

// Inside the frame, which the dial draws on its canvas apart from the
// face: a wipe there would take the focus rectangle away.
TRect InsideFrame(const TCustomDialButton& ADial)
{
    TRect R = ADial.ClientRect();
    InflateRect(R, -2, -2);
    return ScaleRect(R, ADial.PaintScale());
}

} // namespace

// DefaultPos may lie anywhere; the arc starts from it clamped into the range
// and ends at the pointer, which runs ahead of the value during a turn that
// does not track.
TArcEnds TDialFacePainter::ArcEnds() const
{
    const TDialArc Arc = D.Arc();
    const TDialValue& V = D.Value();
    const int32_t From = FLook->FValueArc == TCustomDialButton::vaFromDefault ? std::clamp(V.FDefaultPos, V.FMin, V.FMax)
                                                                                : V.FMin;
    return TArcEnds{Arc.AngleOf(From), Arc.AngleOf(D.ShownPosition())};
}

std::vector<TRect> TDialFacePainter::ArcChanges(const TArcEnds& AEnds) const
{
    const TBand Band = BandOf(D, *FLook);
    const TRect Inside = InsideFrame(*D.FDial);
    std::vector<TRect> Changes;
    const auto Add = [&](TDialAngle AFrom, TDialAngle ATo) {
        const TRect Box = rotaview::Intersection(SectorBox(Band, AFrom, ATo), Inside);
        if (!IsEmpty(Box))
            Changes.push_back(Box);
    };
    const std::optional<TArcEnds>& Shown = FLook->FArcShown;
    if (!Shown) {
        Add(AEnds.From, AEnds.To);
        return Changes;
    }
    if (Shown->From != AEnds.From)
        Add(Shown->From, AEnds.From);
    if (Shown->To != AEnds.To)
        Add(Shown->To, AEnds.To);
    return Changes;
}

void TDialFacePainter::DrawValueArc(const TArcEnds& AEnds, const std::vector<TRect>& AClip)
{
    FLook->FArcShown = AEnds;
    const TBand Band = BandOf(D, *FLook);
    // Qt's angles run counter-clockwise from straight right, the dial's
    // clockwise from straight down.
    const double Start = -90 - Degrees(AEnds.From);
    const double Sweep = -(Degrees(AEnds.To) - Degrees(AEnds.From));
    D.FDial->Canvas()->SmoothArc(Band.Centre, Band.Radius, Band.Width, Start, Sweep, FLook->FValueArcColor,
                                 AClip.data(), int(AClip.size()));
}

void TDialFacePainter::Wipe(const TRect& ARect)
{
    D.FDial->Canvas()->CopyRect(ARect, *FBitmap->Canvas(), ARect);
}

// The arc's changes are wiped first; the skin, laid over what changed of
// it and over those wipes, wipes the rest it needs itself; the arc goes over
// everything laid or wiped.
bool TDialFacePainter::PaintLookUnderPointer(const TRect& AWiped)
{
    std::vector<TRect> Redrawn{AWiped};
    const bool Arc = FLook->FValueArc != TCustomDialButton::vaNone;
    const TArcEnds Ends = Arc ? ArcEnds() : TArcEnds{};
    if (Arc) {
        for (const TRect& Change : ArcChanges(Ends)) {
            Wipe(Change);
            Redrawn.push_back(Change);
        }
    }
    const bool Skinned = FLook->Skinned();
    if (Skinned) {
        const std::vector<TRect> Laid = DrawSkin(Redrawn);
        Redrawn.insert(Redrawn.end(), Laid.begin(), Laid.end());
    }
    if (Arc)
        DrawValueArc(Ends, Redrawn);
    return Skinned;
}

} // namespace rotaview
