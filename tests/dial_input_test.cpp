// Turning the dial: steps, presses beside and on the pointer, the repeat,
// dragging, clicks and the navigation keys.
#include "dial/DialButton.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <climits>
#include <functional>

// The dial with its protected operations in reach, counting full repaints.
class TProbeDial : public TPaintCountingDial {
public:
    using TPaintCountingDial::TPaintCountingDial;
    using TCustomDialButton::MouseDown;
    using TCustomDialButton::MouseUp;
    using TCustomDialButton::StepDown;
    using TCustomDialButton::StepUp;
};

namespace {

// A form that turns arrow keys reaching it into focus moves, as a dialog
// does with keys its controls leave alone.
class TArrowFocusForm : public QWidget {
protected:
    // A key event the dial does not accept goes on to its parent, so an arrow key that slips
    // through shows up as a lost focus.
    void keyPressEvent(QKeyEvent* AEvent) override
    {
        switch (AEvent->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusNextPrevChild(false);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            focusNextPrevChild(true);
            break;
        default:
            // The base class leaves the key unaccepted, which lets a test see that the dial passed
            // it on.
            QWidget::keyPressEvent(AEvent);
        }
    }
};

// One tick of the repeat, as the event loop delivers it.
void Tick(const QObject& ADial)
{
    // Calling the handler directly makes a repeat step happen without waiting, so the tests can
    // count steps exactly. A failed ASSERT here leaves only this function, not the calling test.
    TTimer* Timer = RepeatTimerOf(ADial);
    ASSERT_NE(Timer, nullptr);
    ASSERT_TRUE(Timer->OnTimer());
    Timer->OnTimer()(Timer);
}

// What the keyboard reports as held from now on.
void HoldModifiers(QWidget& AWindow, Qt::KeyboardModifiers AModifiers)
{
    // The event is a key release, so it presses nothing on the dial, but the modifiers it carries
    // become the ones the application reports. The window must have been created, since its handle
    // is null before that.
    QTest::simulateEvent(AWindow.windowHandle(), false, Qt::Key_Shift, AModifiers, QString(), false);
}

// A dial of 200 by 200 pixels: the face centre is (99, 99), the pointer runs
// from radius 55 to radius 82 and starts straight up (Position 50, angle 1800).
class DialInput : public testing::Test {
protected:
    // Inside the face, well inside the pointer's inner end.
    static constexpr int Beside = 30;

    void SetUp() override
    {
        Form.resize(320, 240);
        Dial = new TProbeDial(&Form);
        Dial->SetBounds(10, 10, 200, 200);
        Neighbour = new QLineEdit(&Form);
        Neighbour->setGeometry(220, 10, 80, 24);
        Dial->SetLargeChange(10);
        // Set before the handlers are attached, so that the starting position is not counted as a
        // change.
        Dial->SetPosition(50);
        Dial->SetOnChange([this](QObject*) { ++Changes; });
        Dial->SetOnClick([this](QObject*) { ++Clicks; });
        Dial->SetOnDblClick([this](QObject*) { ++DblClicks; });
        Form.show();
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        // With the focus already on the dial, a press in a test does not have to take it first and
        // cause a repaint for it.
        Dial->setFocus();
        ASSERT_TRUE(Dial->hasFocus());
        // The first paint has to be through before a test starts, because PointerRect has no
        // usable value until the pointer has been drawn.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The reported modifiers belong to the application, not to the form, and would carry over
        // into the next test. This runs while the form still exists, as its window is needed to
        // send the event.
        HoldModifiers(Form, Qt::NoModifier);
        ForgetQTestMouseButtons();
    }

    // The widget point ARadius pixels from the face centre at AnAngle.
    QPoint At(TDialAngle AnAngle, int ARadius) const { return Widget(Dial->AngleToPoint(AnAngle, Dial->Center(), ARadius)); }
    // Dial geometry is in client coordinates, while mouse events count from the widget's outer
    // edge. The border takes the same width on both sides, so a difference of 2 shifts a point by
    // 1.
    QPoint Widget(TPoint AClient) const
    {
        const int Border = (Dial->Width() - Dial->ClientWidth()) / 2;
        return QPoint(AClient.X + Border, AClient.Y + Border);
    }
    // The middle of the rectangle last painted, not of the one the current position would give. It
    // is only meaningful after a paint.
    QPoint OnPointer() const
    {
        const TRect R = Dial->PointerRect();
        return Widget(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }
    // A move with no button down, sent straight to the dial. After a release it shows whether a
    // drag is still following the mouse.
    void Hover(QPoint APoint)
    {
        QMouseEvent Move(QEvent::MouseMove, APoint, Dial->mapToGlobal(APoint), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Dial, &Move);
    }

    // The form is the parent of the dial and the line edit and destroys them with itself.
    TArrowFocusForm Form;
    TProbeDial* Dial = nullptr;
    // The next control in the tab order, where Tab has to take the focus.
    QLineEdit* Neighbour = nullptr;
    // The three counters only grow in the handlers; a test sets them to 0 just before the action
    // it wants to count.
    int Changes = 0;
    int Clicks = 0;
    int DblClicks = 0;
};

// A plain step is 1, Shift makes it LargeChange, and Ctrl goes to the end of the range. Shift is
// decisive when both are held: from 50 with a LargeChange of 10 the result is 60, not 100. Alt and
// the button bits make no difference. In the widest range, INT32_MAX - 1 plus INT32_MAX exceeds 32
// bits and must stop at Max instead of wrapping round.
TEST(DialSteps, ShiftWinsOverCtrlAndTheSumIsClamped)
{
    struct Case {
        bool Up;
        TShiftState Shift;
        int32_t Min, Max, Position, LargeChange;
        int32_t Expected;
    };
    const Case Cases[] = {
        {true, 0, 0, 100, 50, 10, 51},
        {true, ssShift, 0, 100, 50, 10, 60},
        {true, ssCtrl, 0, 100, 50, 10, 100},
        {true, ssShift | ssCtrl, 0, 100, 50, 10, 60},
        {true, ssAlt | ssLeft | ssDouble, 0, 100, 50, 10, 51},
        {false, 0, 0, 100, 50, 10, 49},
        {false, ssShift, 0, 100, 50, 10, 40},
        {false, ssCtrl, 0, 100, 50, 10, 0},
        {false, ssShift | ssCtrl, 0, 100, 50, 10, 40},
        {true, ssShift, 0, 100, 95, 10, 100},
        {false, ssShift, 0, 100, 5, 10, 0},
        {true, 0, 0, 100, 100, 10, 100},
        {false, ssCtrl, 0, 100, 0, 10, 0},
        {true, ssShift, INT32_MIN, INT32_MAX, INT32_MAX - 1, INT32_MAX, INT32_MAX},
        {false, ssShift, INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MAX, INT32_MIN},
        {true, 0, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << (C.Up ? "up" : "down") << " shift " << C.Shift << " from " << C.Position);
        TProbeDial D;
        D.SetTickStyle(tsNone); // no ticks to build over the widest ranges
        D.SetLargeChange(C.LargeChange);
        // Done before OnChange is attached, so only the step itself can be counted.
        D.SetParams(C.Position, C.Min, C.Max);
        int Changes = 0;
        D.SetOnChange([&](QObject*) { ++Changes; });
        if (C.Up)
            D.StepUp(C.Shift);
        else
            D.StepDown(C.Shift);
        EXPECT_EQ(D.Position(), C.Expected);
        // A step that finds the dial already at its end reports no change; one that is cut short,
        // as from 95 to 100, still reports one.
        EXPECT_EQ(Changes, C.Expected != C.Position ? 1 : 0);
    }
}

// The angle of the press is compared with the current angle of 1800: the same or a larger one
// steps up, a smaller one steps down. All three buttons do this, and the modifiers choose the size
// of the step as they do for StepUp and StepDown.
TEST_F(DialInput, PressBesideThePointerStepsTowardThePressAndArmsTheRepeat)
{
    struct Case {
        Qt::MouseButton Button;
        TDialAngle Angle;
        Qt::KeyboardModifiers Modifiers;
        int32_t Expected;
    };
    const Case Cases[] = {
        {Qt::LeftButton, 1800, Qt::NoModifier, 51}, // exactly at the current angle
        {Qt::LeftButton, 2700, Qt::NoModifier, 51},
        {Qt::LeftButton, 900, Qt::NoModifier, 49},
        {Qt::LeftButton, 2700, Qt::ShiftModifier, 60},
        {Qt::LeftButton, 900, Qt::ShiftModifier, 40},
        {Qt::LeftButton, 2700, Qt::ControlModifier, 100},
        {Qt::LeftButton, 900, Qt::ControlModifier, 0},
        {Qt::LeftButton, 2700, Qt::ShiftModifier | Qt::ControlModifier, 60},
        {Qt::RightButton, 900, Qt::NoModifier, 49},
        {Qt::MiddleButton, 2700, Qt::ShiftModifier, 60},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "button " << C.Button << " angle " << C.Angle << " modifiers " << C.Modifiers);
        Dial->SetPosition(50);
        // Cleared after SetPosition, which may itself have reported a change.
        Changes = 0;
        const QPoint P = At(C.Angle, Beside);
        // A press on the pointer would start a drag without a step, so the point has to be beside
        // it for the case to mean anything.
        ASSERT_FALSE(PtInRect(Dial->PointerRect(), TPoint{P.x(), P.y()}));
        QTest::mousePress(Dial, C.Button, C.Modifiers, P);
        EXPECT_EQ(Dial->Position(), C.Expected);
        EXPECT_EQ(Changes, 1);
        const TTimer* Timer = RepeatTimerOf(*Dial);
        ASSERT_NE(Timer, nullptr);
        // The first wait is the longer-term delay setting; RepeatRate applies only from the first
        // tick on.
        EXPECT_EQ(Timer->Interval(), Dial->RepeatDelay());
        EXPECT_TRUE(Timer->Running());
        QTest::mouseRelease(Dial, C.Button, C.Modifiers, P);
        EXPECT_FALSE(Timer->Enabled());
        // The release disables the timer but keeps the object, which is why it can still be looked
        // at here and serves the next press.
        EXPECT_EQ(RepeatTimerOf(*Dial), Timer);
    }
}

// The press fixes the direction, while the size of each step comes from the modifiers held at that
// tick. Starting from 51, the ticks give 52 without a modifier, 62 with Shift and 100 with Ctrl.
TEST_F(DialInput, RepeatKeepsItsDirectionAndReadsTheModifiersAtEachTick)
{
    QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, Beside));
    ASSERT_EQ(Dial->Position(), 51);

    Tick(*Dial);
    EXPECT_EQ(Dial->Position(), 52);
    // The first tick switches the interval from the delay to the rate.
    EXPECT_EQ(RepeatTimerOf(*Dial)->Interval(), Dial->RepeatRate());
    EXPECT_TRUE(Repeating(*Dial));

    HoldModifiers(Form, Qt::ShiftModifier);
    Tick(*Dial);
    EXPECT_EQ(Dial->Position(), 62);
    HoldModifiers(Form, Qt::ControlModifier);
    Tick(*Dial);
    EXPECT_EQ(Dial->Position(), 100);

    // At Max the repeat runs on and changes nothing.
    HoldModifiers(Form, Qt::NoModifier);
    // Reaching the end does not stop the timer, so the release still has a running repeat to end.
    Changes = 0;
    Tick(*Dial);
    Tick(*Dial);
    EXPECT_EQ(Dial->Position(), 100);
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(Repeating(*Dial));

    QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, Beside));
    EXPECT_FALSE(Repeating(*Dial));

    // A press below the current angle repeats downward, also once the
    // pointer has passed the press point.
    Dial->SetPosition(50);
    QTest::mousePress(Dial, Qt::RightButton, Qt::NoModifier, At(900, Beside));
    ASSERT_EQ(Dial->Position(), 49);
    // Position 10 lies at angle 600, below the press at 900. Comparing the angles again would now
    // step up to 11; keeping the direction gives 9.
    Dial->SetPosition(10);
    Tick(*Dial);
    EXPECT_EQ(Dial->Position(), 9);
    QTest::mouseRelease(Dial, Qt::RightButton, Qt::NoModifier, At(900, Beside));
}

// Here the real timer does the work. The press gives 51, so reaching 54 takes at least three ticks
// delivered by the event loop.
TEST_F(DialInput, RepeatRunsFromTheEventLoopUntilTheRelease)
{
    Dial->SetRepeatDelay(10);
    Dial->SetRepeatRate(10);
    QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, Beside));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Dial->Position() >= 54; }));
    QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, Beside));
    const int32_t Released = Dial->Position();
    // Long enough for several ticks at 10 ms, so a timer left running would move the dial.
    QTest::qWait(50);
    EXPECT_EQ(Dial->Position(), Released);
}

// A zero switches off the part it belongs to: without a delay the repeat does not start, and
// without a rate it ends after its first step.
TEST_F(DialInput, RepeatValuesOfZero)
{
    // No delay: the step of the press and no repeat.
    Dial->SetRepeatDelay(0);
    QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, Beside));
    EXPECT_EQ(Dial->Position(), 51);
    EXPECT_FALSE(Repeating(*Dial));
    QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, Beside));

    // No rate: exactly one repeat step.
    Dial->SetRepeatDelay(400);
    Dial->SetRepeatRate(0);
    QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, Beside));
    ASSERT_TRUE(Repeating(*Dial));
    Tick(*Dial);
    // The two presses brought the dial to 51 and 52, and the single tick adds the last step.
    EXPECT_EQ(Dial->Position(), 53);
    EXPECT_FALSE(Repeating(*Dial));
    QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, Beside));
}

// The step is made before the timer is started, so a failing timer leaves the new position in
// place and no repeat running. This holds both for the press and for a later tick.
TEST_F(DialInput, TimerThatCannotStartRaisesAndTheStepStays)
{
    // The switch is shared by all timers of the process. The destructor turns it back on even when
    // a failed ASSERT leaves the test early.
    struct TimersBack {
        ~TimersBack() { TTimer::SetSystemTimersAvailable(true); }
    } Restore;
    const QPoint P = At(2700, Beside);

    // At the press, creating the timer.
    TTimer::SetSystemTimersAvailable(false);
    try {
        // MouseDown is called directly because Qt does not support exceptions that pass through
        // its event delivery.
        Dial->MouseDown(mbLeft, 0, P.x(), P.y());
        ADD_FAILURE() << "no exception";
    } catch (const EOutOfResources& E) {
        EXPECT_STREQ(E.what(), "Not enough timers available");
    }
    EXPECT_EQ(Dial->Position(), 51);
    EXPECT_FALSE(Repeating(*Dial));
    // Ends the first press, so that the next MouseDown begins a new one.
    Dial->MouseUp(mbLeft, 0, P.x(), P.y());

    // At a tick.
    TTimer::SetSystemTimersAvailable(true);
    Dial->MouseDown(mbLeft, 0, P.x(), P.y());
    ASSERT_TRUE(Repeating(*Dial));
    TTimer::SetSystemTimersAvailable(false);
    // The second press made 52 and created its timer. This tick steps to 53 first and then fails
    // to go on with the repeat.
    EXPECT_THROW(Tick(*Dial), EOutOfResources);
    EXPECT_EQ(Dial->Position(), 53);
    EXPECT_FALSE(Repeating(*Dial));
    Dial->MouseUp(mbLeft, 0, P.x(), P.y());
}

// This dial is not shown, so nothing has been painted and the pointer rectangle still starts at
// -1. The press lies 69 pixels above the centre, where the pointer would be, yet it counts as
// beside it and steps up.
TEST(DialPointerHit, NoPressHitsThePointerBeforeItIsPainted)
{
    TProbeDial D;
    D.SetBounds(0, 0, 200, 200);
    D.SetPosition(50);
    ASSERT_EQ(D.PointerRect().Left, -1);
    // Where the pointer will be drawn: straight up, between radius 55 and 82.
    D.MouseDown(mbRight, 0, 99, 30);
    EXPECT_EQ(D.Position(), 51);
    // On the pointer a right press would take the capture, so its absence confirms that no drag
    // began.
    EXPECT_FALSE(D.MouseCapture());
    EXPECT_TRUE(Repeating(D));
    D.MouseUp(mbRight, 0, 99, 30);
}

// A press on the pointer takes the capture and changes nothing until the mouse moves; then the
// position follows the angle. One position is 30 tenths of a degree: 900 tenths below the 1800 of
// position 50 is 30 positions less, so angle 900 gives 20 and 2700 gives 80.
TEST_F(DialInput, PressOnThePointerDragsItWithAnyButton)
{
    for (Qt::MouseButton Button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(testing::Message() << "button " << Button);
        Dial->SetPosition(50);
        // Without a painted pointer OnPointer would return a point off the face, and the press
        // would test something else.
        ASSERT_GE(Dial->PointerRect().Left, 0) << "the pointer has not been painted";
        Changes = 0;
        QTest::mousePress(Dial, Button, Qt::NoModifier, OnPointer());
        EXPECT_EQ(Dial->Position(), 50);
        EXPECT_EQ(Changes, 0);
        EXPECT_TRUE(Dial->MouseCapture());
        EXPECT_FALSE(Repeating(*Dial));

        // Follows the mouse; beyond the ends of the arc it stops at them.
        QTest::mouseMove(Dial, At(900, 60));
        EXPECT_EQ(Dial->Position(), 20);
        const TPoint C = Dial->Center();
        // One pixel right of straight down is an angle of about 3590, past the arc's end at 3300,
        // so the dial stays at Max. One pixel to the left is about 10, before the start at 300,
        // and gives Min.
        QTest::mouseMove(Dial, Widget(TPoint{C.X + 1, C.Y + 60}));
        EXPECT_EQ(Dial->Position(), 100);
        QTest::mouseMove(Dial, Widget(TPoint{C.X - 1, C.Y + 60}));
        EXPECT_EQ(Dial->Position(), 0);
        QTest::mouseMove(Dial, At(2700, 60));
        EXPECT_EQ(Dial->Position(), 80);

        // The release, even outside the dial, ends the drag.
        QTest::mouseRelease(Dial, Button, Qt::NoModifier, QPoint(-30, 250));
        EXPECT_FALSE(Dial->MouseCapture());
        // With the capture gone, a move over the dial must leave it at 80.
        Hover(At(900, 60));
        EXPECT_EQ(Dial->Position(), 80);
    }
}

// A left press beside the pointer does three things: it steps, arms the repeat and takes the
// capture. The drag and the repeat then share the position, so the tick counts on from the dragged
// 20 to 21, still in the direction of the press.
TEST_F(DialInput, LeftPressBesideThePointerDragsWhileItsRepeatGoesOn)
{
    QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, Beside));
    ASSERT_EQ(Dial->Position(), 51);
    EXPECT_TRUE(Dial->MouseCapture());
    QTest::mouseMove(Dial, At(900, 60));
    EXPECT_EQ(Dial->Position(), 20);
    Tick(*Dial);
    EXPECT_EQ(Dial->Position(), 21);
    QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, At(900, 60));
    EXPECT_FALSE(Repeating(*Dial));

    // Right and middle presses beside the pointer take no capture.
    for (Qt::MouseButton Button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(testing::Message() << "button " << Button);
        Dial->SetPosition(50);
        QTest::mousePress(Dial, Button, Qt::NoModifier, At(2700, Beside));
        EXPECT_FALSE(Dial->MouseCapture());
        QTest::mouseMove(Dial, At(900, 60));
        // Only the step of the press is left; the move is ignored because there is no capture.
        EXPECT_EQ(Dial->Position(), 51);
        QTest::mouseRelease(Dial, Button, Qt::NoModifier, At(900, 60));
    }
}

// The dial does not keep track of which button began the press: the release of one button ends
// whatever repeat and drag are under way.
TEST_F(DialInput, AnyReleaseEndsTheRepeatAndTheDrag)
{
    // Released outside the dial.
    for (Qt::MouseButton Button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(testing::Message() << "button " << Button);
        QTest::mousePress(Dial, Button, Qt::NoModifier, At(900, Beside));
        ASSERT_TRUE(Repeating(*Dial));
        QTest::mouseRelease(Dial, Button, Qt::NoModifier, QPoint(260, -40));
        EXPECT_FALSE(Repeating(*Dial));
        EXPECT_FALSE(Dial->MouseCapture());
    }

    // Another button's press and release while the left one is still down.
    QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, At(2700, Beside));
    ASSERT_TRUE(Dial->MouseCapture());
    // On the pointer this press adds no step, and its release ends what the left button started.
    QTest::mousePress(Dial, Qt::RightButton, Qt::NoModifier, OnPointer());
    QTest::mouseRelease(Dial, Qt::RightButton, Qt::NoModifier, OnPointer());
    EXPECT_FALSE(Repeating(*Dial));
    EXPECT_FALSE(Dial->MouseCapture());
    const int32_t Stopped = Dial->Position();
    // The left button is still down for this move, so only the lost capture keeps the dial from
    // following it.
    QTest::mouseMove(Dial, At(900, 60));
    EXPECT_EQ(Dial->Position(), Stopped);
    QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, At(900, 60));
}

// The handler runs inside the tick, before the tick is finished. Whatever the tick does with the
// timer afterwards must not start the repeat again, or it would run on with no button down.
TEST_F(DialInput, ReleaseDuringARepeatStepEndsTheRepeat)
{
    const QPoint P = At(2700, Beside);
    // Pressed before the handler is attached, as the step of the press would otherwise release the
    // button at once.
    QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, P);
    // A handler with an event loop of its own, in which the button comes up.
    Dial->SetOnChange([&](QObject*) { QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, P); });
    Tick(*Dial);
    EXPECT_EQ(Dial->Position(), 52);
    EXPECT_FALSE(Repeating(*Dial));
}

// Whatever takes the mouse away, the dial acts as if the button came up outside it: the repeat and
// the capture end, and OnMouseUp fires once with the pressed button at (-1, -1). A point outside
// the face makes no click, so State stays as it was.
TEST_F(DialInput, LosingTheMouseMidPressEndsItWithoutAClick)
{
    struct Case {
        const char* Name;
        // Each case takes the mouse away in its own manner and then puts the window back for the
        // next round. A failed ASSERT in these functions ends only the function.
        std::function<void()> Lose;
        std::function<void()> Restore;
    };
    QWidget Other;
    Other.resize(50, 50);
    const Case Cases[] = {
        {"another window activated",
         [&] {
             Other.show();
             Other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
         },
         [&] {
             Other.hide();
             Form.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
         }},
        {"dial disabled", [&] { Dial->SetEnabled(false); }, [&] { Dial->SetEnabled(true); }},
        {"window hidden",
         [&] { Form.hide(); },
         [&] {
             Form.show();
             Form.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
         }},
    };
    int Ups = 0;
    // Starts as a button this test does not press, so a handler that did not run cannot pass for a
    // match.
    TMouseButton UpButton = mbMiddle;
    TPoint UpAt;
    Dial->SetOnMouseUp([&](QObject*, TMouseButton Button, TShiftState, int X, int Y) {
        ++Ups;
        UpButton = Button;
        UpAt = TPoint{X, Y};
    });
    for (const Case& C : Cases) {
        for (const auto& [QtButton, Button] : {std::pair{Qt::LeftButton, mbLeft}, std::pair{Qt::RightButton, mbRight}}) {
            SCOPED_TRACE(testing::Message() << C.Name << ", button " << Button);
            const bool Before = Dial->State();
            QTest::mousePress(Dial, QtButton, Qt::NoModifier, At(2700, Beside));
            ASSERT_TRUE(Repeating(*Dial));
            // Cleared after the press, so that only the release made up by the dial is counted.
            Ups = 0;
            C.Lose();
            EXPECT_FALSE(Repeating(*Dial));
            EXPECT_FALSE(Dial->MouseCapture());
            EXPECT_EQ(Ups, 1);
            EXPECT_EQ(UpButton, Button);
            EXPECT_EQ(UpAt, (TPoint{-1, -1}));
            C.Restore();
            // The release went elsewhere; no click follows.
            ForgetQTestMouseButtons();
            EXPECT_EQ(Dial->State(), Before);
            // Disabling or hiding the dial takes the focus from it, and the next round should
            // start as the first one did.
            Dial->setFocus();
        }
    }
}

// A click needs the left button and a release inside the dial, though not at the point of the
// press. Where the press landed does not matter, so a press on the pointer flips State as well.
TEST_F(DialInput, LeftClickInsideFlipsStateAndRepaintsTheWholeDial)
{
    struct Case {
        Qt::MouseButton Button;
        bool OnThePointer;
        bool ReleaseInside;
        bool Flips;
    };
    const Case Cases[] = {
        {Qt::LeftButton, false, true, true},
        {Qt::LeftButton, true, true, true},
        {Qt::LeftButton, false, false, false},
        {Qt::RightButton, false, true, false},
        {Qt::MiddleButton, true, true, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "button " << C.Button << (C.OnThePointer ? " on" : " beside") << " the pointer, released "
                                        << (C.ReleaseInside ? "inside" : "outside"));
        Dial->SetPosition(50);
        const bool Before = Dial->State();
        const QPoint P = C.OnThePointer ? OnPointer() : At(2700, Beside);
        QTest::mousePress(Dial, C.Button, Qt::NoModifier, P);
        // The press beside the pointer steps and repaints. Letting that finish before the counters
        // are cleared leaves only the effects of the release.
        QApplication::processEvents();
        Clicks = 0;
        Changes = 0;
        Dial->Paints = 0;
        // The outside point is one pixel past the left edge, the nearest miss.
        QTest::mouseRelease(Dial, C.Button, Qt::NoModifier, C.ReleaseInside ? At(900, 60) : QPoint(-1, 100));
        QApplication::processEvents();
        EXPECT_EQ(Dial->State(), C.Flips ? !Before : Before);
        EXPECT_EQ(Clicks, C.Flips ? 1 : 0);
        // The release makes no step of its own, also when it comes at another angle than the
        // press.
        EXPECT_EQ(Changes, 0);
        EXPECT_EQ(Dial->Paints, C.Flips ? 1 : 0);
    }
}

// The second press of a double click steps and arms the repeat like the first, giving 50, 51, 52.
// It makes a double click in place of a second click, so State flips once. Without csDoubleClicks
// there are two clicks, and the second flip undoes the first.
TEST_F(DialInput, DoubleClickFlipsStateOnceAndStepsTwice)
{
    const QPoint P = At(2700, Beside);
    // Without double clicks in its style, a control sees two clicks.
    for (const bool DoubleClicks : {true, false}) {
        SCOPED_TRACE(DoubleClicks ? "double clicks" : "no double clicks");
        Dial->SetPosition(50);
        Clicks = 0;
        DblClicks = 0;
        // The style is not put back, so the round with double clicks has to come first.
        if (!DoubleClicks)
            Dial->SetControlStyle(Dial->ControlStyle() & ~csDoubleClicks);
        const bool Before = Dial->State();
        QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, P);
        QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, P);
        QTest::mouseDClick(Dial, Qt::LeftButton, Qt::NoModifier, P);
        EXPECT_TRUE(Repeating(*Dial));
        QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, P);
        EXPECT_EQ(Dial->Position(), 52);
        EXPECT_EQ(Dial->State(), DoubleClicks ? !Before : Before);
        EXPECT_EQ(Clicks, DoubleClicks ? 1 : 2);
        EXPECT_EQ(DblClicks, DoubleClicks ? 1 : 0);
        EXPECT_FALSE(Repeating(*Dial));
    }
}

// Left and Down step down, Right and Up step up, with the same modifiers as a press. Page Up and
// Page Down move by LargeChange whatever is held, so Ctrl with Page Up gives 60 and not 100. Home
// and End go to the ends of the range.
TEST_F(DialInput, NavigationKeysMakeOneStepPerPress)
{
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int32_t From;
        int32_t Expected;
    };
    const Case Cases[] = {
        {Qt::Key_Left, Qt::NoModifier, 50, 49},
        {Qt::Key_Down, Qt::NoModifier, 50, 49},
        {Qt::Key_Right, Qt::NoModifier, 50, 51},
        {Qt::Key_Up, Qt::NoModifier, 50, 51},
        {Qt::Key_Right, Qt::ShiftModifier, 50, 60},
        {Qt::Key_Down, Qt::ShiftModifier, 50, 40},
        {Qt::Key_Up, Qt::ControlModifier, 50, 100},
        {Qt::Key_Left, Qt::ControlModifier, 50, 0},
        {Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, 50, 60},
        {Qt::Key_Left, Qt::AltModifier, 50, 49},
        {Qt::Key_PageUp, Qt::NoModifier, 50, 60},
        {Qt::Key_PageDown, Qt::NoModifier, 50, 40},
        {Qt::Key_PageUp, Qt::ControlModifier, 50, 60},
        {Qt::Key_PageDown, Qt::ControlModifier, 50, 40},
        {Qt::Key_PageUp, Qt::NoModifier, 95, 100},
        {Qt::Key_Home, Qt::NoModifier, 50, 0},
        {Qt::Key_End, Qt::NoModifier, 50, 100},
        {Qt::Key_Home, Qt::ShiftModifier, 50, 0},
        {Qt::Key_End, Qt::NoModifier, 100, 100},
    };
    int KeyDowns = 0;
    // A value the dial does not report here, so that the 0 expected below must have come from the
    // handler's call.
    uint16_t SeenKey = 0xFFFF;
    TShiftState SeenShift = 0;
    Dial->SetOnKeyDown([&](QObject*, uint16_t& Key, TShiftState Shift) {
        ++KeyDowns;
        SeenKey = Key;
        SeenShift = Shift;
    });
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "key " << int(C.Key) << " modifiers " << C.Modifiers);
        // A key held down arrives as further press events marked as automatic, and each of them
        // has to step just like the first.
        for (bool AutoRepeat : {false, true}) {
            SCOPED_TRACE(AutoRepeat ? "automatic repeat" : "press");
            Dial->SetPosition(C.From);
            Changes = 0;
            KeyDowns = 0;
            QKeyEvent Press(QEvent::KeyPress, C.Key, C.Modifiers, QString(), AutoRepeat);
            QApplication::sendEvent(Dial, &Press);
            EXPECT_EQ(Dial->Position(), C.Expected);
            EXPECT_EQ(Changes, C.Expected != C.From ? 1 : 0);
            // An accepted key stops at the dial. Otherwise the form would get the arrow keys and
            // move the focus.
            EXPECT_TRUE(Press.isAccepted());
            EXPECT_EQ(KeyDowns, 1);
            // By the time OnKeyDown runs, the dial has used the key and set it to 0; only the
            // modifiers still tell the handler something.
            EXPECT_EQ(SeenKey, 0);
            EXPECT_EQ(bool(SeenShift & ssShift), bool(C.Modifiers & Qt::ShiftModifier));
            EXPECT_EQ(bool(SeenShift & ssCtrl), bool(C.Modifiers & Qt::ControlModifier));
        }
    }

    // Other keys are reported unchanged and passed on.
    KeyDowns = 0;
    Dial->SetPosition(50);
    QKeyEvent Other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(Dial, &Other);
    EXPECT_EQ(KeyDowns, 1);
    EXPECT_EQ(SeenKey, 'A');
    EXPECT_FALSE(Other.isAccepted());
    EXPECT_EQ(Dial->Position(), 50);
}

// Each key goes on from the result of the one before, so the expected values run 51, 50, 49, 50.
// The form turns arrow keys that reach it into focus moves, which is what the focus check in the
// loop would catch.
TEST_F(DialInput, ArrowKeysKeepTheFocusAndTabMovesIt)
{
    const std::pair<Qt::Key, int32_t> Keys[] = {{Qt::Key_Right, 51}, {Qt::Key_Down, 50}, {Qt::Key_Left, 49}, {Qt::Key_Up, 50}};
    for (const auto& [Key, Expected] : Keys) {
        SCOPED_TRACE(testing::Message() << "key " << int(Key));
        QTest::keyClick(Dial, Key);
        EXPECT_EQ(Dial->Position(), Expected);
        EXPECT_TRUE(Dial->hasFocus());
    }
    QTest::keyClick(Dial, Qt::Key_Tab);
    EXPECT_TRUE(Neighbour->hasFocus());
    EXPECT_EQ(Dial->Position(), 50);
}

// The angle delta of 120 is one ordinary notch of a wheel, sent to a point on the face while the
// dial has the focus.
TEST_F(DialInput, WheelDoesNotTurnTheDial)
{
    const QPoint P = At(2700, Beside);
    QWheelEvent Wheel(P, Dial->mapToGlobal(P), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Dial, &Wheel);
    EXPECT_EQ(Dial->Position(), 50);
    EXPECT_EQ(Changes, 0);
}

} // namespace
