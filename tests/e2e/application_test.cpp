// The application object in a program of its own, since a process holds only
// one: the windows it owns, its event loop and the exceptions that reach it.
#include "app/Unit1.h"

#include "dial/DialButton.h"
#include "platform/application/Application.h"
#include "platform/application/Form.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// A widget whose handler for a user event fails.
class TFailingWidget : public QWidget {
public:
    static constexpr QEvent::Type Fail = QEvent::User;
    static constexpr QEvent::Type Count = QEvent::Type(QEvent::User + 1);
    int Counted = 0;

protected:
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() == Fail)
            throw std::runtime_error("handler failed");
        if (AEvent->type() == Count) {
            ++Counted;
            return true;
        }
        return QWidget::event(AEvent);
    }
};

class TReports {
public:
    TReports()
        : FPrevious(rotaview::SetExceptionReporter([this](const QString& ACaption, const QString& AText) {
            Seen << ACaption + ": " + AText;
        }))
    {
    }
    ~TReports() { rotaview::SetExceptionReporter(FPrevious); }
    QStringList Seen;

private:
    rotaview::TExceptionReporter FPrevious;
};

TApplication& App()
{
    return *static_cast<TApplication*>(QCoreApplication::instance());
}

TEST(ApplicationLoop, AnExceptionEscapingAHandlerIsReportedAndTheLoopGoesOn)
{
    TReports Reports;
    TFailingWidget Widget;
    QCoreApplication::postEvent(&Widget, new QEvent(TFailingWidget::Fail));
    QCoreApplication::postEvent(&Widget, new QEvent(TFailingWidget::Count));
    QCoreApplication::postEvent(&Widget, new QEvent(TFailingWidget::Fail));
    QCoreApplication::postEvent(&Widget, new QEvent(TFailingWidget::Count));
    QMetaObject::invokeMethod(&App(), &QCoreApplication::quit, Qt::QueuedConnection);
    EXPECT_EQ(App().exec(), 0);
    const QString Expected = TApplication::Title() + ": handler failed";
    EXPECT_EQ(Reports.Seen, (QStringList{Expected, Expected}));
    EXPECT_EQ(Widget.Counted, 2);
}

// The dial runs its handlers straight from its Qt event handlers. Qt's own
// frames have no unwind cleanup, so under the leak checker this test also
// shows whether an exception had to cross them on its way to the
// application: it must be caught where the control is entered from Qt.
TEST(ApplicationLoop, TheDialKeepsWhatItsFailedHandlerLeft)
{
    TReports Reports;
    TDialButton Dial;
    Dial.SetOnChange([&](QObject*) { throw EInvalidOperation("change refused"); });
    Dial.show();
    QTest::keyClick(&Dial, Qt::Key_End);
    EXPECT_EQ(Dial.Position(), Dial.Max());
    ASSERT_FALSE(Reports.Seen.isEmpty());
    EXPECT_EQ(Reports.Seen.front(), TApplication::Title() + ": change refused");
    // And it still answers.
    Dial.SetOnChange(nullptr);
    QTest::keyClick(&Dial, Qt::Key_Home);
    EXPECT_EQ(Dial.Position(), Dial.Min());
}

TEST(ApplicationLoop, TheErrorBoxShowsTitleTextErrorIconAndOneOkButton)
{
    TFailingWidget Widget;
    QString Title, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    int Tries = 0;
    // Runs inside the box's own loop: reads the box, dismisses it, and ends
    // the test's loop once the loop has gone on to the next event.
    std::function<void()> ReadBox = [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box) {
            if (++Tries < 1000)
                QTimer::singleShot(0, ReadBox);
            else
                QCoreApplication::quit();
            return;
        }
        Title = Box->windowTitle();
        Text = Box->text();
        Icon = Box->icon();
        Buttons = Box->standardButtons();
        Box->button(QMessageBox::Ok)->click();
        QCoreApplication::postEvent(&Widget, new QEvent(TFailingWidget::Count));
        QMetaObject::invokeMethod(&App(), &QCoreApplication::quit, Qt::QueuedConnection);
    };
    QCoreApplication::postEvent(&Widget, new QEvent(TFailingWidget::Fail));
    QTimer::singleShot(0, ReadBox);
    EXPECT_EQ(App().exec(), 0);
    EXPECT_EQ(Title, TApplication::Title());
    EXPECT_EQ(Text, "handler failed");
    EXPECT_EQ(Icon, QMessageBox::Critical);
    EXPECT_EQ(Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(Widget.Counted, 1);
}

// A window that looks at its reference while it is being built.
class TProbeForm;
TProbeForm* Probe = nullptr;

class TProbeForm : public TForm {
public:
    explicit TProbeForm(QWidget* AOwner)
        : TForm(AOwner)
        , ReferenceWasSet(Probe == this)
    {
        if (FailNext)
            throw std::runtime_error("cannot build");
    }
    bool ReferenceWasSet;
    static inline bool FailNext = false;
};

TEST(ApplicationWindows, MainWindowIsBuiltShownAndEndsTheLoopWhenClosed)
{
    // The program's own start: Form1 is the first window and the main one.
    App().CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(App().MainForm(), Form1);
    EXPECT_EQ(Form1->DialButton1->Position(), 500);

    Probe = nullptr;
    App().CreateForm(Probe);
    ASSERT_NE(Probe, nullptr);
    EXPECT_TRUE(Probe->ReferenceWasSet);
    EXPECT_EQ(App().MainForm(), Form1);

    TProbeForm::FailNext = true;
    EXPECT_THROW(App().CreateForm(Probe), std::runtime_error);
    EXPECT_EQ(Probe, nullptr);
    TProbeForm::FailNext = false;

    bool WasVisible = false;
    QTimer::singleShot(0, [&] {
        WasVisible = Form1->isVisible();
        Form1->close();
    });
    EXPECT_EQ(App().Run(), 0);
    EXPECT_TRUE(WasVisible);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TApplication Application(argc, argv);
    return RUN_ALL_TESTS();
}
