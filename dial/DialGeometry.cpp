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

// What the face needs: its square at the radius it has, within the border.
QSize TCustomDialButton::sizeHint() const
{
    if (Behavior() == dbQDial)
        return QSize(100, 100);
    int Side = d->FSize;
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

// What a layout reads as the least size (minimumSizeHint): QDial's with its
// feel.
TPoint TCustomDialButton::MinimumSize() const
{
    if (Behavior() == dbQDial)
        return TPoint{50, 50};
    int W = 0;
    int H = 0;
    AdjustMinSize(*this, W, H);
    return TPoint{W, H};
}

void TCustomDialButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // A look that centres the face draws it where the size puts it.
    if (AdjustMinSize(*this, AWidth, AHeight) || d->Painter().LookIfAny())
        d->Painter().FBitmapInvalid = true;
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Always above the largest radius that fits, so the writer fits it.
    SetRadius(int32_t(std::min<int64_t>(int64_t(AWidth) + AHeight, INT32_MAX)));
    // QDial's notches are spaced by the size.
    d->SyncNotches();
}

int32_t TCustomDialButton::Radius() const { return d->FRadius; }

void TCustomDialButton::SetRadius(int32_t AValue)
{
    int32_t L = (std::min(Width(), Height()) - 1) / 2 - RimMargin - d->Painter().LookRoom();
    if (d->FBorderStyle == bsSingle)
        L -= rotaview::BorderMetric;
    if (AValue > L)
        AValue = L;
    if (AValue < MinRadius)
        AValue = MinRadius;
    if (AValue != d->FRadius) {
        d->FRadius = AValue;
        d->Painter().InvalidateFace();
    }
    UpdateSize();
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
