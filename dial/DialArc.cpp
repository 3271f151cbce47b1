// The arc's maths (DialArc.h): values to angles and back, and the point at an
// angle.
//
// The trigonometry is done in extended precision and rounds halves to even,
// so points land on the same pixels on every machine.
#include "dial/internal/DialArc.h"

#include <algorithm>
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

// Sine and cosine of an angle in extended precision.
struct TTrig {
    long double Sin;
    long double Cos;
    bool Known;
};

TTrig ComputeTrig(TDialAngle AnAngle)
{
    // Rounded to double first, as the dial's AngleToRad gives it.
    const long double Radians = TDialArc::Radians(AnAngle);
    return TTrig{std::sin(Radians), std::cos(Radians), true};
}

// The same values kept for each angle once computed: a face with thousands
// of ticks asks for the same few thousand angles at every redraw, and the
// extended-precision functions are costly. Only walks over many angles use
// it: each angle in use costs the page that holds its entry, and a thousand
// dials' pointers at a hundred angles would spread over as many pages.
TTrig KeptTrigOf(TDialAngle AnAngle)
{
    // Zeroed pages from the system: only the angles in use cost memory.
    static TTrig* const Table = static_cast<TTrig*>(std::calloc(65536, sizeof(TTrig)));
    if (!Table)
        return ComputeTrig(AnAngle);
    TTrig& Entry = Table[AnAngle];
    if (!Entry.Known)
        Entry = ComputeTrig(AnAngle);
    return Entry;
}

// The share of the way from AFrom to ATo at AValue, within 0..1.
long double ShareOf(long double AValue, long double AFrom, long double ATo)
{
    const long double Share = (AValue - AFrom) / (ATo - AFrom);
    return Share > 0 ? std::fminl(Share, 1.0L) : 0.0L;
}

// An offset along a skewed scale, rounded toward the start: the powers
// land a few units in the last place off a whole number (the middle of the
// arc for a skew set from a midpoint), which must not round down a step.
int64_t OffsetToward(long double AShare, int64_t ALength)
{
    const long double Offset = std::floor(AShare * ALength + 1e-9L);
    return std::clamp<int64_t>(int64_t(Offset), 0, ALength);
}

TPoint PointOf(const TTrig& ATrig, TPoint ACenter, int32_t ARadius)
{
    const int64_t DX = RoundEven(ATrig.Sin * ARadius);
    const int64_t DY = RoundEven(ATrig.Cos * ARadius);
    return TPoint{int32_t(uint32_t(int64_t(ACenter.X) - DX)), int32_t(uint32_t(int64_t(ACenter.Y) + DY))};
}

// Even within the range: a position's share of the arc, times the span.
long double EvenWithin(const TDialArc& A, int64_t APosition)
{
    if (APosition <= A.Min || APosition >= A.Max)
        return (long double)APosition;
    const long double Span = (long double)A.Max - A.Min;
    return A.Min + std::pow((APosition - A.Min) / Span, (long double)A.Skew) * Span;
}

// FromEven within the places from Min - 1/2 up to Max + 1/2, which all
// round to a position of the range.
int64_t FromEvenWithin(const TDialArc& A, long double AnEven)
{
    if (AnEven <= A.Min)
        return A.Min;
    if (AnEven >= A.Max)
        return A.Max;
    const long double Span = (long double)A.Max - A.Min;
    return A.Min + std::llround(std::pow((AnEven - A.Min) / Span, 1.0L / A.Skew) * Span);
}

} // namespace

// Unskewed, exact: the product of a 32-bit span and a 16-bit arc fits in 64
// bits, and the quotient truncates, which rounds toward the start for
// positions inside the range.
// Inverted, the angle is mirrored within the arc after it is found, and
// before a position is found from it.
TDialAngle TDialArc::AngleOf(int32_t APosition) const
{
    if (Inverted) {
        TDialArc Plain = *this;
        Plain.Inverted = false;
        return TDialAngle(uint32_t(MinAngle) + MaxAngle - Plain.AngleOf(APosition));
    }
    const int64_t Span = int64_t(Max) - Min;
    if (Span == 0)
        return MinAngle;
    const int64_t Arc = int64_t(MaxAngle) - MinAngle;
    if (Skewed()) {
        const long double Share = std::pow(ShareOf(APosition, Min, Max), (long double)Skew);
        return TDialAngle(MinAngle + OffsetToward(Share, Arc));
    }
    const int64_t Offset = Arc * (int64_t(APosition) - Min) / Span;
    return TDialAngle(uint32_t(MinAngle) + uint32_t(Offset));
}

// Exact in the same way, with the roles of range and arc swapped.
int32_t TDialArc::PositionOf(TDialAngle AnAngle) const
{
    if (Inverted) {
        TDialArc Plain = *this;
        Plain.Inverted = false;
        return Plain.PositionOf(TDialAngle(uint32_t(MinAngle) + MaxAngle - AnAngle));
    }
    const int64_t Arc = int64_t(MaxAngle) - MinAngle;
    if (Arc == 0)
        return Min;
    const int64_t Span = int64_t(Max) - Min;
    if (Skewed()) {
        const long double Share = std::pow(ShareOf(AnAngle, MinAngle, MaxAngle), 1.0L / Skew);
        return int32_t(Min + OffsetToward(Share, Span));
    }
    const int64_t Offset = (int64_t(AnAngle) - MinAngle) * Span / Arc;
    return int32_t(uint32_t(Min) + uint32_t(Offset));
}

// Beyond the range the places go round the cycle as the positions do, so
// one step of place past Max is Min's place a cycle on: a turn carried
// past an end, or a notch taken round it, moves along the arc at the pace
// it had, and the position wraps where the place does. The positions
// stay far inside 64 bits (FromEven clamps), where the turns are exact.
long double TDialArc::Even(int64_t APosition) const
{
    if (!Skewed())
        return (long double)APosition;
    constexpr int64_t Far = int64_t(1) << 62;
    const int64_t Position = std::clamp<int64_t>(APosition, -Far, Far);
    const int64_t Cycle = int64_t(Max) - Min + 1;
    const int64_t Offset = Position - Min;
    const int64_t Turns = Offset / Cycle - (Offset % Cycle < 0 ? 1 : 0);
    return EvenWithin(*this, Position - Turns * Cycle) + (long double)Turns * Cycle;
}

int64_t TDialArc::FromEven(long double AnEven) const
{
    constexpr long double Far = 0x1p62L;
    if (!(AnEven > -Far))
        return -int64_t(Far);
    if (AnEven > Far)
        return int64_t(Far);
    if (!Skewed())
        return std::llround(AnEven);
    const long double Cycle = (long double)Max - Min + 1;
    const long double Turns = std::floor((AnEven - (Min - 0.5L)) / Cycle);
    return FromEvenWithin(*this, AnEven - Turns * Cycle) + int64_t(Turns) * int64_t(Cycle);
}

// The cycle has at most 2^32 positions, and the remainder is taken in 64
// bits, where any position a turn can reach fits.
int32_t TDialArc::Wrapped(int64_t APosition) const
{
    const int64_t Cycle = int64_t(Max) - Min + 1;
    int64_t Offset = (APosition - Min) % Cycle;
    if (Offset < 0)
        Offset += Cycle;
    return int32_t(Min + Offset);
}

// QDial's arithmetic, in 64 bits; an empty range, where QDial would divide
// by zero, keeps Min.
int32_t TDialArc::CircleWrapped(int64_t APosition) const
{
    if (APosition >= Min && APosition <= Max)
        return int32_t(APosition);
    const int64_t Span = int64_t(Max) - Min;
    if (Span == 0)
        return Min;
    int64_t Offset = (APosition - Min) % Span;
    if (Offset < 0)
        Offset += Span;
    return int32_t(Min + Offset);
}

int64_t TDialArc::ShortWay(TDialAngle AFrom, TDialAngle ATo)
{
    int64_t Step = (int64_t(ATo) - AFrom) % 3600;
    if (Step >= 1800)
        Step -= 3600;
    if (Step < -1800)
        Step += 3600;
    return Step;
}

double TDialArc::Radians(TDialAngle AnAngle)
{
    return double(static_cast<int16_t>(AnAngle) * RadiansPerTenth);
}

TPoint TDialArc::PointAt(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius)
{
    // A pointer asks for two or three points at its one angle in a row.
    thread_local TDialAngle LastAngle = 0;
    thread_local TTrig Last = ComputeTrig(0);
    if (LastAngle != AnAngle) {
        Last = ComputeTrig(AnAngle);
        LastAngle = AnAngle;
    }
    return PointOf(Last, ACenter, ARadius);
}

TPoint TDialArc::KeptPointAt(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius)
{
    return PointOf(KeptTrigOf(AnAngle), ACenter, ARadius);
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
