// Handlers that fail: the dial's OnChange and OnDrawPointer and the window's
// own, from every path that calls them. A direct call passes the failure to
// its caller; an event ends it at the control's boundary, which reports it
// once. Either way the dial keeps its invariants, the canvas is left
// unclipped, and everything goes on working.
#include "app/Unit1.h"
#include "app/Unit1Reader.h"

#include "dial/DialButton.h"

#include "AppTestSupport.h"
#include "TestSupport.h"
#include "fuzz/DialInvariants.h"
#include "platform/application/Application.h"
#include "platform/application/Timer.h"
#include "platform/application/Form.h"
#include "platform/stock/RadioGroup.h"
#include "platform/stock/TrackBar.h"

#include "ReportLog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <stdexcept>

// The dial with its input hooks in reach, for the calls made from code.
class TFailingDial : public TDialButton {
public:
    using TDialButton::TDialButton;
    using TCustomDialButton::KeyDown;
    using TCustomDialButton::MouseDown;
    using TCustomDialButton::MouseUp;
};

namespace {

using rotaview::reliability::BrokenInvariant;

struct TFault : std::runtime_error {
    TFault()
        : std::runtime_error("handler failed")
    {
    }
};

enum TFailing { fcNone, fcChange, fcDrawPointer };

// Build() makes a shown dial of 100 by 100 at Position 50 in 0..100, painted
// once, with the pointer drawn by its owner; Fail() makes one handler throw
// from then on.
class FailingHandler : public testing::Test {
public:
    void SetUp() override
    {
        Form.resize(200, 120);
        Form.show();
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    void Build()
    {
        Failing = fcNone;
        Dial = new TFailingDial(&Form);
        Dial->SetBounds(0, 0, 100, 100);
        Dial->SetLargeChange(10);
        Dial->SetPosition(50);
        Dial->SetPointerShape(psOwnerDraw);
        Dial->SetOnDrawPointer([this](TCustomDialButton* Sender, TRect ARect) {
            Clipped = Sender->Canvas()->HasClip();
            Sender->Canvas()->FillRect(ARect);
            if (Failing == fcDrawPointer)
                throw TFault();
        });
        Dial->SetOnChange([this](QObject*) {
            if (Failing == fcChange)
                throw TFault();
        });
        Dial->show();
        Dial->repaint();
        ASSERT_GE(Dial->PointerRect().Left, 0) << "the pointer has not been painted";
        Reports.Texts.clear();
    }

    void TearDown() override { ForgetQTestMouseButtons(); }

    void Fail(TFailing AHandler) { Failing = AHandler; }

    // The client point ARadius pixels from the centre at AnAngle.
    QPoint At(TDialAngle AnAngle, int ARadius) const
    {
        const TPoint P = Dial->AngleToPoint(AnAngle, Dial->Center(), ARadius);
        return QPoint(P.X, P.Y);
    }

    void ExpectSound(const std::string& AContext)
    {
        EXPECT_EQ(BrokenInvariant(*Dial), "") << AContext;
        EXPECT_FALSE(Dial->Canvas()->HasClip()) << AContext;
    }

    QWidget Form;
    TFailingDial* Dial = nullptr;
    TFailing Failing = fcNone;
    bool Clipped = false;
    TReportLog Reports;
};

TEST_F(FailingHandler, DirectCallsPassTheFailureToTheCallerAndKeepTheDialSound)
{
    struct Case {
        const char* Name;
        TFailing Handler;
        std::function<void(TFailingDial&)> Call;
        std::function<void(TFailingDial&)> Expect;
    };
    const Case Cases[] = {
        {"Position written, OnChange fails", fcChange, [](TFailingDial& D) { D.SetPosition(70); },
         [](TFailingDial& D) { EXPECT_EQ(D.Position(), 70); }},
        {"Max lowered below Position, OnChange fails", fcChange, [](TFailingDial& D) { D.SetMax(30); },
         [](TFailingDial& D) {
             EXPECT_EQ(D.Position(), 30);
             EXPECT_EQ(D.Ticks()[1].Value, 30);
         }},
        // The pointer is drawn before the ticks follow a new range; its
        // failure must not keep them from it.
        {"Max lowered below Position, OnDrawPointer fails", fcDrawPointer, [](TFailingDial& D) { D.SetMax(30); },
         [](TFailingDial& D) {
             EXPECT_EQ(D.Position(), 30);
             ASSERT_EQ(D.Ticks().size(), 4u);
             EXPECT_EQ(D.Ticks()[1].Value, 30);
             EXPECT_TRUE(D.BitmapInvalid());
         }},
        {"SetParams moves the range, OnDrawPointer fails", fcDrawPointer, [](TFailingDial& D) { D.SetParams(250, 200, 300); },
         [](TFailingDial& D) {
             EXPECT_EQ(D.Position(), 250);
             EXPECT_EQ(D.Ticks()[0].Value, 200);
             EXPECT_EQ(D.Ticks()[1].Value, 300);
         }},
        {"MinAngle written, OnChange fails", fcChange, [](TFailingDial& D) { D.SetMinAngle(900); },
         [](TFailingDial& D) {
             EXPECT_EQ(D.MinAngle(), 900);
             EXPECT_EQ(D.Position(), 37);
         }},
        {"State written, OnDrawPointer fails", fcDrawPointer, [](TFailingDial& D) { D.SetState(false); },
         [](TFailingDial& D) { EXPECT_FALSE(D.State()); }},
        {"end of loading, OnChange fails", fcChange, [](TFailingDial& D) { D.Loaded(); },
         [](TFailingDial& D) { EXPECT_FALSE(D.ControlState() & csLoading); }},
        {"MouseDown beside the pointer, OnChange fails", fcChange,
         [](TFailingDial& D) {
             const TPoint P = D.AngleToPoint(2700, D.Center(), 20);
             D.MouseDown(mbLeft, 0, P.X, P.Y);
         },
         [](TFailingDial& D) {
             EXPECT_EQ(D.Position(), 51);
             // The step was made; the repeat, armed after it, was not.
             EXPECT_FALSE(Repeating(D));
             D.MouseUp(mbLeft, 0, 0, 0);
         }},
        {"KeyDown End, OnChange fails", fcChange,
         [](TFailingDial& D) {
             uint16_t Key = VK_END;
             D.KeyDown(Key, 0);
         },
         [](TFailingDial& D) { EXPECT_EQ(D.Position(), 100); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Build();
        Fail(C.Handler);
        EXPECT_THROW(C.Call(*Dial), TFault);
        C.Expect(*Dial);
        ExpectSound(C.Name);
        EXPECT_TRUE(Reports.Texts.isEmpty());

        // And it goes on: the same call without the failure.
        Fail(fcNone);
        C.Call(*Dial);
        ExpectSound(C.Name);
        delete Dial;
    }
}

TEST_F(FailingHandler, EventsReportTheFailureOnceAndTheDialGoesOn)
{
    struct Case {
        const char* Name;
        TFailing Handler;
        std::function<void(FailingHandler&)> Event;
        std::function<void(FailingHandler&)> Expect;
    };
    const Case Cases[] = {
        {"paint, OnDrawPointer fails", fcDrawPointer,
         [](FailingHandler& F) {
             F.Dial->Invalidate();
             F.Dial->repaint();
         },
         [](FailingHandler& F) { EXPECT_TRUE(F.Clipped) << "the handler ran clipped"; }},
        {"press beside the pointer, OnChange fails", fcChange,
         [](FailingHandler& F) { QTest::mousePress(F.Dial, Qt::LeftButton, {}, F.At(2700, 20)); },
         [](FailingHandler& F) {
             EXPECT_EQ(F.Dial->Position(), 51);
             EXPECT_FALSE(Repeating(*F.Dial));
             QTest::mouseRelease(F.Dial, Qt::LeftButton, {}, F.At(2700, 20));
             EXPECT_FALSE(F.Dial->MouseCapture());
         }},
        {"press beside the pointer, OnDrawPointer fails", fcDrawPointer,
         [](FailingHandler& F) { QTest::mousePress(F.Dial, Qt::RightButton, {}, F.At(900, 20)); },
         [](FailingHandler& F) {
             EXPECT_EQ(F.Dial->Position(), 49);
             QTest::mouseRelease(F.Dial, Qt::RightButton, {}, F.At(900, 20));
             EXPECT_FALSE(Repeating(*F.Dial));
         }},
        {"drag, OnChange fails", fcChange,
         [](FailingHandler& F) {
             const TRect R = F.Dial->PointerRect();
             const QPoint OnPointer((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
             F.Failing = fcNone;
             QTest::mousePress(F.Dial, Qt::MiddleButton, {}, OnPointer);
             F.Failing = fcChange;
             QTest::mouseMove(F.Dial, F.At(900, 30));
         },
         [](FailingHandler& F) {
             EXPECT_EQ(F.Dial->Position(), 20);
             EXPECT_TRUE(F.Dial->MouseCapture()) << "the drag goes on";
             QTest::mouseRelease(F.Dial, Qt::MiddleButton, {}, F.At(900, 30));
             EXPECT_FALSE(F.Dial->MouseCapture());
         }},
        {"key End, OnChange fails", fcChange, [](FailingHandler& F) { QTest::keyClick(F.Dial, Qt::Key_End); },
         [](FailingHandler& F) { EXPECT_EQ(F.Dial->Position(), 100); }},
        {"repeat tick, OnChange fails", fcChange,
         [](FailingHandler& F) {
             F.Failing = fcNone;
             QTest::mousePress(F.Dial, Qt::LeftButton, {}, F.At(2700, 20));
             F.Failing = fcChange;
             // A tick as the timer's own dispatch delivers it from the loop.
             TTimer* Timer = RepeatTimerOf(*F.Dial);
             ASSERT_TRUE(Timer && Timer->Running());
             try {
                 Timer->OnTimer()(Timer);
             } catch (...) {
                 rotaview::ShowException(std::current_exception());
             }
         },
         [](FailingHandler& F) {
             EXPECT_EQ(F.Dial->Position(), 52);
             // The failed step ends the repeat, as a failed timer does.
             EXPECT_FALSE(Repeating(*F.Dial));
             QTest::mouseRelease(F.Dial, Qt::LeftButton, {}, F.At(2700, 20));
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Build();
        Fail(C.Handler);
        C.Event(*this);
        EXPECT_EQ(Reports.Texts, QStringList{"handler failed"});
        C.Expect(*this);
        ExpectSound(C.Name);

        // And it goes on: it turns, paints and reports nothing more.
        Fail(fcNone);
        Reports.Texts.clear();
        QTest::keyClick(Dial, Qt::Key_Home);
        Dial->Invalidate();
        Dial->repaint();
        EXPECT_EQ(Dial->Position(), 0);
        EXPECT_TRUE(Reports.Texts.isEmpty());
        ExpectSound(C.Name);
        delete Dial;
    }
}

// A window that turns arrow keys reaching it into focus moves, as a dialog
// does with the keys its controls leave alone.
class TArrowFocusForm : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* AEvent) override
    {
        if (AEvent->key() == Qt::Key_Left || AEvent->key() == Qt::Key_Right)
            focusNextPrevChild(AEvent->key() == Qt::Key_Right);
        else
            QWidget::keyPressEvent(AEvent);
    }
};

TEST(FailingKey, AKeyWhoseHandlingFailedGoesNoFurther)
{
    TReportLog Reports;
    TArrowFocusForm Form;
    auto* Dial = new TDialButton(&Form);
    Dial->SetBounds(0, 0, 60, 60);
    auto* Neighbour = new QLineEdit(&Form);
    Neighbour->setGeometry(70, 10, 80, 24);
    Form.show();
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    Dial->setFocus();
    ASSERT_TRUE(Dial->hasFocus());
    struct Case {
        const char* Name;
        std::function<void()> Fail;
    };
    const Case Cases[] = {
        {"OnChange", [&] { Dial->SetOnChange([](QObject*) { throw TFault(); }); }},
        {"OnKeyDown", [&] { Dial->SetOnKeyDown([](QObject*, uint16_t&, TShiftState) { throw TFault(); }); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reports.Texts.clear();
        Dial->SetPosition(50);
        C.Fail();
        QTest::keyClick(Dial, Qt::Key_Right);
        EXPECT_EQ(Reports.Texts, QStringList{"handler failed"});
        EXPECT_EQ(Dial->Position(), 51);
        // The arrow key turned the dial and moves no focus, failed or not.
        EXPECT_TRUE(Dial->hasFocus());
        Dial->SetOnChange(nullptr);
        Dial->SetOnKeyDown(nullptr);
    }
}

// The main window with one of its controls' handlers, or the dial's, made to
// fail after doing its work.
class FailingWindowHandler : public testing::Test {
protected:
    void SetUp() override
    {
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    std::unique_ptr<TForm1> Form = std::make_unique<TForm1>();
    TMainFormScope MainForm{*Form};
    TReportLog Reports;
};

TEST_F(FailingWindowHandler, TrackBarChangeFailsAfterItsWork)
{
    const auto Handler = Form->trkbar1->OnChange();
    Form->trkbar1->SetOnChange([&](QObject* Sender) {
        Handler(Sender);
        throw TFault();
    });
    // One change event from the key press, one from the end of the move.
    QTest::keyClick(Form->trkbar1, Qt::Key_Down);
    EXPECT_EQ(Reports.Texts, (QStringList{"handler failed", "handler failed"}));
    EXPECT_EQ(Form->DialButton1->Max(), 100);
    EXPECT_EQ(Form->DialButton1->Position(), 100);
    EXPECT_EQ(BrokenInvariant(*Form->DialButton1), "");

    Form->trkbar1->SetOnChange(Handler);
    QTest::keyClick(Form->trkbar1, Qt::Key_Down);
    EXPECT_EQ(Form->DialButton1->Max(), 1000);
    EXPECT_EQ(Reports.Texts.size(), 2);
}

TEST_F(FailingWindowHandler, DialChangeFailsInsideTheWindowsHandlers)
{
    Form->DialButton1->SetOnChange([](QObject*) { throw TFault(); });
    // Max 100 through the track bar (a change of range), then tsNone and
    // tsAuto through the radio group (no change of value: no OnChange).
    QTest::keyClick(Form->trkbar1, Qt::Key_Down);
    EXPECT_EQ(Reports.Texts, QStringList{"handler failed"});
    EXPECT_EQ(Form->DialButton1->Max(), 100);
    ASSERT_EQ(Form->DialButton1->Ticks().size(), 3u);
    EXPECT_EQ(Form->DialButton1->Ticks()[1].Value, 100);
    QRadioButton* None = Form->rg1->Button(0);
    QTest::mouseClick(None, Qt::LeftButton, {}, QPoint(6, None->height() / 2));
    EXPECT_EQ(Form->DialButton1->TickStyle(), tsNone);
    EXPECT_FALSE(Form->trkbar1->Enabled());
    EXPECT_EQ(Reports.Texts.size(), 1);
    EXPECT_EQ(BrokenInvariant(*Form->DialButton1), "");
}

// A window whose stored layout binds the dial's OnChange to a method that
// fails: the change notification at the end of loading raises it.
class TFailingLoadForm : public TForm {
public:
    TFailingLoadForm()
    {
        TStoredForm Layout = StoredForm1();
        Layout.Events.clear();
        Layout.Controls[0].Events.push_back({"OnChange", "Fail"});
        TLayoutBindings Bindings;
        Bindings.BindField = [](const QString&, QWidget*) {};
        Bindings.MethodAddress = [](const QString&) -> TNotifyEvent {
            return [](QObject*) { throw TFault(); };
        };
        ReadForm(*this, Layout, Bindings);
    }
};

TEST(FailingLoad, TheFailureReachesWhoeverBuildsTheWindow)
{
    TReportLog Reports;
    // The half-built window frees everything it made on the way out; the
    // leak checker of the sanitizer build watches.
    EXPECT_THROW(TFailingLoadForm(), TFault);
    EXPECT_TRUE(Reports.Texts.isEmpty());
    // And a window is built as before.
    TForm1 Window;
    EXPECT_EQ(Window.DialButton1->Position(), 500);
    EXPECT_EQ(BrokenInvariant(*Window.DialButton1), "");
}

} // namespace
