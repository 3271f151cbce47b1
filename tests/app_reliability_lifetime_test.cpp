// Lifetimes: the dial destroyed while its repeat timer runs, during a drag,
// and with its window; the window closed in the middle of a repeat. The
// input goes through the window as Qt delivers it, so Qt's own record of
// who holds the mouse is in play too. The sanitizer build's address and leak
// checkers watch every case.
#include "app/Unit1.h"

#include "dial/DialButton.h"

#include "AppTestSupport.h"
#include "TestSupport.h"
#include "platform/application/Timer.h"
#include "platform/stock/Memo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The main window, shown and active; the dial at Position 500, straight up.
class Lifetime : public testing::Test {
public:
    void SetUp() override
    {
        Form = std::make_unique<TForm1>();
        MainForm.emplace(*Form);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Dial = Form->DialButton1;
        Dial->repaint();
        ASSERT_GE(Dial->PointerRect().Left, 0) << "the pointer has not been painted";
    }

    void TearDown() override
    {
        ForgetQTestMouseButtons();
    }

    QWindow* Window() const { return Form->windowHandle(); }

    // Window points: beside the pointer, right of the centre, and on it.
    QPoint Beside() const
    {
        const TPoint P = Dial->AngleToPoint(2700, Dial->Center(), 8);
        return Dial->mapTo(Form.get(), QPoint(P.X, P.Y));
    }
    QPoint OnPointer() const
    {
        const TRect R = Dial->PointerRect();
        return Dial->mapTo(Form.get(), QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    }

    // The mouse goes on over where the dial was, and the window still takes
    // input: a click on the memo gives it the focus. (The window's own
    // handlers write to the dial, which the window never destroys itself.)
    void MouseGoesOn(Qt::MouseButton AButton)
    {
        QTest::mouseMove(Window(), QPoint(60, 50));
        QTest::mouseRelease(Window(), AButton, {}, QPoint(60, 50));
        QTest::mousePress(Window(), AButton, {}, QPoint(60, 50));
        QTest::mouseRelease(Window(), AButton, {}, QPoint(60, 50));
        const QPoint Memo = Form->ed1->geometry().center();
        QTest::mouseClick(Window(), Qt::LeftButton, {}, Memo);
        EXPECT_EQ(QApplication::focusWidget(), Form->ed1);
    }

    std::unique_ptr<TForm1> Form;
    // SetUp runs again for each case of a test, with a new window.
    std::optional<TMainFormScope> MainForm;
    QPointer<TDialButton> Dial;
};

TEST_F(Lifetime, DialDestroyedWhileItsRepeatTimerRuns)
{
    struct Case {
        const char* Name;
        Qt::MouseButton Button;
        std::function<void(Lifetime&)> Destroy;
    };
    const Case Cases[] = {
        {"deleted", Qt::LeftButton, [](Lifetime& L) { delete L.Dial.data(); }},
        {"deleted, right button", Qt::RightButton, [](Lifetime& L) { delete L.Dial.data(); }},
        {"deleted later by its own change handler", Qt::LeftButton,
         [](Lifetime& L) {
             L.Dial->SetOnChange([&L](QObject*) { L.Dial->deleteLater(); });
             TTimer* Timer = RepeatTimerOf(*L.Dial);
             Timer->OnTimer()(Timer);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetUp();
        QTest::mousePress(Window(), C.Button, {}, Beside());
        ASSERT_EQ(Dial->Position(), 501);
        QPointer<TTimer> Timer = RepeatTimerOf(*Dial);
        ASSERT_TRUE(Timer && Timer->Running());
        C.Destroy(*this);
        EXPECT_TRUE(Dial.isNull());
        // The timer went with it, so no tick can come for a dial that is gone.
        EXPECT_TRUE(Timer.isNull());
        MouseGoesOn(C.Button);
    }
}

TEST_F(Lifetime, DialDestroyedDuringADrag)
{
    for (Qt::MouseButton Button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(testing::Message() << "button " << Button);
        SetUp();
        QTest::mousePress(Window(), Button, {}, OnPointer());
        ASSERT_TRUE(Dial->MouseCapture());
        QTest::mouseMove(Window(), Dial->mapTo(Form.get(), QPoint(5, 26)));
        ASSERT_NE(Dial->Position(), 500);
        delete Dial.data();
        MouseGoesOn(Button);
    }
}

TEST_F(Lifetime, DialDestroyedWithItsWindow)
{
    struct Case {
        const char* Name;
        Qt::MouseButton Button;
        bool OnThePointer;
    };
    const Case Cases[] = {
        {"mid-repeat", Qt::RightButton, false},
        {"mid-repeat with the capture", Qt::LeftButton, false},
        {"mid-drag", Qt::MiddleButton, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetUp();
        QTest::mousePress(Window(), C.Button, {}, C.OnThePointer ? OnPointer() : Beside());
        QPointer<TTimer> Timer = RepeatTimerOf(*Dial);
        QPointer<QWindow> Handle = Window();
        Form.reset();
        EXPECT_TRUE(Dial.isNull());
        EXPECT_TRUE(Timer.isNull());
        EXPECT_TRUE(Handle.isNull());
        // What was pending for the window and its controls goes nowhere.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
    }
}

TEST_F(Lifetime, WindowClosedMidRepeat)
{
    for (Qt::MouseButton Button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(testing::Message() << "button " << Button);
        SetUp();
        QTest::mousePress(Window(), Button, {}, Beside());
        TTimer* Timer = RepeatTimerOf(*Dial);
        ASSERT_TRUE(Timer && Timer->Running());
        EXPECT_TRUE(Form->close());
        // The release will never reach the dial: the press ends here.
        EXPECT_FALSE(Timer->Running());
        EXPECT_FALSE(Dial->MouseCapture());
        const int32_t Closed = Dial->Position();
        QTest::mouseRelease(Window(), Button, {}, Beside());
        EXPECT_EQ(Dial->Position(), Closed);

        // Shown again, it works as before.
        Form->show();
        QApplication::setActiveWindow(Form.get());
        QTest::mousePress(Window(), Button, {}, Beside());
        EXPECT_EQ(Dial->Position(), Closed + 1);
        QTest::mouseRelease(Window(), Button, {}, Beside());
        EXPECT_FALSE(Timer->Running());
        Form.reset();
    }
}

} // namespace
