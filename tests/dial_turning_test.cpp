// Turning beyond the classic dial: the wheel and its policies, linear and
// fine turns, the reset on a double click and the turn signals. Each is off
// by default; the defaults' own behaviour is what every other test of the
// dial checks.
#include "dial/DialButton.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A dial of 0..100 at 50 (pointer straight up), 200 pixels wide, in a shown
// and active window with a line edit beside it; OnChange counted.
class DialTurning : public testing::Test {
protected:
    void SetUp() override
    {
        Host.resize(330, 220);
        Dial = new TDialButton(&Host);
        Dial->SetBounds(10, 10, 200, 200);
        Dial->SetPosition(50);
        Dial->SetOnChange([this](QObject*) { ++Changes; });
        Edit = new QLineEdit(&Host);
        Edit->setGeometry(220, 10, 100, 24);
        Host.show();
        QApplication::setActiveWindow(&Host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
        Dial->repaint();
        Changes = 0;
    }

    void TearDown() override { ForgetQTestMouseButtons(); }

    // A wheel event over the dial's centre; true when the dial took it.
    bool Wheel(QPoint AAngleDelta, Qt::KeyboardModifiers AModifiers = {}, bool AInverted = false)
    {
        const QPointF At(100, 100);
        QWheelEvent Event(At, Dial->mapToGlobal(At), QPoint(), AAngleDelta, Qt::NoButton, AModifiers, Qt::NoScrollPhase,
                          AInverted);
        QApplication::sendEvent(Dial, &Event);
        return Event.isAccepted();
    }

    // Mouse moves with the left button held and the modifiers given, in the
    // dial's coordinates.
    void DragTo(QPoint ATo, Qt::KeyboardModifiers AModifiers = {})
    {
        QMouseEvent Move(QEvent::MouseMove, ATo, Dial->mapToGlobal(ATo), Qt::NoButton, Qt::LeftButton, AModifiers);
        QApplication::sendEvent(Dial, &Move);
    }
    void Press(QPoint AAt, Qt::KeyboardModifiers AModifiers = {})
    {
        QTest::mousePress(Dial, Qt::LeftButton, AModifiers, AAt);
    }
    void Release(QPoint AAt) { QTest::mouseRelease(Dial, Qt::LeftButton, {}, AAt); }

    QPoint OnPointer() const
    {
        const TRect R = Dial->PointerRect();
        return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }

    QWidget Host;
    TDialButton* Dial = nullptr;
    QLineEdit* Edit = nullptr;
    int Changes = 0;
};

TEST_F(DialTurning, EveryFeatureIsOffByDefault)
{
    EXPECT_EQ(Dial->WheelPolicy(), wpNever);
    EXPECT_EQ(Dial->TurnMode(), tmCircular);
    EXPECT_EQ(Dial->TurnDistance(), 200);
    EXPECT_FALSE(Dial->FineTurn());
    EXPECT_FALSE(Dial->ResetOnDoubleClick());
    // The wheel goes on to the parent.
    EXPECT_FALSE(Wheel(QPoint(0, 120)));
    EXPECT_EQ(Dial->Position(), 50);
}

TEST_F(DialTurning, TheWheelPolicySaysWhenTheWheelTurnsTheDial)
{
    struct Case {
        TDialWheelPolicy Policy;
        bool Focused;
        bool Taken;
    };
    const Case Cases[] = {
        {wpNever, true, false}, {wpAlways, false, true}, {wpAlways, true, true},
        {wpFocused, false, false}, {wpFocused, true, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "policy " << C.Policy << (C.Focused ? ", focused" : ""));
        Dial->SetPosition(50);
        Dial->SetWheelPolicy(C.Policy);
        if (C.Focused)
            Dial->SetFocus();
        else
            Edit->setFocus();
        EXPECT_EQ(Wheel(QPoint(0, 120)), C.Taken);
        EXPECT_EQ(Dial->Position(), C.Taken ? 51 : 50);
    }
}

TEST_F(DialTurning, ANotchIsAKeyStepAndPartialDeltasAddUp)
{
    Dial->SetWheelPolicy(wpAlways);
    Dial->SetLargeChange(10);
    struct Case {
        const char* Name;
        std::vector<QPoint> Deltas;
        Qt::KeyboardModifiers Modifiers;
        bool Inverted;
        int32_t Position;
        int Changes;
    };
    const Case Cases[] = {
        {"a notch up", {QPoint(0, 120)}, {}, false, 51, 1},
        {"a notch down", {QPoint(0, -120)}, {}, false, 49, 1},
        {"a notch right", {QPoint(-120, 0)}, {}, false, 51, 1},
        {"a notch left", {QPoint(120, 0)}, {}, false, 49, 1},
        {"with Shift, a large step", {QPoint(0, 120)}, Qt::ShiftModifier, false, 60, 1},
        {"with Ctrl, a small step", {QPoint(0, 120)}, Qt::ControlModifier, false, 51, 1},
        {"natural scrolling", {QPoint(0, -120)}, {}, true, 51, 1},
        {"three notches at once, one change each", {QPoint(0, 360)}, {}, false, 53, 3},
        {"half and half", {QPoint(0, 60), QPoint(0, 60)}, {}, false, 51, 1},
        {"thirds", {QPoint(0, 40), QPoint(0, 40), QPoint(0, 40), QPoint(0, 40)}, {}, false, 51, 1},
        {"half, then back: nothing", {QPoint(0, 60), QPoint(0, -60)}, {}, false, 50, 0},
        {"half, back half, then half: nothing", {QPoint(0, 60), QPoint(0, -60), QPoint(0, 60)}, {}, false, 50, 0},
        {"beyond Max: the steps stop there", {QPoint(0, 120 * 1000)}, {}, false, 100, 50},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Dial->SetPosition(50);
        // The mouse left between cases: nothing gathered is kept.
        QEvent Leave(QEvent::Leave);
        QApplication::sendEvent(Dial, &Leave);
        Changes = 0;
        for (QPoint Delta : C.Deltas)
            EXPECT_TRUE(Wheel(Delta, C.Modifiers, C.Inverted));
        EXPECT_EQ(Dial->Position(), C.Position);
        EXPECT_EQ(Changes, C.Changes);
    }
}

// One event turns a thousand notches at the most, however large its delta:
// no device sends more, and a synthetic delta near INT_MAX would otherwise
// be millions of changes long.
TEST_F(DialTurning, OneWheelEventTurnsAThousandNotchesAtTheMost)
{
    Dial->SetWheelPolicy(wpAlways);
    Dial->SetParams(0, INT32_MIN, INT32_MAX);
    Changes = 0;
    EXPECT_TRUE(Wheel(QPoint(0, INT_MAX)));
    EXPECT_EQ(Dial->Position(), 1000);
    EXPECT_EQ(Changes, 1000);
    EXPECT_TRUE(Wheel(QPoint(0, INT_MIN)));
    EXPECT_EQ(Dial->Position(), 0);
}

TEST_F(DialTurning, WhatIsGatheredIsDroppedWhenTheMouseLeaves)
{
    Dial->SetWheelPolicy(wpAlways);
    Wheel(QPoint(0, 60));
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(Dial, &Leave);
    Wheel(QPoint(0, 60));
    EXPECT_EQ(Dial->Position(), 50);
    Wheel(QPoint(0, 60));
    EXPECT_EQ(Dial->Position(), 51);
}

TEST_F(DialTurning, ALinearTurnFollowsTheMouseAlongItsAxis)
{
    struct Case {
        TDialTurnMode Mode;
        QPoint Forward;
    };
    for (const Case& C : {Case{tmVertical, QPoint(0, -1)}, Case{tmHorizontal, QPoint(1, 0)}}) {
        SCOPED_TRACE(testing::Message() << "mode " << C.Mode);
        Dial->SetTurnMode(C.Mode);
        Dial->SetTurnDistance(100);
        Dial->SetPosition(50);
        Changes = 0;
        // Beside the pointer, where a circular press would step: nothing.
        const QPoint Start(40, 100);
        Press(Start);
        EXPECT_EQ(Dial->Position(), 50);
        QTest::qWait(Dial->RepeatDelay() + 100);
        EXPECT_EQ(Dial->Position(), 50);
        EXPECT_EQ(Changes, 0);
        // 100 pixels for the whole range: a pixel a step.
        DragTo(Start + 20 * C.Forward);
        EXPECT_EQ(Dial->Position(), 70);
        DragTo(Start - 10 * C.Forward);
        EXPECT_EQ(Dial->Position(), 40);
        // Far beyond Max, then the first pixel back turns back.
        DragTo(Start + 90 * C.Forward);
        EXPECT_EQ(Dial->Position(), 100);
        DragTo(Start + 89 * C.Forward);
        EXPECT_EQ(Dial->Position(), 99);
        Release(Start + 89 * C.Forward);
        Dial->SetTurnMode(tmCircular);
    }
}

TEST_F(DialTurning, ALinearPressReleasedWithinTheThresholdIsAClick)
{
    Dial->SetTurnMode(tmVertical);
    const bool State = Dial->State();
    Press(QPoint(100, 150));
    DragTo(QPoint(102, 148));
    Release(QPoint(102, 148));
    EXPECT_EQ(Dial->Position(), 50);
    EXPECT_NE(Dial->State(), State);

    Press(QPoint(100, 150));
    DragTo(QPoint(100, 130));
    Release(QPoint(100, 130));
    EXPECT_EQ(Dial->Position(), 60);
    EXPECT_NE(Dial->State(), State) << "a turn is no click";
}

TEST_F(DialTurning, FineTurningCountsATenthAndShiftNeverMakesTheValueJump)
{
    Dial->SetTurnMode(tmVertical);
    Dial->SetTurnDistance(100);
    Dial->SetFineTurn(true);
    Press(QPoint(100, 150));
    DragTo(QPoint(100, 130));
    EXPECT_EQ(Dial->Position(), 70);
    // Shift pressed: the value stays, and 20 pixels now make 2 steps.
    DragTo(QPoint(100, 130), Qt::ShiftModifier);
    EXPECT_EQ(Dial->Position(), 70);
    DragTo(QPoint(100, 110), Qt::ShiftModifier);
    EXPECT_EQ(Dial->Position(), 72);
    // Released: no jump either; full speed again.
    DragTo(QPoint(100, 110));
    EXPECT_EQ(Dial->Position(), 72);
    DragTo(QPoint(100, 105));
    EXPECT_EQ(Dial->Position(), 77);
    Release(QPoint(100, 105));

    // Without FineTurn Shift changes nothing.
    Dial->SetFineTurn(false);
    Dial->SetPosition(0);
    Press(QPoint(100, 150));
    DragTo(QPoint(100, 130), Qt::ShiftModifier);
    EXPECT_EQ(Dial->Position(), 20);
    Release(QPoint(100, 130));
}

TEST_F(DialTurning, AFineCircularTurnIsRelativeToWhereShiftWasPressed)
{
    Dial->SetFineTurn(true);
    Press(OnPointer());
    // To the right of the centre: the pointer follows, as ever.
    DragTo(QPoint(190, 110));
    const int32_t Followed = Dial->Position();
    EXPECT_GT(Followed, 70);
    // Shift: no jump; a quarter turn back counts a tenth of its share.
    DragTo(QPoint(190, 110), Qt::ShiftModifier);
    EXPECT_EQ(Dial->Position(), Followed);
    DragTo(QPoint(110, 10), Qt::ShiftModifier);
    EXPECT_LT(Dial->Position(), Followed);
    EXPECT_GT(Dial->Position(), Followed - 10);
    // Shift released: the pointer does not jump to the mouse.
    const int32_t AtRelease = Dial->Position();
    DragTo(QPoint(110, 10));
    EXPECT_EQ(Dial->Position(), AtRelease);
    Release(QPoint(110, 10));
}

// Whatever the press, a fine move after it turns by the mouse's travel from
// the press, not from where an earlier turn left the mouse: the earlier turn
// here ended with the mouse far to the left.
TEST_F(DialTurning, AFineMoveAfterAnyPressTurnsByTheTravelOnly)
{
    struct Case {
        const char* Press;
        TDialTurnMode Mode;
        QPoint At;
        QPoint MoveTo;
        int32_t AfterPress;
        // The most the move may change the value by.
        int32_t Worth;
    };
    // A pixel near the rim is less than a degree, a thirtieth of a step at
    // a tenth of 1000 over 300 degrees; 10 pixels up in a linear turn of
    // 200 pixels for the range are 5 steps at a tenth.
    const Case Cases[] = {
        {"beside the pointer, on the right", tmCircular, QPoint(190, 100), QPoint(190, 101), 501, 1},
        {"beside the pointer, on the left", tmCircular, QPoint(10, 100), QPoint(10, 101), 499, 1},
        {"on the pointer", tmCircular, QPoint(), QPoint(), 500, 1},
        {"linear", tmVertical, QPoint(100, 150), QPoint(100, 140), 500, 5},
    };
    Dial->SetParams(500, 0, 1000);
    Dial->SetFineTurn(true);
    for (const Case& C : Cases) {
        for (const bool ShiftAtPress : {false, true}) {
            SCOPED_TRACE(testing::Message() << C.Press << (ShiftAtPress ? ", Shift at the press" : ""));
            Dial->SetTurnMode(tmCircular);
            Press(OnPointer());
            DragTo(QPoint(10, 60));
            Release(QPoint(10, 60));
            Dial->SetPosition(500);
            Dial->SetTurnMode(C.Mode);
            const QPoint At = C.At.isNull() ? OnPointer() : C.At;
            const QPoint To = C.At.isNull() ? At + QPoint(0, 1) : C.MoveTo;
            Press(At, ShiftAtPress ? Qt::ShiftModifier : Qt::NoModifier);
            const int32_t Pressed = Dial->Position();
            const int32_t Step = ShiftAtPress ? 2 * (C.AfterPress - 500) : C.AfterPress - 500;
            EXPECT_EQ(Pressed, 500 + Step);
            DragTo(To, Qt::ShiftModifier);
            EXPECT_LE(std::abs(Dial->Position() - Pressed), C.Worth);
            if (C.Mode == tmVertical) {
                EXPECT_EQ(Dial->Position(), Pressed + 5);
            }
            Release(To);
        }
    }
}

// A turn by hand goes on from the value as it stands when something else
// changed it during the turn: the next move counts from there.
TEST_F(DialTurning, ATurnGoesOnFromAChangeMadeDuringIt)
{
    struct Case {
        const char* Change;
        std::function<void()> Make;
        int32_t Made;
    };
    Dial->SetWheelPolicy(wpAlways);
    const Case Cases[] = {
        {"three wheel notches and Up",
         [&] {
             for (int I = 0; I < 3; ++I)
                 Wheel(QPoint(0, 120));
             QTest::keyClick(Dial, Qt::Key_Up);
         },
         64},
        {"a program's write", [&] { Dial->SetPosition(30); }, 30},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Change);
        // Linear: 200 pixels for the range, two pixels a step.
        Dial->SetTurnMode(tmVertical);
        Dial->SetPosition(50);
        Dial->SetFocus();
        Press(QPoint(100, 150));
        DragTo(QPoint(100, 130));
        ASSERT_EQ(Dial->Position(), 60);
        C.Make();
        ASSERT_EQ(Dial->Position(), C.Made);
        DragTo(QPoint(100, 126));
        EXPECT_EQ(Dial->Position(), C.Made + 2);
        Release(QPoint(100, 126));

        // A fine circular turn as well.
        Dial->SetTurnMode(tmCircular);
        Dial->SetFineTurn(true);
        Dial->SetParams(500, 0, 1000);
        const QPoint Start = OnPointer();
        Press(Start);
        DragTo(Start + QPoint(30, 0), Qt::ShiftModifier);
        const int32_t Turned = Dial->Position();
        C.Make();
        const int32_t Changed = Dial->Position();
        ASSERT_NE(Changed, Turned);
        DragTo(Start + QPoint(31, 0), Qt::ShiftModifier);
        EXPECT_LE(std::abs(Dial->Position() - Changed), 1);
        Release(QPoint(100, 10));
        Dial->SetFineTurn(false);
        Dial->SetParams(50, 0, 100);
    }
}

// A turn keeps the axis it started on: a new TurnMode applies from the
// next press, never halfway through a turn.
TEST_F(DialTurning, ANewTurnModeWaitsForTheNextPress)
{
    Dial->SetTurnMode(tmVertical);
    Press(QPoint(100, 150));
    DragTo(QPoint(100, 130));
    ASSERT_EQ(Dial->Position(), 60);
    Dial->SetTurnMode(tmHorizontal);
    DragTo(QPoint(100, 126));
    EXPECT_EQ(Dial->Position(), 62);
    Release(QPoint(100, 126));
    // The next press turns along the new axis.
    Press(QPoint(100, 150));
    DragTo(QPoint(120, 150));
    EXPECT_EQ(Dial->Position(), 72);
    Release(QPoint(120, 150));
}

TEST_F(DialTurning, ADoubleClickResetsToDefaultPosWhenAsked)
{
    Dial->SetResetOnDoubleClick(true);
    Dial->SetDefaultPos(20);
    int DoubleClicks = 0;
    Dial->SetOnDblClick([&](QObject*) { ++DoubleClicks; });
    const bool State = Dial->State();
    const QPoint Beside(40, 100);
    QTest::mouseClick(Dial, Qt::LeftButton, {}, Beside);
    ASSERT_EQ(Dial->Position(), 49);
    Changes = 0;
    QTest::mouseDClick(Dial, Qt::LeftButton, {}, Beside);
    QTest::mouseRelease(Dial, Qt::LeftButton, {}, Beside);
    EXPECT_EQ(Dial->Position(), 20);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(DoubleClicks, 1);
    EXPECT_NE(Dial->State(), State) << "the first click flips State once";
    EXPECT_FALSE(Repeating(*Dial));
}

TEST_F(DialTurning, TurnSignalsFrameEveryMouseTurn)
{
    std::vector<std::string> Log;
    QObject::connect(Dial, &TCustomDialButton::turnStarted, [&] { Log.push_back("started"); });
    QObject::connect(Dial, &TCustomDialButton::turnFinished, [&] { Log.push_back("finished"); });
    Dial->SetOnChange([&](QObject*) { Log.push_back("change"); });
    struct Case {
        const char* Name;
        std::function<void()> Turn;
        std::vector<std::string> Want;
    };
    const Case Cases[] = {
        {"a press beside the pointer", [&] { Press(QPoint(40, 100)); Release(QPoint(40, 100)); },
         {"started", "change", "finished"}},
        {"a drag of the pointer", [&] { Press(OnPointer()); DragTo(QPoint(190, 110)); Release(QPoint(190, 110)); },
         {"started", "change", "finished"}},
        {"a linear turn", [&] {
             Dial->SetTurnMode(tmVertical);
             Press(QPoint(100, 150));
             DragTo(QPoint(100, 130));
             Release(QPoint(100, 130));
             Dial->SetTurnMode(tmCircular);
         }, {"started", "change", "finished"}},
        {"a press ended by a hide", [&] { Press(QPoint(40, 100)); Dial->hide(); Dial->show(); },
         {"started", "change", "finished"}},
        {"keys: no turn", [&] { Dial->SetFocus(); QTest::keyClick(Dial, Qt::Key_Right); }, {"change"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Dial->SetPosition(50);
        Log.clear();
        C.Turn();
        EXPECT_EQ(Log, C.Want);
    }
}

TEST_F(DialTurning, EachFeatureIsAQtPropertyUnderItsOwnName)
{
    EXPECT_TRUE(Dial->setProperty("WheelPolicy", "wpFocused"));
    EXPECT_EQ(Dial->WheelPolicy(), wpFocused);
    EXPECT_TRUE(Dial->setProperty("TurnMode", "tmHorizontal"));
    EXPECT_EQ(Dial->TurnMode(), tmHorizontal);
    EXPECT_TRUE(Dial->setProperty("TurnDistance", 0));
    EXPECT_EQ(Dial->TurnDistance(), 1) << "at least a pixel";
    EXPECT_TRUE(Dial->setProperty("FineTurn", true));
    EXPECT_TRUE(Dial->FineTurn());
    EXPECT_TRUE(Dial->setProperty("ResetOnDoubleClick", true));
    EXPECT_TRUE(Dial->ResetOnDoubleClick());
}

} // namespace
