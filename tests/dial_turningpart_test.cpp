// The turning part on its own: positions, modifiers and times in, values
// out, through a host that stands in for the dial. No widget takes part, so
// each case shows the rule of the turn itself: linear and fine turns, the
// ends of the range, a change made during a turn, wheel notches, the repeat,
// and a step that deletes the dial.
#include "dial/internal/DialTurning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using rotaview::TDialArc;
using rotaview::TDialTurning;

// Points round the centre (50, 50), 40 pixels out: straight up is angle
// 1800, where the default arc 300..3300 of 0..100 puts the value 50.
constexpr TPoint Centre{50, 50};
constexpr TPoint Up{50, 10};
constexpr TPoint UpRight{90, 10};
constexpr TPoint Right{90, 50};
constexpr TPoint DownRight{90, 90};
constexpr TPoint Down{50, 90};
constexpr TPoint DownLeft{10, 90};
constexpr TPoint Left{10, 50};

// The point 40 pixels out at AnAngle.
TPoint At(TDialAngle AnAngle)
{
    return TDialArc::PointAt(AnAngle, Centre, 40);
}

// The dial as the part sees it: a range on an arc, a value clamped into it,
// steps of 1 (10 with Shift), a pointer on the value at Up, and a record of
// what the part asked for.
class TFakeHost : public rotaview::TDialTurnHost {
public:
    TDialArc Arc{0, 100, 300, 3300};
    int32_t Position = 50;
    int32_t LargeStep = 10;
    bool Captured = false;
    bool Held = true;
    int Started = 0;
    int Finished = 0;
    int Steps = 0;
    // The interval the repeat was last armed with; none while stopped.
    std::optional<uint16_t> Repeat;
    // Deletes the part at the next step, as a handler may delete the dial.
    std::unique_ptr<TDialTurning>* DeleteAtStep = nullptr;

    TDialArc TurnArc() const override { return Arc; }
    int32_t TurnPosition() const override { return Position; }
    int32_t TurnDefault() const override { return 20; }
    void TurnTo(int32_t APosition) override { Position = std::clamp(APosition, Arc.Min, Arc.Max); }
    void TurnToAngle(TDialAngle AnAngle) override
    {
        Position = Arc.PositionOf(std::clamp(AnAngle, Arc.MinAngle, Arc.MaxAngle));
    }
    void TurnStep(bool AUp, TShiftState AShift) override
    {
        ++Steps;
        const int32_t Step = (AShift & ssShift) ? 10 : 1;
        TurnTo(Position + (AUp ? Step : -Step));
        if (DeleteAtStep)
            DeleteAtStep->reset();
    }
    TPoint TurnCenter() const override { return Centre; }
    int32_t TurnRadius() const override { return 40; }
    int32_t TurnStepSize(bool ALarge) const override { return ALarge ? LargeStep : 1; }
    bool OnPointer(TPoint APoint) const override { return APoint.X == Up.X && APoint.Y == Up.Y; }
    void Capture(bool AValue) override { Captured = AValue; }
    bool ButtonHeld(TMouseButton) const override { return Held; }
    void CancelClick() override {}
    bool HasFocus() const override { return false; }
    TShiftState LiveShift() const override { return 0; }
    void ArmRepeat(uint16_t AInterval) override { Repeat = AInterval; }
    void StopRepeat() override { Repeat.reset(); }
    void TurnStarted() override { ++Started; }
    void TurnFinished() override { ++Finished; }
};

// One move of a turn: the program may write the value first, then the mouse
// moves to At with Shift held or not; the value expected afterwards.
struct TMove {
    TPoint At;
    bool Shift;
    int32_t Expected;
    std::optional<int32_t> WrittenBefore = std::nullopt;
};

struct TTurnCase {
    std::string What;
    TDialTurning::TMode Mode;
    bool Fine;
    int32_t Distance;
    int32_t Start;
    TPoint Press;
    std::vector<TMove> Moves;
    // Sets the ways of turning a program turns on, and the arc's skew.
    std::function<void(TDialTurning&, TDialArc&)> Setup = nullptr;
};

std::ostream& operator<<(std::ostream& AOut, const TTurnCase& ACase) { return AOut << ACase.What; }

class TurningPartTurns : public testing::TestWithParam<TTurnCase> {};

TEST_P(TurningPartTurns, TheValueFollowsTheTravel)
{
    const TTurnCase& C = GetParam();
    TFakeHost Host;
    Host.Position = C.Start;
    TDialTurning Turning(Host);
    Turning.SetMode(C.Mode);
    Turning.SetFineTurn(C.Fine);
    Turning.SetDistance(C.Distance);
    if (C.Setup)
        C.Setup(Turning, Host.Arc);
    Turning.Press(mbLeft, 0, C.Press, true);
    EXPECT_TRUE(Host.Captured);
    EXPECT_EQ(Host.Started, 1);
    EXPECT_EQ(Host.Position, C.Start) << "a press alone turns nothing";
    for (size_t I = 0; I < C.Moves.size(); ++I) {
        const TMove& M = C.Moves[I];
        if (M.WrittenBefore)
            Host.Position = *M.WrittenBefore;
        Turning.Move(M.Shift ? ssShift : 0, M.At);
        EXPECT_EQ(Host.Position, M.Expected) << "move " << I;
    }
    Turning.Release();
    EXPECT_FALSE(Host.Captured);
    EXPECT_EQ(Host.Finished, 1);
    EXPECT_FALSE(Turning.LinearTurn());
}

// Vertical and horizontal turns: 200 pixels turn the whole range of 100,
// so 2 pixels make a value; within the drag threshold (5) nothing turns.
INSTANTIATE_TEST_SUITE_P(
    Linear, TurningPartTurns,
    testing::Values(
        TTurnCase{"vertical up and back down", TDialTurning::tmVertical, false, 200, 50, {100, 100},
                  {{{100, 103}, false, 50}, {{100, 90}, false, 55}, {{100, 80}, false, 60}, {{100, 120}, false, 40}}},
        TTurnCase{"horizontal right, then left", TDialTurning::tmHorizontal, false, 200, 50, {100, 100},
                  {{{104, 100}, false, 50}, {{120, 100}, false, 60}, {{90, 100}, false, 45}}},
        TTurnCase{"a short distance turns faster", TDialTurning::tmVertical, false, 20, 50, {100, 100},
                  {{{100, 90}, false, 100}, {{100, 98}, false, 60}}}));

// Shift counts a tenth from where the value stands; pressing or releasing
// it makes no jump. A circular turn follows the mouse until fine turning
// begins, and stays relative from then on.
INSTANTIATE_TEST_SUITE_P(
    Fine, TurningPartTurns,
    testing::Values(
        TTurnCase{"linear, fine from the press, then at full speed", TDialTurning::tmVertical, true, 200, 50,
                  {100, 100},
                  {{{100, 80}, true, 51}, {{100, 60}, false, 61}, {{100, 40}, true, 62}}},
        TTurnCase{"circular, after the mouse, then relative", TDialTurning::tmCircular, true, 200, 50, Up,
                  {{UpRight, false, 65}, {Right, true, 67}, {DownRight, false, 82}}}));

// At an end the value stays put, and the first move back turns back.
INSTANTIATE_TEST_SUITE_P(
    Ends, TurningPartTurns,
    testing::Values(
        TTurnCase{"over the top and back", TDialTurning::tmVertical, false, 100, 90, {100, 100},
                  {{{100, 80}, false, 100}, {{100, 60}, false, 100}, {{100, 65}, false, 95}}},
        TTurnCase{"under the bottom and back", TDialTurning::tmHorizontal, false, 100, 5, {100, 100},
                  {{{80, 100}, false, 0}, {{70, 100}, false, 0}, {{72, 100}, false, 2}}}));

// A value written during the turn (a key, the wheel, the program) is kept:
// the turn goes on from it instead of jumping back.
INSTANTIATE_TEST_SUITE_P(
    ChangedMeanwhile, TurningPartTurns,
    testing::Values(
        TTurnCase{"linear", TDialTurning::tmVertical, false, 200, 50, {100, 100},
                  {{{100, 80}, false, 60}, {{100, 70}, false, 35, 30}, {{100, 60}, false, 40}}},
        TTurnCase{"circular and fine", TDialTurning::tmCircular, true, 200, 50, Up,
                  {{UpRight, true, 52}, {Right, true, 12, 10}}}));

// Wrapping: a turn past an end goes on from the other, round the cycle of
// 101 positions; without it the value stays at the end.
INSTANTIATE_TEST_SUITE_P(
    Wrapping, TurningPartTurns,
    testing::Values(
        TTurnCase{"linear, over the top and back", TDialTurning::tmVertical, false, 100, 90, {100, 100},
                  {{{100, 80}, false, 9}, {{100, 90}, false, 100}, {{100, 120}, false, 70}},
                  [](TDialTurning& T, TDialArc&) { T.SetWrapping(true); }},
        TTurnCase{"linear, under the bottom", TDialTurning::tmHorizontal, false, 100, 5, {100, 100},
                  {{{90, 100}, false, 96}, {{110, 100}, false, 15}},
                  [](TDialTurning& T, TDialArc&) { T.SetWrapping(true); }},
        TTurnCase{"circular and fine, round past Max", TDialTurning::tmCircular, true, 200, 98, Up,
                  {{Right, true, 0}},
                  [](TDialTurning& T, TDialArc&) { T.SetWrapping(true); }}));

// HoldEnds: a circular drag that reaches Max stays there while the mouse
// goes on through the gap and round to the other side, and turns back once
// the mouse comes back across Max; without it, or when wrapping, the drag
// goes on at the other end.
INSTANTIATE_TEST_SUITE_P(
    HoldEnds, TurningPartTurns,
    testing::Values(
        TTurnCase{"held at Max through the gap and back", TDialTurning::tmCircular, false, 200, 50, Up,
                  {{Right, false, 80}, {DownRight, false, 95}, {Down, false, 100}, {DownLeft, false, 100},
                   {Left, false, 100}, {DownLeft, false, 100}, {DownRight, false, 95}},
                  [](TDialTurning& T, TDialArc&) { T.SetHoldEnds(true); }},
        TTurnCase{"held at Min the other way round", TDialTurning::tmCircular, false, 200, 50, Up,
                  {{Left, false, 20}, {DownLeft, false, 5}, {DownRight, false, 0}, {Right, false, 0},
                   {DownLeft, false, 5}},
                  [](TDialTurning& T, TDialArc&) { T.SetHoldEnds(true); }},
        TTurnCase{"without it the drag jumps across", TDialTurning::tmCircular, false, 200, 50, Up,
                  {{Right, false, 80}, {DownRight, false, 95}, {DownLeft, false, 5}}},
        TTurnCase{"wrapping wins", TDialTurning::tmCircular, false, 200, 50, Up,
                  {{Right, false, 80}, {DownRight, false, 95}, {DownLeft, false, 5}},
                  [](TDialTurning& T, TDialArc&) {
                      T.SetHoldEnds(true);
                      T.SetWrapping(true);
                  }}));

// Detents: a turn stops on one and stays for DetentHold pixels of travel,
// then goes on as if those pixels had not been travelled; back the other
// way it leaves at once, and coming back it is held again. Over 0..100 with
// a distance of 100, a pixel is a value.
INSTANTIATE_TEST_SUITE_P(
    Detents, TurningPartTurns,
    testing::Values(
        TTurnCase{"linear, held and let go", TDialTurning::tmVertical, false, 100, 0, {100, 200},
                  {{{100, 155}, false, 45}, {{100, 150}, false, 50}, {{100, 145}, false, 50}, {{100, 140}, false, 50},
                   {{100, 135}, false, 55}, {{100, 145}, false, 50}, {{100, 152}, false, 48}},
                  [](TDialTurning& T, TDialArc&) {
                      T.SetDetents({50});
                      T.SetDetentHold(10);
                  }},
        TTurnCase{"linear, in one move each", TDialTurning::tmVertical, false, 100, 0, {100, 200},
                  {{{100, 145}, false, 50}, {{100, 135}, false, 55}},
                  [](TDialTurning& T, TDialArc&) {
                      T.SetDetents({50});
                      T.SetDetentHold(10);
                  }},
        TTurnCase{"linear, past two in one move", TDialTurning::tmVertical, false, 100, 0, {100, 200},
                  {{{100, 120}, false, 70}},
                  [](TDialTurning& T, TDialArc&) {
                      T.SetDetents({30, 50});
                      T.SetDetentHold(5);
                  }},
        TTurnCase{"linear, fine: the hold is the mouse's pixels", TDialTurning::tmVertical, true, 100, 48, {100, 200},
                  {{{100, 180}, true, 50}, {{100, 172}, true, 50}, {{100, 160}, true, 51}},
                  [](TDialTurning& T, TDialArc&) {
                      T.SetDetents({50});
                      T.SetDetentHold(10);
                  }},
        TTurnCase{"no hold passes them", TDialTurning::tmVertical, false, 100, 0, {100, 200},
                  {{{100, 145}, false, 55}},
                  [](TDialTurning& T, TDialArc&) {
                      T.SetDetents({50});
                      T.SetDetentHold(0);
                  }},
        TTurnCase{"outside the range it has no effect", TDialTurning::tmVertical, false, 100, 0, {100, 200},
                  {{{100, 50}, false, 100}},
                  [](TDialTurning& T, TDialArc& A) {
                      T.SetDetents({150});
                      A.Max = 100;
                  }},
        TTurnCase{"circular: held along the rim, then behind the mouse", TDialTurning::tmCircular, false, 200, 50, Up,
                  {{At(2150), false, 60}, {At(2300), false, 63}},
                  [](TDialTurning& T, TDialArc&) { T.SetDetents({60}); }},
        TTurnCase{"wrapping: held on Min coming round past Max", TDialTurning::tmVertical, false, 100, 95, {100, 200},
                  {{{100, 190}, false, 0}, {{100, 185}, false, 1}, {{100, 180}, false, 6}},
                  [](TDialTurning& T, TDialArc&) {
                      T.SetWrapping(true);
                      T.SetDetents({0});
                  }},
        TTurnCase{"wrapping: past detents on both ends, which the cycle makes neighbours", TDialTurning::tmVertical,
                  false, 100, 97, {100, 200},
                  {{{100, 194}, false, 2}, {{100, 190}, false, 6}, {{100, 196}, false, 0}, {{100, 198}, false, 99},
                   {{100, 60}, false, 35}, {{100, 261}, false, 36}},
                  [](TDialTurning& T, TDialArc&) {
                      T.SetWrapping(true);
                      T.SetDetents({0, 100});
                      T.SetDetentHold(0);
                  }},
        TTurnCase{"wrapping: once round past Max, a detent ahead on the cycle stays ahead", TDialTurning::tmVertical,
                  false, 100, 97, {100, 200},
                  {{{100, 194}, false, 2}, {{100, 193}, false, 3}, {{100, 150}, false, 46}, {{100, 145}, false, 50},
                   {{100, 140}, false, 50}, {{100, 130}, false, 56}},
                  [](TDialTurning& T, TDialArc&) {
                      T.SetWrapping(true);
                      T.SetDetents({50});
                      T.SetDetentHold(10);
                  }}));

// A skewed arc: a linear turn moves evenly along the arc, not the range.
// With a skew of 2 the value 50 stands a quarter of the way along it.
INSTANTIATE_TEST_SUITE_P(
    Skew, TurningPartTurns,
    testing::Values(
        TTurnCase{"linear", TDialTurning::tmVertical, false, 100, 50, {100, 200},
                  {{{100, 190}, false, 59}, {{100, 170}, false, 74}, {{100, 100}, false, 100}, {{100, 120}, false, 89}},
                  [](TDialTurning&, TDialArc& A) { A.Skew = 2; }},
        TTurnCase{"circular: after the mouse on the skewed arc", TDialTurning::tmCircular, false, 200, 50, Up,
                  {{UpRight, false, 80}, {Right, false, 89}},
                  [](TDialTurning&, TDialArc& A) { A.Skew = 2; }}));

// 20..20000 with 1000 at the middle of the arc, wrapping: near Max a value
// is a small part of a pixel's travel, near Min one value is twenty pixels
// of it.
struct TSkewedCycle {
    static constexpr int32_t Min = 20;
    static constexpr int32_t Max = 20000;
    static constexpr long double Span = Max - Min;
    static constexpr long double Cycle = Span + 1;

    static double Skew() { return double(std::log(0.5L) / std::log((1000.0L - Min) / Span)); }
    static TDialArc Arc(double ASkew) { return TDialArc{Min, Max, 300, 3300, ASkew}; }

    // Where a position of any turn of the cycle stands along the arc, in
    // values: its share of the arc times the range, a cycle on for each
    // cycle it lies on.
    static long double Place(int64_t APosition, double ASkew)
    {
        const int64_t Turns = (APosition - Min + 20 * int64_t(Cycle)) / int64_t(Cycle) - 20;
        const long double Within = APosition - Turns * Cycle;
        return Min + std::pow((Within - Min) / Span, (long double)ASkew) * Span + Turns * Cycle;
    }

    // Whether AValue is one of the two positions whose places hold APlace
    // between them, round the cycle: where an even turn that reached APlace
    // may stand.
    static bool Holds(int32_t AValue, long double APlace, double ASkew)
    {
        const long double Below = Place(int64_t(AValue) - 1, ASkew), Above = Place(int64_t(AValue) + 1, ASkew);
        for (const long double Turn : {-Cycle, 0.0L, Cycle})
            if (Below <= APlace + Turn && APlace + Turn <= Above)
                return true;
        return false;
    }
};

// A turn relative to the mouse on a skewed wrapping arc: a pixel of the
// turn's travel, or a tenth of a degree round the centre, is as far along
// the arc after the end as before it, and the value stands where the
// travel reached. Step by step, each case goes across the end.
struct TEvenWrapCase {
    const char* What;
    TDialTurning::TMode Mode;
    // Shift held with FineTurn on: a tenth of the pace.
    bool Fine;
    int32_t Start;
    // A linear turn's move at each step in pixels; a circular one's X in
    // tenths of a degree, clockwise.
    TPoint Step;
    // +1 where the steps turn the value up.
    int Sign;
    double Skew;
};

TEST(TurningPart, TurnsOnASkewedWrappingArcMoveEvenlyAcrossTheEnd)
{
    const double Skew = TSkewedCycle::Skew();
    constexpr int Steps = 60;
    const TEvenWrapCase Cases[] = {
        {"vertical, up past Max", TDialTurning::tmVertical, false, 19900, {0, -1}, 1, Skew},
        {"horizontal, left past Min", TDialTurning::tmHorizontal, false, 21, {-1, 0}, -1, Skew},
        {"vertical and fine, up past Max", TDialTurning::tmVertical, true, 19900, {0, -1}, 1, Skew},
        {"circular and fine, past Max", TDialTurning::tmCircular, true, 19990, {60, 0}, 1, Skew},
        {"unskewed, up past Max", TDialTurning::tmVertical, false, 19900, {0, -1}, 1, 1.0},
    };
    // Far out, so the mouse's angle is the one meant to the tenth.
    const auto FarAt = [](int64_t AnAngle) { return TDialArc::PointAt(TDialAngle(AnAngle), Centre, 4000); };
    for (const TEvenWrapCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TFakeHost Host;
        Host.Arc = TSkewedCycle::Arc(C.Skew);
        Host.Position = C.Start;
        TDialTurning Turning(Host);
        Turning.SetMode(C.Mode);
        Turning.SetFineTurn(C.Fine);
        Turning.SetWrapping(true);
        const TShiftState Shift = C.Fine ? ssShift : 0;
        const bool Circular = C.Mode == TDialTurning::tmCircular;
        const TPoint Press{100, 300};
        Turning.Press(mbLeft, Shift, Circular ? FarAt(1800) : Press, true);
        const long double Travel = Circular ? C.Step.X : std::abs(C.Step.X) + std::abs(C.Step.Y);
        const long double PerStep = TSkewedCycle::Span / (Circular ? 3000 : 200) / (C.Fine ? 10 : 1) * Travel * C.Sign;
        const long double From = TSkewedCycle::Place(C.Start, C.Skew);
        bool Crossed = false;
        std::string Astray;
        for (int I = 1; I <= Steps && Astray.empty(); ++I) {
            Turning.Move(Shift, Circular ? FarAt(1800 + I * C.Step.X)
                                         : TPoint{Press.X + I * C.Step.X, Press.Y + I * C.Step.Y});
            // Within the drag threshold a linear turn has not begun.
            if (!Circular && I <= 5)
                continue;
            const long double Reached = From + PerStep * I;
            Crossed = Crossed || Reached > TSkewedCycle::Max + 0.5L || Reached < TSkewedCycle::Min - 0.5L;
            if (!TSkewedCycle::Holds(Host.Position, Reached, C.Skew))
                Astray = "step " + std::to_string(I) + ": at " + std::to_string(Host.Position)
                         + ", the travel reached the place " + std::to_string(double(Reached));
        }
        EXPECT_EQ(Astray, "");
        EXPECT_TRUE(Crossed) << "the turn did not go across the end";
        Turning.Release();
    }
}

// A wheel notch on a skewed wrapping arc goes as far along it round the end
// as before it: with LargeChange 2000 from 18000, Shift's notch lands where
// 2000 values of travel along the arc reach, past Max and on from Min.
TEST(TurningPart, AWheelNotchGoesOneNotchRoundASkewedWrappingArc)
{
    const double Skew = TSkewedCycle::Skew();
    struct TNotchCase {
        int32_t Start;
        bool Upward;
        bool Shift;
    };
    const TNotchCase Cases[] = {
        {18000, true, true}, {19990, true, false}, {20000, true, false},
        {20, false, true},   {20, false, false},   {25, false, true},
    };
    for (const TNotchCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Start << (C.Upward ? " up" : " down") << (C.Shift ? " with Shift" : ""));
        TFakeHost Host;
        Host.Arc = TSkewedCycle::Arc(Skew);
        Host.LargeStep = 2000;
        Host.Position = C.Start;
        TDialTurning Turning(Host);
        Turning.SetWheelPolicy(TDialTurning::wpAlways);
        Turning.SetWrapping(true);
        Turning.Wheel(C.Shift ? ssShift : 0, C.Upward ? 120 : -120);
        const long double Step = C.Shift ? 2000 : 1;
        const long double Reached = TSkewedCycle::Place(C.Start, Skew) + (C.Upward ? Step : -Step);
        EXPECT_NE(Host.Position, C.Start) << "at least one value each notch";
        EXPECT_TRUE(TSkewedCycle::Holds(Host.Position, Reached, Skew))
            << "at " << Host.Position << ", the notch reached the place " << double(Reached);
    }
}

// A wheel notch on a skewed arc moves as far along it as a step of 1 would
// unskewed, and at least one value; wrapping takes it round.
TEST(TurningPart, WheelNotchesMoveEvenlyAlongASkewedArc)
{
    struct TNotchCase {
        int32_t Start;
        bool Upward;
        bool Wrapping;
        int32_t Expected;
    };
    const TNotchCase Cases[] = {
        {50, true, false, 51}, {10, true, false, 14}, {0, true, false, 10}, {10, false, false, 0},
        {99, false, false, 98}, {100, true, false, 100}, {100, true, true, 0}, {0, false, true, 100},
    };
    for (const TNotchCase& C : Cases) {
        TFakeHost Host;
        Host.Arc.Skew = 2;
        Host.Position = C.Start;
        TDialTurning Turning(Host);
        Turning.SetWheelPolicy(TDialTurning::wpAlways);
        Turning.SetWrapping(C.Wrapping);
        Turning.Wheel(0, C.Upward ? 120 : -120);
        EXPECT_EQ(Host.Position, C.Expected) << C.Start << (C.Upward ? " up" : " down") << (C.Wrapping ? " wrapping" : "");
        EXPECT_EQ(Host.Steps, 0) << "no key step on a skewed arc";
    }
}

// The settings cost a part nothing until set, and read back as set: the
// detents sorted, each once, the hold never below 0.
TEST(TurningPart, WaysOfTurningReadBackAsSet)
{
    TFakeHost Host;
    TDialTurning Turning(Host);
    EXPECT_FALSE(Turning.Wrapping());
    EXPECT_FALSE(Turning.HoldEnds());
    EXPECT_EQ(Turning.Skew(), 1.0);
    EXPECT_TRUE(Turning.Detents().empty());
    EXPECT_EQ(Turning.DetentHold(), 8);
    Turning.SetDetents({50, -3, 50, 7});
    EXPECT_EQ(Turning.Detents(), (std::vector<int32_t>{-3, 7, 50}));
    Turning.SetDetentHold(-5);
    EXPECT_EQ(Turning.DetentHold(), 0);
}

// Partial wheel deltas add up to whole notches of 120; a reversal drops what
// was gathered the other way, and so does the mouse leaving.
TEST(TurningPart, WheelNotchesGatherPartialDeltas)
{
    struct TWheelCase {
        const char* What;
        std::vector<int> Deltas;
        int32_t Expected;
    };
    const TWheelCase Cases[] = {
        {"whole notches", {120, 240}, 53},
        {"halves make a notch", {60, 60}, 51},
        {"thirds make a notch, the rest waits", {40, 40, 40, 40}, 51},
        {"a reversal drops the gathered part", {60, -60, 60}, 50},
        {"down", {-100, -20, -120}, 48},
        {"leaving drops the gathered part", {60, 0, 60}, 50},
    };
    for (const TWheelCase& C : Cases) {
        TFakeHost Host;
        TDialTurning Turning(Host);
        EXPECT_FALSE(Turning.Wheel(0, 120)) << C.What << ": wpNever leaves the wheel alone";
        Turning.SetWheelPolicy(TDialTurning::wpAlways);
        for (int Delta : C.Deltas) {
            if (Delta == 0)
                Turning.Left();
            else
                EXPECT_TRUE(Turning.Wheel(0, Delta)) << C.What;
        }
        EXPECT_EQ(Host.Position, C.Expected) << C.What;
        EXPECT_FALSE(Turning.InputTurn()) << C.What << ": the wheel's turn ends with its steps";
    }
}

// The wheel stops stepping at an end: steps that change nothing are not made.
TEST(TurningPart, WheelStopsAtAnEnd)
{
    TFakeHost Host;
    Host.Position = 99;
    TDialTurning Turning(Host);
    Turning.SetWheelPolicy(TDialTurning::wpAlways);
    Turning.Wheel(0, 5 * 120);
    EXPECT_EQ(Host.Position, 100);
    EXPECT_EQ(Host.Steps, 2);
}

// A press beside the pointer steps toward the press at once, arms the repeat
// after RepeatDelay, steps again at each tick after RepeatRate, and a
// release stops it for good.
TEST(TurningPart, APressBesideThePointerSteps)
{
    TFakeHost Host;
    TDialTurning Turning(Host);
    Turning.Press(mbLeft, 0, Right, true);
    EXPECT_EQ(Host.Position, 51);
    EXPECT_EQ(Host.Repeat, std::optional<uint16_t>(400));
    Turning.RepeatTick();
    EXPECT_EQ(Host.Position, 52);
    EXPECT_EQ(Host.Repeat, std::optional<uint16_t>(100));
    Turning.Release();
    EXPECT_FALSE(Host.Repeat.has_value());
    EXPECT_EQ(Host.Finished, 1);
    // A tick already under way when the release came steps once more, and
    // arms nothing.
    Turning.RepeatTick();
    EXPECT_EQ(Host.Position, 53);
    EXPECT_FALSE(Host.Repeat.has_value());

    Turning.Press(mbRight, 0, TPoint{10, 50}, true);
    EXPECT_EQ(Host.Position, 52) << "left of the centre lies below the value: a step down";
    EXPECT_EQ(Host.Repeat, std::optional<uint16_t>(400));
}

// A button already up when the press gets through repeats nothing; a step
// whose handler deletes the dial leaves the part untouched afterwards.
TEST(TurningPart, APressThatEndsOrDeletesArmsNoRepeat)
{
    TFakeHost Host;
    TDialTurning Turning(Host);
    Host.Held = false;
    Turning.Press(mbLeft, 0, Right, true);
    EXPECT_EQ(Host.Position, 51);
    EXPECT_FALSE(Host.Repeat.has_value());

    TFakeHost Doomed;
    auto Part = std::make_unique<TDialTurning>(Doomed);
    Doomed.DeleteAtStep = &Part;
    Part->Press(mbLeft, 0, Right, true);
    EXPECT_EQ(Part, nullptr);
    EXPECT_EQ(Doomed.Position, 51);
    EXPECT_FALSE(Doomed.Repeat.has_value());
}

// The second press of a double click sets the default value when asked to,
// and neither turns nor steps.
TEST(TurningPart, ADoubleClickResetsWhenAsked)
{
    for (const bool Reset : {false, true}) {
        TFakeHost Host;
        TDialTurning Turning(Host);
        Turning.SetResetOnDoubleClick(Reset);
        Turning.Press(mbLeft, ssDouble, Right, true);
        EXPECT_EQ(Host.Position, Reset ? 20 : 51) << Reset;
        EXPECT_EQ(Host.Started, Reset ? 0 : 1) << Reset;
    }
}

} // namespace
