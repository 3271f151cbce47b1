// The dial's value model: construction, ranges, angles, steps, notification.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <climits>
#include <functional>
#include <string>
#include <vector>

// A dial that counts its change notifications from the very start, which a
// handler attached after construction could not see.
class TCountingDial : public TDialButton {
public:
    int Changes = 0;

protected:
    // The count goes up before the inherited handling runs, so whatever is reached from there
    // already finds this change counted. The inherited call has to stay, or the counting dial
    // would stop behaving like a plain TDialButton.
    void DoChange() override
    {
        ++Changes;
        TDialButton::DoChange();
    }
};

// A subclass of our own, to see that errors name the actual class.
class TMyDial : public TDialButton {};

namespace {

// Nothing is written to the dial before the reads, so each line pins a default. A deliberate
// change of a default has to be made here as well.
TEST(DialConstruction, GivesTheDocumentedStartState)
{
    TCountingDial D;
    EXPECT_EQ(D.Changes, 0);
    EXPECT_EQ(D.Position(), 0);
    EXPECT_EQ(D.Min(), 0);
    EXPECT_EQ(D.Max(), 100);
    EXPECT_EQ(D.Angle(), 300);
    EXPECT_EQ(D.MinAngle(), 300);
    EXPECT_EQ(D.MaxAngle(), 3300);
    EXPECT_EQ(D.SmallChange(), 1);
    EXPECT_EQ(D.LargeChange(), 2);
    EXPECT_EQ(D.DefaultPos(), 0);
    EXPECT_EQ(D.Frequency(), 10);
    EXPECT_EQ(D.TickStyle(), tsAuto);
    EXPECT_EQ(D.Radius(), 15);
    EXPECT_EQ(rotaview::TCustomDialButtonPrivate::get(D).FSize, 53);
    EXPECT_EQ(D.ButtonEdge(), 5);
    EXPECT_EQ(D.PointerColorOn(), clBtnText);
    EXPECT_EQ(D.PointerColorOff(), clGrayText);
    EXPECT_EQ(D.PointerSize(), 33);
    EXPECT_EQ(D.PointerShape(), psLine);
    EXPECT_TRUE(D.State());
    EXPECT_EQ(D.RepeatDelay(), 400);
    EXPECT_EQ(D.RepeatRate(), 100);
    EXPECT_EQ(D.BorderStyle(), bsNone);
    EXPECT_EQ(D.Width(), 53);
    EXPECT_EQ(D.Height(), 53);
    EXPECT_TRUE(D.TabStop());
    EXPECT_TRUE(D.BitmapInvalid());
    // A Left of -1 means that no pointer has been drawn so far; there is no old pointer box to
    // wipe.
    EXPECT_EQ(D.PointerRect().Left, -1);
    EXPECT_EQ(D.Bitmap(), nullptr);
    // Min and Max carry a tick each, and Frequency 10 adds 10, 20 up to 90 between them: 2 + 9 =
    // 11.
    EXPECT_EQ(D.Ticks().size(), 11u);
    EXPECT_FALSE(D.OnChange());
    EXPECT_FALSE(D.OnDrawPointer());
    EXPECT_FALSE(D.HandleAllocated());
    const TControlStyle Wanted = csCaptureMouse | csClickEvents | csParentBackground | csDoubleClicks;
    // Masking with Wanted lets the control carry further style flags without failing the test.
    EXPECT_EQ(D.ControlStyle() & Wanted, Wanted);
}

TEST(DialConstruction, ParentOwnsTheDial)
{
    auto* Parent = new QWidget;
    // QPointer turns null when its object is destroyed, so the check after the delete never
    // touches freed memory.
    QPointer<TDialButton> Dial = new TDialButton(Parent);
    EXPECT_EQ(Dial->parentWidget(), Parent);
    delete Parent;
    EXPECT_TRUE(Dial.isNull());
}

// Each step: an operation on the dial, then the position and the number of
// change notifications it must leave.
struct TStep {
    const char* What;
    std::function<void(TDialButton&)> Do;
    int32_t Position;
    // The notifications added by this one step, not the running total.
    int Changes;
};

TEST(DialNotification, FiresOncePerEffectiveChange)
{
    const std::vector<TStep> Steps = {
        {"Position 50", [](TDialButton& D) { D.SetPosition(50); }, 50, 1},
        {"same Position", [](TDialButton& D) { D.SetPosition(50); }, 50, 0},
        {"Position 150 clamps to Max", [](TDialButton& D) { D.SetPosition(150); }, 100, 1},
        {"Position -5 clamps to Min", [](TDialButton& D) { D.SetPosition(-5); }, 0, 1},
        {"Position 80", [](TDialButton& D) { D.SetPosition(80); }, 80, 1},
        {"Max 50 clamps the value: one notification", [](TDialButton& D) { D.SetMax(50); }, 50, 1},
        {"Max 60 keeps the value, range changed", [](TDialButton& D) { D.SetMax(60); }, 50, 1},
        {"SetParams moves the whole range", [](TDialButton& D) { D.SetParams(250, 200, 300); }, 250, 1},
        {"SetParams with nothing new", [](TDialButton& D) { D.SetParams(250, 200, 300); }, 250, 0},
        {"empty range is accepted", [](TDialButton& D) { D.SetParams(5, 7, 7); }, 7, 1},
        {"DefaultPos changes nothing else", [](TDialButton& D) { D.SetDefaultPos(7); }, 7, 0},
    };
    TCountingDial D;
    for (const TStep& S : Steps) {
        // Taken before each step, so that the comparison below sees only what this step added.
        const int Before = D.Changes;
        S.Do(D);
        EXPECT_EQ(D.Position(), S.Position) << S.What;
        EXPECT_EQ(D.Changes - Before, S.Changes) << S.What;
        // Whatever the step did, the position must lie within the range, both ends included; in
        // the empty range 7..7 all three values meet.
        EXPECT_LE(D.Min(), D.Position()) << S.What;
        EXPECT_LE(D.Position(), D.Max()) << S.What;
    }
    EXPECT_EQ(D.Min(), 7);
    EXPECT_EQ(D.Max(), 7);
    EXPECT_EQ(D.DefaultPos(), 7);
}

TEST(DialNotification, HandlerSeesTheDialUpToDate)
{
    TDialButton D;
    // Done before the handler is attached, so the handler hears of the SetMax below and nothing
    // else.
    D.SetPosition(80);
    std::vector<size_t> TickCounts;
    QObject* Seen = nullptr;
    D.SetOnChange([&](QObject* Sender) {
        Seen = Sender;
        TickCounts.push_back(D.Ticks().size());
        EXPECT_EQ(D.Position(), 50);
    });
    D.SetMax(50);
    EXPECT_EQ(Seen, &D);
    // Stops the test here if the count is wrong, since reading element 0 of an empty vector would
    // be undefined.
    ASSERT_EQ(TickCounts.size(), 1u);
    EXPECT_EQ(TickCounts[0], 6u); // 0, 50, 10, 20, 30, 40: rebuilt before the notification
}

// The two range errors: exact text, and nothing changed.
struct TRangeError {
    const char* What;
    std::function<void(TDialButton&)> Do;
};

// Each case gets a dial of its own, so a setter that wrongly changes something cannot disturb the
// cases after it. All checks follow the catch block and so run whether or not the error came.
TEST(DialRangeErrors, RaiseWithTheClassNameAndLeaveTheDialAlone)
{
    const std::vector<TRangeError> Cases = {
        {"Min above Max", [](TDialButton& D) { D.SetMin(200); }},
        {"Max below Min", [](TDialButton& D) { D.SetMax(-1); }},
        {"SetParams crossed", [](TDialButton& D) { D.SetParams(0, 10, 9); }},
        {"MinAngle above MaxAngle", [](TDialButton& D) { D.SetMinAngle(4000); }},
        {"MaxAngle below MinAngle", [](TDialButton& D) { D.SetMaxAngle(200); }},
        {"SetAngleParams crossed", [](TDialButton& D) { D.SetAngleParams(0, 2, 1); }},
    };
    for (const TRangeError& C : Cases) {
        TDialButton D;
        // 40 differs from the default 0, so a setter that reset the position before raising would
        // be noticed.
        D.SetPosition(40);
        int Changes = 0;
        D.SetOnChange([&](QObject*) { ++Changes; });
        // Caught by hand because the message is compared as well as the type. An exception of
        // another type leaves the test body and is reported by the test framework.
        try {
            C.Do(D);
            ADD_FAILURE() << C.What << ": no error";
        } catch (const EInvalidOperation& E) {
            EXPECT_STREQ(E.what(), "TDialButton property out of range") << C.What;
        }
        EXPECT_EQ(Changes, 0) << C.What;
        EXPECT_EQ(D.Min(), 0) << C.What;
        EXPECT_EQ(D.Max(), 100) << C.What;
        EXPECT_EQ(D.Position(), 40) << C.What;
        EXPECT_EQ(D.MinAngle(), 300) << C.What;
        EXPECT_EQ(D.MaxAngle(), 3300) << C.What;
        EXPECT_EQ(D.Ticks().size(), 11u) << C.What;
    }
}

// TMyDial has no Q_OBJECT macro, so Qt's own className() would give the name of a base class. The
// name in the message must therefore come from the C++ type of the object.
TEST(DialRangeErrors, NameTheActualClass)
{
    TMyDial D;
    try {
        // 101 is the smallest Min that crosses the default Max of 100.
        D.SetMin(101);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidOperation& E) {
        EXPECT_STREQ(E.what(), "TMyDial property out of range");
    }
}

// The angle is MinAngle + (Position - Min) × (MaxAngle - MinAngle) div (Max - Min), in tenths of a
// degree. For 500 in -30..1000 that is 300 + 530 × 3000 div 1030 = 300 + 1543 = 1843, the
// remainder being dropped.
TEST(DialAngles, PositionAndAngleConvert)
{
    struct {
        int32_t Min, Max, Position;
        TDialAngle Angle;
    } const Cases[] = {
        {0, 100, 0, 300},
        {0, 100, 50, 1800},
        {0, 100, 100, 3300},
        {-30, 1000, 500, 1843},
        {-30, 100, 100, 3300},
        {-30, 1000, 100, 678},
        {0, 1000, 1, 303}, // rounds down
    };
    for (const auto& C : Cases) {
        TDialButton D;
        D.SetParams(C.Position, C.Min, C.Max);
        EXPECT_EQ(D.Angle(), C.Angle) << C.Min << ".." << C.Max << " at " << C.Position;
    }
}

TEST(DialAngles, WritingTheAngleRangeKeepsThePointerWhereItIs)
{
    TCountingDial D;
    D.SetPosition(50);
    // The SetPosition above has already notified once; the count starts anew for the write under
    // test.
    D.Changes = 0;
    D.SetMinAngle(900);
    EXPECT_EQ(D.MinAngle(), 900);
    EXPECT_EQ(D.Position(), 37); // (1800 - 900) × 100 div 2400
    EXPECT_EQ(D.Changes, 1);
    EXPECT_TRUE(D.BitmapInvalid());
}

// Both conversions drop the remainder, so going from position to angle and back may lose one.
// Position 500 reads as angle 1843, and back it gives -30 + (1543 × 1030) div 3000 = -30 + 529 =
// 499. Writing an angle bound takes this way too, even when the bound stays the same.
TEST(DialAngles, RewritingTheSameAngleCanMoveTheValue)
{
    const std::function<void(TDialButton&)> Writes[] = {
        [](TDialButton& D) { D.SetMinAngle(300); },
        [](TDialButton& D) { D.SetAngle(1843); },
    };
    for (const auto& Write : Writes) {
        TCountingDial D;
        D.SetMax(1000);
        D.SetMin(-30);
        D.SetPosition(500);
        ASSERT_EQ(D.Angle(), 1843);
        D.Changes = 0;
        Write(D);
        EXPECT_EQ(D.Position(), 499);
        EXPECT_EQ(D.Changes, 1);
        EXPECT_EQ(D.MinAngle(), 300);
        EXPECT_EQ(D.MaxAngle(), 3300);
    }
}

TEST(DialAngles, AngleIsClampedIntoItsRange)
{
    TDialButton D;
    D.SetPosition(40);
    D.SetAngle(0);
    EXPECT_EQ(D.Position(), D.Min());
    EXPECT_EQ(D.Angle(), 300);
    D.SetAngle(65535);
    EXPECT_EQ(D.Position(), D.Max());
}

// Both directions divide by the width of a range: position to angle by Max - Min, angle to
// position by MaxAngle - MinAngle. An empty range answers with its lower counterpart, MinAngle or
// Min.
TEST(DialAngles, EmptyRangesDoNotDivideByZero)
{
    TDialButton D;
    D.SetParams(5, 7, 7);
    EXPECT_EQ(D.Angle(), D.MinAngle());
    EXPECT_EQ(D.PositionToAngle(7), 300);
    D.SetMinAngle(1000); // reads the angle of an empty range
    EXPECT_EQ(D.Position(), 7);

    TDialButton E;
    E.SetPosition(60);
    // With one angle left, no position can be told from another, so the value falls from 60 to
    // Min.
    E.SetAngleParams(1200, 1200, 1200);
    EXPECT_EQ(E.MinAngle(), 1200);
    EXPECT_EQ(E.MaxAngle(), 1200);
    EXPECT_EQ(E.AngleToPosition(1200), E.Min());
    EXPECT_EQ(E.Position(), 0);
    E.SetAngle(3000);
    EXPECT_EQ(E.Position(), 0);
}

TEST(DialAngles, WideRangesAreExact)
{
    TDialButton D;
    D.SetTickStyle(tsManual); // a tick at every tenth value would not fit in memory
    // The width is 2^32 - 1, too large for 32 bits, and multiplying by 3000 needs 64-bit
    // arithmetic. The tick style has to be set before this call, as the new range rebuilds the
    // ticks.
    D.SetParams(0, INT32_MIN, INT32_MAX);
    EXPECT_EQ(D.Angle(), 1800);
    EXPECT_EQ(D.PositionToAngle(INT32_MIN), 300);
    EXPECT_EQ(D.PositionToAngle(INT32_MAX), 3300);
    EXPECT_EQ(D.AngleToPosition(300), INT32_MIN);
    EXPECT_EQ(D.AngleToPosition(3300), INT32_MAX);
    D.SetAngle(1800);
    EXPECT_EQ(D.Position(), -1); // -2^31 + (1500 × (2^32 - 1)) div 3000
}

// SmallChange is at least 1; a value above LargeChange is replaced by half of LargeChange, so 11
// over 10 gives 5. LargeChange is at least SmallChange + 1, so writing 3 while SmallChange is 5
// gives 6. Step sizes do not count as a change of value, hence no notification.
TEST(DialSteps, SmallAndLargeChangeFollowTheirRules)
{
    struct {
        const char* What;
        std::function<void(TDialButton&)> Do;
        int32_t Small, Large;
    } const Cases[] = {
        {"SmallChange above LargeChange halves LargeChange", [](TDialButton& D) { D.SetSmallChange(5); }, 1, 2},
        {"SmallChange 0", [](TDialButton& D) { D.SetSmallChange(0); }, 1, 2},
        {"SmallChange negative", [](TDialButton& D) { D.SetSmallChange(-9); }, 1, 2},
        {"LargeChange 1", [](TDialButton& D) { D.SetLargeChange(1); }, 1, 2},
        {"LargeChange first, then SmallChange",
         [](TDialButton& D) {
             // LargeChange has to go first: against the default of 2, SmallChange 5 would be cut
             // to 1, as the first case shows.
             D.SetLargeChange(10);
             D.SetSmallChange(5);
         },
         5, 10},
        {"SmallChange 11 over LargeChange 10 gives 5",
         [](TDialButton& D) {
             D.SetLargeChange(10);
             D.SetSmallChange(11);
         },
         5, 10},
        {"LargeChange not above SmallChange + 1",
         [](TDialButton& D) {
             D.SetLargeChange(10);
             D.SetSmallChange(5);
             D.SetLargeChange(3);
         },
         5, 6},
        {"extreme values",
         [](TDialButton& D) {
             D.SetLargeChange(INT32_MAX);
             // Equal to LargeChange and not above it, so it is kept. For the next write
             // SmallChange + 1 would overflow, and LargeChange must stay at INT32_MAX instead of
             // wrapping to a negative number.
             D.SetSmallChange(INT32_MAX);
             D.SetLargeChange(INT32_MIN);
         },
         INT32_MAX, INT32_MAX},
    };
    for (const auto& C : Cases) {
        TCountingDial D;
        C.Do(D);
        EXPECT_EQ(D.SmallChange(), C.Small) << C.What;
        EXPECT_EQ(D.LargeChange(), C.Large) << C.What;
        EXPECT_EQ(D.Changes, 0) << C.What;
    }
}

} // namespace
