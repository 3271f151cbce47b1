// What must hold of a dial after every operation, whatever came before it:
// the value and angle ranges, the step sizes, the tick list and the
// geometry. Shared by the fuzzer, the event storm and the failure tests.
//
// The tick list keeps its automatic ticks as a rule, so it may hold some
// four billion ticks; only a window at each end of such a list is read.
#pragma once

#include "dial/DialButton.h"
#include "tests/DialInspector.h"

#include <algorithm>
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
                    ADial.Radius(), TDialInspector::Size(ADial), ADial.ButtonEdge(), ADial.PointerColorOn(), ADial.PointerColorOff(),
                    ADial.PointerSize(), ADial.PointerShape(), ADial.State(), ADial.RepeatDelay(), ADial.RepeatRate(),
                    ADial.BorderStyle(), ADial.BitmapInvalid(), ADial.Bitmap(), ADial.PointerRect(), ADial.Left(),
                    ADial.Top(), ADial.Width(), ADial.Height(), ADial.MouseCapture(), ADial.Ticks().size(), {}};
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

} // namespace detail

// Empty when every invariant holds, else a description of the first broken
// one. AFitChecked: whether the radius and the minimum size must fit the
// present bounds; a change of the border style leaves them as they were
// until the bounds are set again.
inline std::string BrokenInvariant(TCustomDialButton& ADial, bool AFitChecked = true)
{
    std::ostringstream Out;
    const int64_t Min = ADial.Min();
    const int64_t Max = ADial.Max();
    const int64_t Position = ADial.Position();
    if (!(Min <= Position && Position <= Max)) {
        Out << "Position " << Position << " outside " << Min << ".." << Max;
        return Out.str();
    }
    if (ADial.MinAngle() > ADial.MaxAngle()) {
        Out << "MinAngle " << ADial.MinAngle() << " above MaxAngle " << ADial.MaxAngle();
        return Out.str();
    }
    if (ADial.Angle() < ADial.MinAngle() || ADial.Angle() > ADial.MaxAngle()) {
        Out << "Angle " << ADial.Angle() << " outside " << ADial.MinAngle() << ".." << ADial.MaxAngle();
        return Out.str();
    }
    if (ADial.SmallChange() < 1 || ADial.LargeChange() < 2 || ADial.SmallChange() > ADial.LargeChange()) {
        Out << "steps SmallChange " << ADial.SmallChange() << ", LargeChange " << ADial.LargeChange();
        return Out.str();
    }
    if (ADial.Frequency() < 1) {
        Out << "Frequency " << ADial.Frequency();
        return Out.str();
    }

    // Geometry.
    const int Border = ADial.BorderStyle() == bsSingle ? 1 : 0;
    const int32_t Fits = (std::min(ADial.Width(), ADial.Height()) - 1) / 2 - 11 - Border;
    if (ADial.Radius() < 15 || (AFitChecked && ADial.Radius() > std::max(15, Fits))) {
        Out << "Radius " << ADial.Radius() << " in a control of " << ADial.Width() << " by " << ADial.Height();
        return Out.str();
    }
    const int MinSide = 2 * (26 + Border) + 1;
    if (AFitChecked && (ADial.Width() < MinSide || ADial.Height() < MinSide)) {
        Out << "size " << ADial.Width() << " by " << ADial.Height() << " below the minimum " << MinSide;
        return Out.str();
    }
    if (int64_t(TDialInspector::Size(ADial)) != 2 * int64_t(ADial.Radius()) + 23
        || !(ADial.Center() == TPoint{TDialInspector::Size(ADial) / 2, TDialInspector::Size(ADial) / 2})) {
        Out << "Size " << TDialInspector::Size(ADial) << " or Center for Radius " << ADial.Radius();
        return Out.str();
    }

    // What a paint or a pointer drawn by itself must leave behind on the
    // canvases, however it ended.
    if (ADial.Canvas()->HasClip() || !(ADial.Canvas()->ViewportOrg() == TPoint{0, 0})) {
        Out << "the control's canvas is left clipped or moved";
        return Out.str();
    }
    if (TBitmap* Bitmap = ADial.Bitmap(); Bitmap && !(Bitmap->Canvas()->ViewportOrg() == TPoint{0, 0})) {
        Out << "the face bitmap's viewport origin is left moved";
        return Out.str();
    }

    // Ticks: every value within Min..Max and none twice; Min and Max lead a
    // built list, the automatic ticks follow in ascending order, then the
    // ticks added one by one.
    const TDialTickList& Ticks = ADial.Ticks();
    const uint64_t N = Ticks.size();
    constexpr uint64_t Window = 500;
    std::string Broken;
    detail::VisitWindowed(0, N, Window, [&](uint64_t I) {
        const TDialTick T = Ticks[I];
        if (Broken.empty() && (T.Value < Min || T.Value > Max || (T.Length != 4 && T.Length != 6 && T.Length != 10)
                               || T.Color != clBtnText)) {
            std::ostringstream S;
            S << "tick " << I << " of " << N << ": value " << T.Value << ", length " << T.Length << ", in " << Min
              << ".." << Max;
            Broken = S.str();
        }
    });
    if (!Broken.empty())
        return Broken;

    const TTickStyle Style = ADial.TickStyle();
    uint64_t Head = 0;
    if (Style != tsNone) {
        Head = Min == Max ? 1 : 2;
        if (N < Head || Ticks[0].Value != Min || (Head == 2 && Ticks[1].Value != Max)) {
            Out << "the list does not begin with Min " << Min << " and Max " << Max << " (" << N << " ticks)";
            return Out.str();
        }
    }
    // The automatic ticks: Min + k × Frequency for k = 1, 2, ... below Max.
    const int64_t Frequency = ADial.Frequency();
    const int64_t First = Min + Frequency;
    const uint64_t Grid = (Style == tsAuto && First < Max) ? uint64_t((Max - 1 - First) / Frequency + 1) : 0;
    if (N < Head + Grid) {
        Out << N << " ticks, fewer than the " << Head + Grid << " the range and Frequency " << Frequency << " ask for";
        return Out.str();
    }
    detail::VisitWindowed(0, Grid, Window, [&](uint64_t K) {
        const int64_t Want = First + int64_t(K) * Frequency;
        if (Broken.empty() && Ticks[Head + K].Value != Want) {
            std::ostringstream S;
            S << "automatic tick " << K << " is " << Ticks[Head + K].Value << ", not " << Want;
            Broken = S.str();
        }
    });
    if (!Broken.empty())
        return Broken;
    // The rest were added one by one: at no value the list already has.
    if (N - Head - Grid > 100000)
        return "more ticks added one by one than any caller added";
    std::set<int64_t> Seen;
    for (uint64_t I = 0; I < Head; ++I)
        Seen.insert(Ticks[I].Value);
    for (uint64_t I = Head + Grid; I < N; ++I) {
        const int64_t V = Ticks[I].Value;
        const bool OnGrid = Grid > 0 && V > Min && V < Max && (V - Min) % Frequency == 0;
        if (OnGrid || !Seen.insert(V).second) {
            Out << "tick " << I << " at " << V << " is there twice";
            return Out.str();
        }
    }
    return {};
}

} // namespace rotaview::reliability
