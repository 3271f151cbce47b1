// Dial geometry: where the face sits in the control, its radius, and the
// conversions between angles, radians and points.
//
// Angles run clockwise on the screen from straight down. The trigonometry is
// done in extended precision and rounds halves to even, so points land on
// the same pixels on every machine.
#include "dial/DialButton.h"
#include "dial/internal/DialGeometry.h"

#include "platform/control/ControlBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using DialGeometry::Pi;

namespace {

constexpr long double RadiansPerTenth = Pi / 1800.0L;
constexpr long double TenthsPerRadian = 1800.0L / Pi;
// The quotient is the correctly rounded 1800/π, as a literal would give it.
static_assert(TenthsPerRadian == 572.957795130823208773L);

// Nearest integer, halves to even (the default rounding mode). The
// products it rounds are at most 2^31 × 1 in size, well within range.
int64_t RoundEven(long double AValue)
{
    return std::llrint(AValue);
}

} // namespace

TPoint TCustomDialButton::GetCenter() const
{
    return TPoint{FSize / 2, FSize / 2};
}

TPoint TCustomDialButton::CanvasCenter() const
{
    const TPoint C = GetCenter();
    const int K = PaintScale();
    return TPoint{K * C.X, K * C.Y};
}

void TCustomDialButton::UpdateSize()
{
    FSize = DialGeometry::FaceSquareSide(FRadius);
}

bool AdjustMinSize(const TCustomDialButton& ADial, int& AWidth, int& AHeight)
{
    // Half the smallest side, less its middle pixel.
    int B = TCustomDialButton::MinRadius + TCustomDialButton::RimMargin;
    if (ADial.FBorderStyle == bsSingle)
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

TPoint TCustomDialButton::MinimumSize() const
{
    int W = 0;
    int H = 0;
    AdjustMinSize(*this, W, H);
    return TPoint{W, H};
}

void TCustomDialButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (AdjustMinSize(*this, AWidth, AHeight))
        FBitmapInvalid = true;
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Always above the largest radius that fits, so the writer fits it.
    SetRadius(int32_t(std::min<int64_t>(int64_t(AWidth) + AHeight, INT32_MAX)));
}

void TCustomDialButton::SetRadius(int32_t AValue)
{
    int32_t L = (std::min(Width(), Height()) - 1) / 2 - RimMargin;
    if (FBorderStyle == bsSingle)
        L -= rotaview::BorderMetric;
    if (AValue > L)
        AValue = L;
    if (AValue < MinRadius)
        AValue = MinRadius;
    if (AValue != FRadius) {
        FRadius = AValue;
        InvalidateFace();
    }
    UpdateSize();
}

namespace {

// Tenths of a degree read as signed, in radians: a wrapped angle turns back.
long double RadiansOf(TDialAngle AnAngle)
{
    return static_cast<int16_t>(AnAngle) * RadiansPerTenth;
}

} // namespace

double TCustomDialButton::AngleToRad(TDialAngle AnAngle) const
{
    return double(RadiansOf(AnAngle));
}

TDialAngle TCustomDialButton::RadToAngle(double Radian) const
{
    if (!std::isfinite(Radian))
        return 0;
    // Only the low 16 bits are kept; reducing first keeps the conversion
    // to an integer defined for any finite input.
    const long double Tenths = std::nearbyintl(Radian * TenthsPerRadian);
    const long double Low = std::fmod(Tenths, 65536.0L);
    return TDialAngle(uint16_t(int32_t(Low)));
}

namespace {

// Sine and cosine of each angle, computed once: a face with thousands of
// ticks asks for the same few thousand angles at every redraw, and the
// extended-precision functions are costly. The values are those the
// functions give, so every point lands where it would anyway.
struct TTrig {
    long double Sin;
    long double Cos;
    bool Known;
};

TTrig TrigOf(TDialAngle AnAngle)
{
    // Rounded to double first, as AngleToRad gives it.
    const long double Radians = double(RadiansOf(AnAngle));
    // Zeroed pages from the system: only the angles in use cost memory.
    static TTrig* const Table = static_cast<TTrig*>(std::calloc(65536, sizeof(TTrig)));
    if (!Table)
        return TTrig{std::sin(Radians), std::cos(Radians), true};
    TTrig& Entry = Table[AnAngle];
    if (!Entry.Known)
        Entry = TTrig{std::sin(Radians), std::cos(Radians), true};
    return Entry;
}

} // namespace

TPoint DialGeometry::PointAt(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius)
{
    const TTrig T = TrigOf(AnAngle);
    const int64_t DX = RoundEven(T.Sin * ARadius);
    const int64_t DY = RoundEven(T.Cos * ARadius);
    return TPoint{int32_t(uint32_t(int64_t(ACenter.X) - DX)), int32_t(uint32_t(int64_t(ACenter.Y) + DY))};
}

TPoint TCustomDialButton::AngleToPoint(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius) const
{
    return DialGeometry::PointAt(AnAngle, ACenter, ARadius);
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
