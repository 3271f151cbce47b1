// The dial and the focus under real input: the order of a press on a dial
// that does not have the focus, which controls a click focuses, and when
// OnEnter and OnExit fire (between controls only, not for a re-created
// window nor for a switch to another window and back).
#include "dial/DialButton.h"

#include "TestSupport.h"
#include "platform/application/Form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The dial logging its events and its full repaints in one list.
class TLoggingDial : public TDialButton {
public:
    explicit TLoggingDial(QWidget* AOwner, std::vector<std::string>& ALog)
        : TDialButton(AOwner)
        , Log(ALog)
    {
        SetOnMouseDown([this](QObject*, TMouseButton, TShiftState, int, int) { Log.push_back("OnMouseDown"); });
        SetOnEnter([this](QObject*) { Log.push_back("OnEnter"); });
        SetOnExit([this](QObject*) { Log.push_back("OnExit"); });
    }

    std::vector<std::string>& Log;

protected:
    void Paint() override
    {
        Log.push_back(Focused() ? "Paint focused" : "Paint");
        TDialButton::Paint();
    }
    void PaintFrame() override
    {
        Log.push_back("PaintFrame");
        TDialButton::PaintFrame();
    }
};

// A plain control of the platform layer, which takes no focus by itself.
class TPlainControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
};

// A shown, active window: a line edit with the focus, the dial, and a plain
// control, in this tab order.
class DialFocus : public testing::Test {
protected:
    void SetUp() override
    {
        Form.resize(300, 160);
        Edit = new QLineEdit(&Form);
        Edit->setGeometry(10, 10, 80, 24);
        Dial = new TLoggingDial(&Form, Log);
        Dial->SetBounds(100, 10, 100, 100);
        Plain = new TPlainControl(&Form);
        Plain->SetBounds(210, 10, 60, 60);
        Form.SetTabOrder(Edit, 0);
        Form.SetTabOrder(Dial, 1);
        Form.SetTabOrder(Plain, 2);
        Form.show();
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        Edit->setFocus();
        QApplication::processEvents();
        Log.clear();
    }

    void TearDown() override { ForgetQTestMouseButtons(); }

    // A point beside the pointer, in the dial's widget coordinates.
    QPoint Beside() const { return QPoint(30, 50); }

    // Before the window: the dial logs into it until the window destroys it.
    std::vector<std::string> Log;
    TForm Form;
    QLineEdit* Edit = nullptr;
    TLoggingDial* Dial = nullptr;
    TPlainControl* Plain = nullptr;
};

TEST_F(DialFocus, PressOnAnUnfocusedDialRunsOnMouseDownThenTheFocusThenAFullRepaint)
{
    QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, Beside());
    ASSERT_TRUE(Dial->hasFocus());
    QApplication::processEvents();
    const std::vector<std::string> Expected = {"OnMouseDown", "OnEnter", "PaintFrame", "Paint focused", "PaintFrame"};
    EXPECT_EQ(Log, Expected);
    QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, Beside());

    // With the focus already there, a press takes nothing and asks for no
    // repaint of its own (the click's repaint comes with the release).
    Log.clear();
    QTest::mousePress(Dial, Qt::LeftButton, Qt::NoModifier, Beside());
    EXPECT_EQ(Log, std::vector<std::string>{"OnMouseDown"});
    QTest::mouseRelease(Dial, Qt::LeftButton, Qt::NoModifier, Beside());
}

TEST_F(DialFocus, OnlyAControlThatAsksForTheFocusGetsItByAClick)
{
    for (const Qt::MouseButton Button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(Button);
        QTest::mouseClick(Plain, Button, Qt::NoModifier, QPoint(5, 5));
        EXPECT_TRUE(Edit->hasFocus()) << "a plain control takes no click focus";
        QTest::mouseClick(Dial, Button, Qt::NoModifier, Beside());
        EXPECT_TRUE(Dial->hasFocus()) << "the dial takes it in its MouseDown";
        Edit->setFocus();
    }
    // Tab and code still reach the controls that take the focus.
    QTest::keyClick(Edit, Qt::Key_Tab);
    EXPECT_TRUE(Dial->hasFocus());
    Plain->SetTabStop(true);
    QTest::keyClick(Dial, Qt::Key_Tab);
    EXPECT_TRUE(Plain->hasFocus());
    Dial->SetFocus();
    EXPECT_TRUE(Dial->hasFocus());
    Plain->SetTabStop(false);
    QTest::keyClick(Dial, Qt::Key_Tab);
    EXPECT_TRUE(Edit->hasFocus()) << "without TabStop the plain control is passed over";
}

TEST_F(DialFocus, EnterAndExitFireWhenTheFocusMovesBetweenControls)
{
    QTest::keyClick(Edit, Qt::Key_Tab);
    QTest::keyClick(Dial, Qt::Key_Backtab, Qt::ShiftModifier);
    Dial->SetFocus();
    Edit->setFocus();
    const std::vector<std::string> Expected = {"OnEnter", "PaintFrame", "OnExit", "PaintFrame",
                                               "OnEnter", "PaintFrame", "OnExit", "PaintFrame"};
    EXPECT_EQ(Log, Expected);
}

TEST_F(DialFocus, RecreatedWindowKeepsTheFocusWithoutEnteringAgain)
{
    Dial->SetFocus();
    QApplication::processEvents();
    Log.clear();
    Dial->SetBorderStyle(bsSingle);
    Dial->SetCtl3D(!Dial->Ctl3D());
    QApplication::processEvents();
    EXPECT_TRUE(Dial->hasFocus());
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "OnEnter"), 0);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "OnExit"), 0);
    EXPECT_GE(std::count(Log.begin(), Log.end(), "PaintFrame"), 2) << "the focus frame is drawn anew";
}

TEST_F(DialFocus, SwitchingWindowsAndPopupsFireNeitherEnterNorExit)
{
    Dial->SetFocus();
    QWidget Other;
    Other.resize(100, 60);
    Other.show();
    Other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
    EXPECT_FALSE(Dial->hasFocus());
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    EXPECT_TRUE(Dial->hasFocus());

    QWidget Popup(&Form, Qt::Popup);
    Popup.resize(40, 40);
    Popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Popup));
    Popup.close();
    QApplication::processEvents();
    EXPECT_TRUE(Dial->hasFocus());
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "OnEnter"), 1) << "only the first SetFocus entered";
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "OnExit"), 0);

    // Left for another window, then the focus comes back to another control:
    // the dial is told it was left.
    Other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
    Edit->setFocus();
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "OnExit"), 1);
}

} // namespace
