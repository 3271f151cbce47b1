// Dial geometry: where the face sits in the control, its radius, and the
// conversions between angles, radians and points.
//
// Angles run clockwise on the screen from straight down. Angles become
// radians and points on the arc's terms (DialArc.cpp), so every conversion
// lands on the same pixels as the ticks and the pointer.
#include "dial/DialButton.h"
#include "dial/internal/DialArc.h"
#include "dial/internal/DialButtonPrivate.h"

#include "platform/control/ControlBounds.h"

#include <algorithm>
#include <cmath>

using rotaview::Pi;
using rotaview::TDialArc;

namespace {

// The side of the square that holds a face of radius ARadius and its ticks.
constexpr int32_t FaceSquareSide(int32_t ARadius)
{
    return 2 * (ARadius + TCustomDialButton::RimMargin) + 1;
}

} // namespace

TPoint TCustomDialButton::GetCenter() const
{
    const TPoint Offset = d->Painter().FaceOffset();
    return TPoint{Offset.X + d->FSize / 2, Offset.Y + d->FSize / 2};
}

TPoint TCustomDialButton::CanvasCenter() const
{
    const TPoint C = GetCenter();
    const int K = PaintScale();
    return TPoint{K * C.X, K * C.Y};
}

bool rotaview::TCustomDialButtonPrivate::FaceAligned() const
{
    return FSlider && FSlider->Alignment != TDialQtSlider::DefaultAlignment;
}

// The face's square is as large as the smaller side allows; what is left of
// the other side, and of both when Radius was set smaller, is shared out as
// AnAlignment says, the odd pixel of a centred face to the right and below.
TPoint rotaview::TCustomDialButtonPrivate::FacePlacedAt(Qt::Alignment AnAlignment) const
{
    const TRect Client = FDial->ClientRect();
    const auto Offset = [](int32_t AFree, bool ACentre, bool AEnd) { return AEnd ? AFree : ACentre ? AFree / 2 : 0; };
    const int32_t FreeX = std::max(0, Client.Right - Client.Left - FSize);
    const int32_t FreeY = std::max(0, Client.Bottom - Client.Top - FSize);
    return TPoint{Client.Left + Offset(FreeX, AnAlignment & Qt::AlignHCenter, AnAlignment & Qt::AlignRight),
                  Client.Top + Offset(FreeY, AnAlignment & Qt::AlignVCenter, AnAlignment & Qt::AlignBottom)};
}

TRect rotaview::TCustomDialButtonPrivate::FaceRect() const
{
    if (!FaceAligned())
        return FDial->ClientRect();
    const TPoint At = FacePlacedAt(FSlider->Alignment);
    return rotaview::Rect(At.X, At.Y, At.X + FSize, At.Y + FSize);
}

TPoint rotaview::TCustomDialButtonPrivate::ReadoutCorner() const
{
    if (!FaceAligned())
        return TPoint{FDial->width(), 0};
    const TRect Face = FaceRect();
    return TPoint{Face.Right, Face.Top};
}

// What the face needs at the size the program asked for, whatever size a
// layout gave it since: its square at that radius, with the look's room
// round it, within the border. A layout that gives it this size leaves the
// radius as it is, so repeated passes settle at once.
QSize TCustomDialButton::sizeHint() const
{
    if (Behavior() == dbQDial)
        return QSize(100, 100);
    const rotaview::TCustomDialButtonPrivate::TNaturalFace& Natural = d->FNatural;
    const int32_t Radius = d->FittedRadius(Natural.Asked, Natural.Width, Natural.Height);
    int Side = FaceSquareSide(Radius + d->Painter().LookRoom());
    if (d->FBorderStyle == bsSingle)
        Side += 2 * rotaview::BorderMetric;
    return QSize(Side, Side).expandedTo(minimumSizeHint());
}

bool TCustomDialButton::hasHeightForWidth() const { return Behavior() != dbQDial; }

// A round face fills a square.
int TCustomDialButton::heightForWidth(int AWidth) const
{
    return std::max(AWidth, minimumSizeHint().height());
}

Qt::Alignment TCustomDialButton::Alignment() const
{
    return d->SliderIfAny() ? d->SliderIfAny()->Alignment : rotaview::TDialQtSlider::DefaultAlignment;
}

// The whole control is drawn again: the frame and the face move.
void TCustomDialButton::SetAlignment(Qt::Alignment AValue)
{
    if (AValue == Alignment())
        return;
    d->Slider().Alignment = AValue;
    Invalidate();
}

void TCustomDialButton::UpdateSize()
{
    d->FSize = FaceSquareSide(d->FRadius);
}

bool AdjustMinSize(const TCustomDialButton& ADial, int& AWidth, int& AHeight)
{
    // Half the smallest side, less its middle pixel.
    int B = TCustomDialButton::MinRadius + TCustomDialButton::RimMargin;
    if (ADial.BorderStyle() == bsSingle)
        B += rotaview::BorderMetric;
    const int M = 2 * B + 1;
    bool Raised = false;
    if (AWidth < M) {
        AWidth = M;
        Raised = true;
    }
    if (AHeight < M) {
        AHeight = M;
        Raised = true;
    }
    return Raised;
}

// The smallest face with the room its look takes round it; QDial's least
// size with its feel.
TPoint TCustomDialButton::MinimumSize() const
{
    if (Behavior() == dbQDial)
        return TPoint{50, 50};
    int W = 0;
    int H = 0;
    AdjustMinSize(*this, W, H);
    const int32_t Room = 2 * d->Painter().LookRoom();
    return TPoint{W + Room, H + Room};
}

void TCustomDialButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // A look that centres the face draws it where the size puts it.
    if (AdjustMinSize(*this, AWidth, AHeight) || d->Painter().LookIfAny())
        d->Painter().FBitmapInvalid = true;
    const bool FromOutside = BoundsFromOutside();
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Always above the largest radius that fits, so the fit gives that.
    d->FRadiusAsked = int32_t(std::min<int64_t>(int64_t(AWidth) + AHeight, INT32_MAX));
    if (!FromOutside)
        d->AskNaturalFace(d->FRadiusAsked);
    d->FitRadius();
    // QDial's notches are spaced by the size.
    d->SyncNotches();
}

int32_t TCustomDialButton::Radius() const { return d->FRadius; }

void TCustomDialButton::SetRadius(int32_t AValue)
{
    d->FRadiusAsked = AValue;
    d->AskNaturalFace(AValue);
    d->FitRadius();
}

int32_t rotaview::TCustomDialButtonPrivate::FittedRadius(int64_t AAsked, int32_t AWidth, int32_t AHeight) const
{
    int32_t L = (std::min(AWidth, AHeight) - 1) / 2 - TCustomDialButton::RimMargin - Painter().LookRoom();
    if (FBorderStyle == bsSingle)
        L -= rotaview::BorderMetric;
    return int32_t(std::max<int64_t>(std::min<int64_t>(AAsked, L), TCustomDialButton::MinRadius));
}

void rotaview::TCustomDialButtonPrivate::FitRadius()
{
    const int32_t Fitted = FittedRadius(FRadiusAsked, FDial->Width(), FDial->Height());
    if (Fitted != FRadius) {
        FRadius = Fitted;
        Painter().InvalidateFace();
    }
    FDial->UpdateSize();
}

void rotaview::TCustomDialButtonPrivate::LookRoomChanged()
{
    FitRadius();
    FDial->updateGeometry();
}

// A layout asks again only when what the dial needs changed: the geometry
// it then gives comes from outside and changes nothing here.
void rotaview::TCustomDialButtonPrivate::AskNaturalFace(int32_t AAsked)
{
    const TNaturalFace Asked{AAsked, FDial->Width(), FDial->Height()};
    const bool Changed = Asked.Asked != FNatural.Asked || Asked.Width != FNatural.Width || Asked.Height != FNatural.Height;
    FNatural = Asked;
    if (Changed)
        FDial->updateGeometry();
}

double TCustomDialButton::AngleToRad(TDialAngle AnAngle) const
{
    return TDialArc::Radians(AnAngle);
}

TDialAngle TCustomDialButton::RadToAngle(double Radian) const
{
    return TDialArc::AngleOfRadians(Radian);
}

TPoint TCustomDialButton::AngleToPoint(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius) const
{
    return TDialArc::PointAt(AnAngle, ACenter, ARadius);
}

double PointToRad(TPoint APoint, TPoint ACenter)
{
    const int64_t U = int64_t(APoint.X) - ACenter.X;
    double A;
    if (U == 0) {
        A = APoint.Y <= ACenter.Y ? double(Pi / 2) : double(-Pi / 2);
    } else {
        const long double V = int64_t(ACenter.Y) - APoint.Y;
        A = double(std::atan(V / U));
    }
    if (U < 0)
        A = double(A + Pi);
    return double(3 * Pi / 2 - A);
}
