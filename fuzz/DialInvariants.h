// What must hold of a dial after every operation, whatever came before it:
// the value and angle ranges, the step sizes, the tick list and the
// geometry; and what a move of one pixel may turn the dial by. Shared by the fuzzer, the event storm and the failure tests.
//
// The tick list keeps its automatic ticks as a rule, so it may hold some
// four billion ticks; only a window at each end of such a list is read.
#pragma once

#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rotaview::reliability {

// Everything a user of the dial can observe, for telling whether a failed
// operation left the dial as it was.
struct TDialSnapshot {
    int32_t Position, Min, Max;
    TDialAngle Angle, MinAngle, MaxAngle;
    int32_t SmallChange, LargeChange, DefaultPos, Frequency;
    TTickStyle TickStyle;
    int32_t Radius, Size, ButtonEdge;
    TColor PointerColorOn, PointerColorOff;
    int32_t PointerSize;
    TDialPointerShape PointerShape;
    bool State;
    TRepeatValue RepeatDelay, RepeatRate;
    TBorderStyle BorderStyle;
    bool BitmapInvalid;
    const TBitmap* Bitmap;
    TRect PointerRect;
    int Left, Top, Width, Height;
    bool MouseCapture;
    size_t TickCount;
    // The first and the last few ticks: value, length, changed.
    std::vector<int64_t> TickEnds;

    friend bool operator==(const TDialSnapshot&, const TDialSnapshot&) = default;
};

inline TDialSnapshot SnapshotOf(const TCustomDialButton& ADial)
{
    TDialSnapshot S{ADial.Position(), ADial.Min(), ADial.Max(), ADial.Angle(), ADial.MinAngle(), ADial.MaxAngle(),
                    ADial.SmallChange(), ADial.LargeChange(), ADial.DefaultPos(), ADial.Frequency(), ADial.TickStyle(),
                    ADial.Radius(), rotaview::TCustomDialButtonPrivate::get(ADial).FSize, ADial.ButtonEdge(),
                    ADial.PointerColorOn(), ADial.PointerColorOff(), ADial.PointerSize(), ADial.PointerShape(),
                    ADial.State(), ADial.RepeatDelay(), ADial.RepeatRate(), ADial.BorderStyle(), ADial.BitmapInvalid(),
                    ADial.Bitmap(), ADial.PointerRect(), ADial.Left(), ADial.Top(), ADial.Width(), ADial.Height(),
                    ADial.MouseCapture(), ADial.Ticks().size(), {}};
    const size_t N = S.TickCount;
    constexpr size_t Ends = 16;
    for (size_t I = 0; I < N; I = (I + 1 == Ends && N > 2 * Ends) ? N - Ends : I + 1) {
        const TDialTick T = ADial.Ticks()[I];
        S.TickEnds.insert(S.TickEnds.end(), {T.Value, T.Length, T.Changed});
    }
    return S;
}

namespace detail {

// Visits the indices [AFrom, ATo) of a list, or only AWindow of them at each
// end when the range is longer than twice that.
template <class F> void VisitWindowed(uint64_t AFrom, uint64_t ATo, uint64_t AWindow, F&& AVisit)
{
    for (uint64_t I = AFrom; I < ATo; ++I) {
        if (ATo - AFrom > 2 * AWindow && I == AFrom + AWindow)
            I = ATo - AWindow;
        AVisit(I);
    }
}

// The parts written one after the other, as one description.
template <class... A> std::string Described(const A&... AParts)
{
    std::ostringstream Out;
    (Out << ... << AParts);
    return Out.str();
}

// How many ticks of a long list are read at each end.
constexpr uint64_t TickWindow = 500;

// Position within Min..Max, Angle within MinAngle..MaxAngle, the steps and
// Frequency at their least or above. Steps written under QDial's names are
// stored as Qt stores them, in any order: then only never below 0.
inline std::string BrokenRanges(const TCustomDialButton& ADial, bool AQtSteps)
{
    const int64_t Min = ADial.Min(), Max = ADial.Max(), Position = ADial.Position();
    if (!(Min <= Position && Position <= Max))
        return Described("Position ", Position, " outside ", Min, "..", Max);
    if (ADial.MinAngle() > ADial.MaxAngle())
        return Described("MinAngle ", ADial.MinAngle(), " above MaxAngle ", ADial.MaxAngle());
    if (ADial.Angle() < ADial.MinAngle() || ADial.Angle() > ADial.MaxAngle())
        return Described("Angle ", ADial.Angle(), " outside ", ADial.MinAngle(), "..", ADial.MaxAngle());
    const bool Steps = AQtSteps ? ADial.SmallChange() >= 0 && ADial.LargeChange() >= 0
                                : ADial.SmallChange() >= 1 && ADial.LargeChange() >= 2 && ADial.SmallChange() <= ADial.LargeChange();
    if (!Steps)
        return Described("steps SmallChange ", ADial.SmallChange(), ", LargeChange ", ADial.LargeChange());
    if (ADial.Frequency() < 1)
        return Described("Frequency ", ADial.Frequency());
    return {};
}

// Where the face's square stands: at the top left, or in the middle of the
// client area with a value arc or labels.
inline TPoint FaceOffset(const TCustomDialButton& ADial, int32_t ASize)
{
    const auto& P = rotaview::TCustomDialButtonPrivate::get(ADial);
    if (P.FaceAligned())
        return TPoint{P.FaceRect().Left, P.FaceRect().Top};
    if (ADial.ValueArc() == vaNone && ADial.ScaleLabels() == 0)
        return TPoint{0, 0};
    return TPoint{std::max(0, (ADial.ClientWidth() - ASize) / 2), std::max(0, (ADial.ClientHeight() - ASize) / 2)};
}

// The radius and the minimum size against the bounds (when AFitChecked),
// and Size and Center from the radius.
inline std::string BrokenGeometry(const TCustomDialButton& ADial, bool AFitChecked)
{
    const int Border = ADial.BorderStyle() == bsSingle ? 1 : 0;
    const int32_t Fits = (std::min(ADial.Width(), ADial.Height()) - 1) / 2 - 11 - Border;
    if (ADial.Radius() < 15 || (AFitChecked && ADial.Radius() > std::max(15, Fits)))
        return Described("Radius ", ADial.Radius(), " in a control of ", ADial.Width(), " by ", ADial.Height());
    const int MinSide = 2 * (26 + Border) + 1;
    if (AFitChecked && (ADial.Width() < MinSide || ADial.Height() < MinSide))
        return Described("size ", ADial.Width(), " by ", ADial.Height(), " below the minimum ", MinSide);
    const int32_t Size = rotaview::TCustomDialButtonPrivate::get(ADial).FSize;
    const TPoint Offset = FaceOffset(ADial, Size);
    if (int64_t(Size) != 2 * int64_t(ADial.Radius()) + 23
        || !(ADial.Center() == TPoint{Offset.X + Size / 2, Offset.Y + Size / 2}))
        return Described("Size ", Size, " or Center for Radius ", ADial.Radius());
    return {};
}

// What a paint or a pointer drawn by itself must leave behind on the
// canvases, however it ended.
inline std::string BrokenCanvases(TCustomDialButton& ADial)
{
    if (ADial.Canvas()->HasClip() || !(ADial.Canvas()->ViewportOrg() == TPoint{0, 0}))
        return "the control's canvas is left clipped or moved";
    if (TBitmap* Bitmap = ADial.Bitmap(); Bitmap && !(Bitmap->Canvas()->ViewportOrg() == TPoint{0, 0}))
        return "the face bitmap's viewport origin is left moved";
    return {};
}

// Every tick within Min..Max, of one of the three lengths and the button
// text colour.
inline std::string BrokenTickValues(const TCustomDialButton& ADial)
{
    const int64_t Min = ADial.Min(), Max = ADial.Max();
    const TDialTickList& Ticks = ADial.Ticks();
    const uint64_t N = Ticks.size();
    std::string Broken;
    VisitWindowed(0, N, TickWindow, [&](uint64_t I) {
        const TDialTick T = Ticks[I];
        if (Broken.empty() && (T.Value < Min || T.Value > Max || (T.Length != 4 && T.Length != 6 && T.Length != 10)
                               || T.Color != clBtnText))
            Broken = Described("tick ", I, " of ", N, ": value ", T.Value, ", length ", T.Length, ", in ", Min, "..",
                               Max);
    });
    return Broken;
}

// The ticks added one by one, after the AHead that lead the list and the
// AGrid automatic ones: none at a value the list already has, nor on the
// grid of the automatic ticks.
inline std::string BrokenAddedTicks(const TCustomDialButton& ADial, uint64_t AHead, uint64_t AGrid)
{
    const int64_t Min = ADial.Min(), Max = ADial.Max(), Frequency = ADial.Frequency();
    const TDialTickList& Ticks = ADial.Ticks();
    const uint64_t N = Ticks.size();
    if (N - AHead - AGrid > 100000)
        return "more ticks added one by one than any caller added";
    std::set<int64_t> Seen;
    for (uint64_t I = 0; I < AHead; ++I)
        Seen.insert(Ticks[I].Value);
    for (uint64_t I = AHead + AGrid; I < N; ++I) {
        const int64_t V = Ticks[I].Value;
        const bool OnGrid = AGrid > 0 && V > Min && V < Max && (V - Min) % Frequency == 0;
        if (OnGrid || !Seen.insert(V).second)
            return Described("tick ", I, " at ", V, " is there twice");
    }
    return {};
}

// The order of the list: Min and Max lead a built list, the automatic ticks
// follow in ascending order, then the ticks added one by one.
inline std::string BrokenTickOrder(const TCustomDialButton& ADial)
{
    const int64_t Min = ADial.Min(), Max = ADial.Max();
    const TDialTickList& Ticks = ADial.Ticks();
    const uint64_t N = Ticks.size();
    const TTickStyle Style = ADial.TickStyle();
    uint64_t Head = 0;
    if (Style != tsNone) {
        Head = Min == Max ? 1 : 2;
        if (N < Head || Ticks[0].Value != Min || (Head == 2 && Ticks[1].Value != Max))
            return Described("the list does not begin with Min ", Min, " and Max ", Max, " (", N, " ticks)");
    }
    // The automatic ticks: Min + k × Frequency for k = 1, 2, ... below Max.
    const int64_t Frequency = ADial.Frequency();
    const int64_t First = Min + Frequency;
    const uint64_t Grid = (Style == tsAuto && First < Max) ? uint64_t((Max - 1 - First) / Frequency + 1) : 0;
    if (N < Head + Grid)
        return Described(N, " ticks, fewer than the ", Head + Grid, " the range and Frequency ", Frequency, " ask for");
    std::string Broken;
    VisitWindowed(0, Grid, TickWindow, [&](uint64_t K) {
        const int64_t Want = First + int64_t(K) * Frequency;
        if (Broken.empty() && Ticks[Head + K].Value != Want)
            Broken = Described("automatic tick ", K, " is ", Ticks[Head + K].Value, ", not ", Want);
    });
    return Broken.empty() ? BrokenAddedTicks(ADial, Head, Grid) : Broken;
}

} // namespace detail

// Empty when every invariant holds, else a description of the first broken
// one. AFitChecked: whether the radius and the minimum size must fit the
// present bounds; a change of the border style leaves them as they were
// until the bounds are set again. AQtSteps: the steps may have been written
// under QDial's names. Each check counts on the ones before it (the tick
// checks divide by Frequency), so they run in this order and stop at the
// first that fails.
inline std::string BrokenInvariant(TCustomDialButton& ADial, bool AFitChecked = true, bool AQtSteps = false)
{
    std::string Broken = detail::BrokenRanges(ADial, AQtSteps);
    if (Broken.empty())
        Broken = detail::BrokenGeometry(ADial, AFitChecked);
    if (Broken.empty())
        Broken = detail::BrokenCanvases(ADial);
    if (Broken.empty())
        Broken = detail::BrokenTickValues(ADial);
    if (Broken.empty())
        Broken = detail::BrokenTickOrder(ADial);
    return Broken;
}

// A mouse move of one pixel, from AFrom to ATo, with Shift held or not:
// what a turn relative to the mouse (linear, or circular once fine) may
// move the value by, at full speed and plus one for the rounding, whatever
// came since the last move (a press of any kind, a step of the wheel, a key
// or the repeat, a program's write). -1 where the move turns nothing by its
// travel: no turn under way, a circular drag that follows the mouse itself,
// a linear turn still within the drag threshold, or a dial whose centre is
// no longer ACentre, where AFrom was.
inline int64_t EvenWorth(const TCustomDialButton& ADial, TPoint AFrom, TPoint ATo, TPoint ACentre, bool AShift)
{
    const auto& P = TCustomDialButtonPrivate::get(ADial);
    if (!ADial.MouseCapture())
        return -1;
    const double Span = double(int64_t(ADial.Max()) - ADial.Min());
    if (P.Turning().LinearTurn())
        return P.Turning().PastThreshold() ? int64_t(std::ceil(Span / ADial.TurnDistance())) + 1 : -1;
    const bool Relative = P.Turning().RelativeCircle() || (ADial.FineTurn() && AShift);
    if (!Relative || ADial.Center() != ACentre)
        return -1;
    const TPoint C = ADial.Center();
    const int64_t Turned = std::llabs(int64_t(ADial.RadToAngle(PointToRad(ATo, C))) - ADial.RadToAngle(PointToRad(AFrom, C))) % 3600;
    const int64_t Step = std::min<int64_t>(Turned, 3600 - Turned);
    const double Arc = std::max<double>(double(ADial.MaxAngle()) - ADial.MinAngle(), 1);
    return int64_t(std::ceil(double(Step + 1) * Span / Arc)) + 1;
}

// The same in values, from where the pointer stands (ahead of the value
// during a turn that does not track). A relative turn moves evenly along
// the arc: on a skewed one a pixel's worth there is more values or fewer,
// depending on where the pointer stands, and the value one away either side
// bounds where the turn itself stood. Past an end the places go round the
// cycle as the positions do, so on a wrapping dial the worth past Max is
// counted from Min's place on.
inline int64_t OnePixelWorth(const TCustomDialButton& ADial, TPoint AFrom, TPoint ATo, TPoint ACentre, bool AShift)
{
    const int64_t Worth = EvenWorth(ADial, AFrom, ATo, ACentre, AShift);
    const TDialArc Arc = TCustomDialButtonPrivate::get(ADial).Arc();
    if (Worth < 0 || !Arc.Skewed())
        return Worth;
    const int64_t At = ADial.sliderPosition();
    const int64_t Up = Arc.FromEven(Arc.Even(At + 1) + Worth) - At;
    const int64_t Down = At - Arc.FromEven(Arc.Even(At - 1) - Worth);
    return std::max(Up, Down) + 1;
}

// How far the value went from ABefore to AnAfter: round the cycle of the
// range the shorter way when the dial wraps.
inline int64_t TurnedBy(const TCustomDialButton& ADial, int32_t ABefore, int32_t AnAfter)
{
    const int64_t Turned = std::llabs(int64_t(AnAfter) - ABefore);
    if (!ADial.Wrapping())
        return Turned;
    return std::min(Turned, int64_t(ADial.Max()) - ADial.Min() + 1 - Turned);
}

} // namespace rotaview::reliability
