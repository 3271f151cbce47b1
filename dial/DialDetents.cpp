// Detents (DialTurning.h): a turn by hand that reaches a detent stops on it
// and stays while the mouse travels DetentHold pixels further; beyond that
// it goes on from the detent as if those pixels had not been travelled, and
// back the other way at once. Only the turns relative to the mouse pass
// here: an absolute drag that meets a detent turns relative (DialTurning.cpp).
//
// Travel is counted in the turn's own units: pixels along the axis of a
// linear turn, tenths of a degree round the centre for a circular one, so
// the hold along the rim is DetentHold pixels whatever the radius.
#include "dial/internal/DialTurning.h"
#include "dial/internal/DialTurnState.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using rotaview::TDialArc;
using rotaview::TDialTurning;

namespace {

// The nearest detent inside the range above AFrom, or below it, found in the
// sorted list.
std::optional<int32_t> NextInRange(const std::vector<int32_t>& ADetents, int64_t AFrom, bool AUp, const TDialArc& AnArc)
{
    const auto Less = [](int64_t A, int64_t B) { return A < B; };
    if (AUp) {
        const auto It = std::upper_bound(ADetents.begin(), ADetents.end(), std::max<int64_t>(AFrom, int64_t(AnArc.Min) - 1), Less);
        if (It != ADetents.end() && *It <= AnArc.Max)
            return *It;
    } else {
        const auto It = std::lower_bound(ADetents.begin(), ADetents.end(), std::min<int64_t>(AFrom, int64_t(AnArc.Max) + 1), Less);
        if (It != ADetents.begin() && *std::prev(It) >= AnArc.Min)
            return *std::prev(It);
    }
    return std::nullopt;
}

// Travel in whole units, kept far inside 64 bits: a range of 2^32 values
// over a distance of one pixel takes nowhere near that much.
int64_t WholeTravel(long double ATravel)
{
    return std::llround(std::clamp(ATravel, -0x1p62L, 0x1p62L));
}

// The most detents one move passes: each costs a search, and a move that
// passes more than this goes on past the rest.
constexpr int MostDetentsPerMove = 64;

} // namespace

// The detents are looked for between where the travel stood and where it
// goes, both counted on from the anchor: with wrapping, the value shown
// lies a cycle or more away from them once the turn went round an end.
bool TDialTurning::PassDetents(int64_t ADelta)
{
    if (FOptions->DetentHeld) {
        if (!LeaveHeldDetent(ADelta))
            return false;
        return CatchDetent(FRelative->AnchorValue);
    }
    const int64_t From = WantedValue();
    FRelative->Travel += ADelta;
    return CatchDetent(From);
}

// Adds ADelta to the travel held at the detent; once it is beyond the hold,
// or back behind the detent, the turn goes on from the detent with what is
// left.
bool TDialTurning::LeaveHeldDetent(int64_t ADelta)
{
    TOptions& O = *FOptions;
    O.HeldTravel += (long double)ADelta * O.DetentDirection;
    const long double Hold = HoldTravel();
    if (O.HeldTravel >= 0 && O.HeldTravel <= Hold)
        return false;
    const long double Left = O.HeldTravel < 0 ? O.HeldTravel : O.HeldTravel - Hold;
    O.DetentHeld = false;
    TRelativeTurn& R = *FRelative;
    R.AnchorValue = R.TurnValue;
    R.Travel = WholeTravel(Left * O.DetentDirection);
    return true;
}

// Stops the travel on the first detent it reaches from AFrom, and holds it
// there; what goes beyond the hold at once (a fast move) goes on to the
// next detent.
bool TDialTurning::CatchDetent(int64_t AFrom)
{
    TRelativeTurn& R = *FRelative;
    TOptions& O = *FOptions;
    const TDialArc Arc = FHost.TurnArc();
    for (int Caught = 0; Caught < MostDetentsPerMove; ++Caught) {
        const std::optional<int64_t> Detent = FirstDetent(AFrom, WantedValue());
        if (!Detent)
            return true;
        const long double AtDetent = (Arc.Even(*Detent) - Arc.Even(R.AnchorValue)) * TravelPerValue();
        O.DetentDirection = *Detent > AFrom ? 1 : -1;
        const long double Beyond = std::max(0.0L, (R.Travel - AtDetent) * O.DetentDirection);
        R.AnchorValue = Arc.Wrapped(*Detent);
        R.TurnValue = R.AnchorValue;
        R.Travel = 0;
        AFrom = R.AnchorValue;
        if (Beyond <= HoldTravel()) {
            O.DetentHeld = true;
            O.HeldTravel = Beyond;
            FHost.TurnTo(R.TurnValue);
            return false;
        }
        R.Travel = WholeTravel((Beyond - HoldTravel()) * O.DetentDirection);
    }
    return true;
}

std::optional<int64_t> TDialTurning::FirstDetent(int64_t AFrom, int64_t ATo) const
{
    if (AFrom == ATo)
        return std::nullopt;
    const bool Up = ATo > AFrom;
    const TDialArc Arc = FHost.TurnArc();
    const std::vector<int32_t>& List = FOptions->Detents;
    int64_t At = 0;
    if (!Wrapping()) {
        const std::optional<int32_t> Next = NextInRange(List, AFrom, Up, Arc);
        if (!Next)
            return std::nullopt;
        At = *Next;
    } else {
        // On the turn of the cycle AFrom lies on, or else on the next.
        const int64_t Cycle = int64_t(Arc.Max) - Arc.Min + 1;
        const int64_t Base = AFrom - Arc.Wrapped(AFrom);
        std::optional<int32_t> Next = NextInRange(List, AFrom - Base, Up, Arc);
        int64_t Turn = Base;
        if (!Next) {
            Next = NextInRange(List, Up ? int64_t(Arc.Min) - 1 : int64_t(Arc.Max) + 1, Up, Arc);
            Turn += Up ? Cycle : -Cycle;
        }
        if (!Next)
            return std::nullopt;
        At = Turn + *Next;
    }
    if (Up ? At <= ATo : At >= ATo)
        return At;
    return std::nullopt;
}

// Along the rim for a circular turn: DetentHold pixels are that many
// radians of the radius.
long double TDialTurning::HoldTravel() const
{
    const long double Pixels = FOptions->DetentHold;
    if (FLinearTurn)
        return Pixels;
    return Pixels / std::max(FHost.TurnRadius(), 1) * (1800.0L / rotaview::Pi);
}
