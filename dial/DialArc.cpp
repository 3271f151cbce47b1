// The arc's maths (DialArc.h): values to angles and back, and the point at an
// angle.
//
// The trigonometry is done in extended precision and rounds halves to even,
// so points land on the same pixels on every machine.
#include "dial/internal/DialArc.h"

#include <cmath>
#include <cstdlib>

namespace rotaview {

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
    // Rounded to double first, as the dial's AngleToRad gives it.
    const long double Radians = TDialArc::Radians(AnAngle);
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

// Exact: the product of a 32-bit span and a 16-bit arc fits in 64 bits, and
// the quotient truncates, which rounds toward the start for positions inside
// the range.
TDialAngle TDialArc::AngleOf(int32_t APosition) const
{
    const int64_t Span = int64_t(Max) - Min;
    if (Span == 0)
        return MinAngle;
    const int64_t Arc = int64_t(MaxAngle) - MinAngle;
    const int64_t Offset = Arc * (int64_t(APosition) - Min) / Span;
    return TDialAngle(uint32_t(MinAngle) + uint32_t(Offset));
}

// Exact in the same way, with the roles of range and arc swapped.
int32_t TDialArc::PositionOf(TDialAngle AnAngle) const
{
    const int64_t Arc = int64_t(MaxAngle) - MinAngle;
    if (Arc == 0)
        return Min;
    const int64_t Span = int64_t(Max) - Min;
    const int64_t Offset = (int64_t(AnAngle) - MinAngle) * Span / Arc;
    return int32_t(uint32_t(Min) + uint32_t(Offset));
}

double TDialArc::Radians(TDialAngle AnAngle)
{
    return double(static_cast<int16_t>(AnAngle) * RadiansPerTenth);
}

TPoint TDialArc::PointAt(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius)
{
    const TTrig T = TrigOf(AnAngle);
    const int64_t DX = RoundEven(T.Sin * ARadius);
    const int64_t DY = RoundEven(T.Cos * ARadius);
    return TPoint{int32_t(uint32_t(int64_t(ACenter.X) - DX)), int32_t(uint32_t(int64_t(ACenter.Y) + DY))};
}

} // namespace rotaview

TDialAngle rotaview::TDialArc::AngleOfRadians(double ARadians)
{
    if (!std::isfinite(ARadians))
        return 0;
    // Only the low 16 bits are kept; reducing first keeps the conversion
    // to an integer defined for any finite input.
    const long double Tenths = std::nearbyintl(ARadians * TenthsPerRadian);
    const long double Low = std::fmod(Tenths, 65536.0L);
    return TDialAngle(uint16_t(int32_t(Low)));
}
