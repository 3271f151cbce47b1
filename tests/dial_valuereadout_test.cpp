// The readout: the value text in a tool tip beside the dial while the user
// turns it by mouse, wheel or key, following each change, gone a second
// after the last one, at once after a mouse turn that changed nothing, and
// whenever the dial goes out of reach. Program changes show nothing.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialReadout.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>

namespace {

// A dial of 0..100 at 50 (pointer straight up), 100 pixels wide, reading
// "Gain 5.0 dB", with the readout on, in an active window with a line edit
// beside it.
class DialReadout : public testing::Test {
public:
    void SetUp() override
    {
        Host.resize(240, 120);
        Edit = new QLineEdit(&Host);
        Edit->setGeometry(120, 10, 100, 24);
        Host.show();
        NewDial();
    }

    // A new dial in place of the last, focused in the active window.
    void NewDial()
    {
        delete Dial.data();
        Dial = new TDialButton(&Host);
        Dial->SetBounds(10, 10, 100, 100);
        Dial->SetPosition(50);
        Dial->SetValueDecimals(1);
        Dial->SetValuePrefix(QStringLiteral("Gain "));
        Dial->SetValueSuffix(QStringLiteral(" dB"));
        Dial->SetWheelPolicy(wpAlways);
        Dial->SetShowValue(svWhileTurning);
        Dial->show();
        QApplication::setActiveWindow(&Host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
        Dial->repaint();
        Dial->SetFocus();
        QApplication::processEvents();
        ASSERT_FALSE(QToolTip::isVisible());
    }

    void TearDown() override
    {
        ForgetQTestMouseButtons();
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    }

    void Wheel(int ADelta)
    {
        const QPointF At(50, 50);
        QWheelEvent Event(At, Dial->mapToGlobal(At), QPoint(), QPoint(0, ADelta), Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(Dial, &Event);
    }
    QPoint OnPointer() const
    {
        const TRect R = Dial->PointerRect();
        return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    }
    // Right of the centre: a press there steps up.
    static QPoint Beside() { return QPoint(85, 50); }

    // The dial's value text is what the tip shows; AText when given.
    void ExpectReadout(const char* AText = nullptr)
    {
        EXPECT_TRUE(QToolTip::isVisible());
        if (AText) {
            EXPECT_EQ(QToolTip::text().toStdString(), AText);
        }
        EXPECT_EQ(QToolTip::text(), Dial->ValueText(Dial->Position()));
    }

    rotaview::TDialReadout& Readout() { return *rotaview::TCustomDialButtonPrivate::get(*Dial).Words().FReadout; }

    QWidget Host;
    QPointer<TDialButton> Dial;
    QLineEdit* Edit = nullptr;
};

TEST_F(DialReadout, EachWayOfTurningShowsTheValueTextBesideTheDial)
{
    struct Case {
        const char* Way;
        std::function<void(DialReadout&)> Turn;
        const char* Text;
    };
    const Case Cases[] = {
        {"a key", [](DialReadout&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); }, "Gain 5.1 dB"},
        {"a wheel notch", [](DialReadout& T) { T.Wheel(-120); }, "Gain 4.9 dB"},
        {"a press beside the pointer", [](DialReadout& T) { QTest::mousePress(T.Dial, Qt::LeftButton, {}, Beside()); },
         "Gain 5.1 dB"},
        {"a drag of the pointer",
         [](DialReadout& T) {
             QTest::mousePress(T.Dial, Qt::LeftButton, {}, T.OnPointer());
             QTest::mouseMove(T.Dial, QPoint(10, 50));
         },
         nullptr},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Way);
        NewDial();
        C.Turn(*this);
        ExpectReadout(C.Text);
        // Beside the dial: the tip's window begins right of the dial and no
        // lower than its bottom.
        const QRect Shown = QRect(Dial->mapToGlobal(QPoint(0, 0)), Dial->size());
        int Tips = 0;
        for (const QWidget* Tip : Dial->findChildren<QWidget*>())
            if (Tip->windowType() == Qt::ToolTip && Tip->isVisible()) {
                ++Tips;
                EXPECT_GE(Tip->x(), Shown.right());
                EXPECT_LE(Tip->y(), Shown.bottom());
            }
        EXPECT_EQ(Tips, 1);
        QTest::mouseRelease(Dial, Qt::LeftButton);
        ForgetQTestMouseButtons();
    }
}

TEST_F(DialReadout, TheReadoutFollowsEveryChangeOfTheTurn)
{
    QTest::keyClick(Dial, Qt::Key_Right);
    ExpectReadout("Gain 5.1 dB");
    QTest::keyClick(Dial, Qt::Key_PageUp);
    ExpectReadout("Gain 5.3 dB");
    QTest::mousePress(Dial, Qt::LeftButton, {}, OnPointer());
    QTest::mouseMove(Dial, QPoint(90, 50));
    EXPECT_GT(Dial->Position(), 70);
    ExpectReadout();
    QTest::mouseMove(Dial, QPoint(10, 50));
    EXPECT_LT(Dial->Position(), 30);
    ExpectReadout();
    QTest::mouseRelease(Dial, Qt::LeftButton, {}, QPoint(10, 50));
    // The release ends a turn that changed the value: the readout stays.
    ExpectReadout();
}

// A dial that does not track: while the user turns it the tip shows where
// the pointer stands, and so do the value and its text that screen readers
// read; the value waits for the release, which takes it along.
TEST_F(DialReadout, WithoutTrackingTheReadoutAndTheValueTextFollowThePointer)
{
    struct Case {
        const char* Way;
        std::function<QPoint(DialReadout&)> Turn;
        const char* Text;
    };
    const Case Cases[] = {
        {"a drag of the pointer",
         [](DialReadout& T) {
             QTest::mousePress(T.Dial, Qt::LeftButton, {}, T.OnPointer());
             QTest::mouseMove(T.Dial, QPoint(10, 50));
             return QPoint(10, 50);
         },
         nullptr},
        {"a press beside the pointer",
         [](DialReadout& T) {
             QTest::mousePress(T.Dial, Qt::LeftButton, {}, Beside());
             return Beside();
         },
         "Gain 5.1 dB"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Way);
        NewDial();
        Dial->setTracking(false);
        const QPoint Release = C.Turn(*this);
        const int Pointer = Dial->sliderPosition();
        ASSERT_NE(Pointer, 50) << "the pointer did not move";
        EXPECT_EQ(Dial->Position(), 50);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), Dial->ValueText(Pointer));
        if (C.Text) {
            EXPECT_EQ(QToolTip::text().toStdString(), C.Text);
        }
        QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(Dial);
        ASSERT_NE(Accessible, nullptr);
        EXPECT_EQ(Accessible->text(QAccessible::Value), Dial->ValueText(Pointer));
        EXPECT_EQ(Accessible->valueInterface()->currentValue().toInt(), Pointer);
        QTest::mouseRelease(Dial, Qt::LeftButton, {}, Release);
        EXPECT_EQ(Dial->Position(), Pointer);
        EXPECT_EQ(QToolTip::text(), Dial->ValueText(Pointer));
        ForgetQTestMouseButtons();
    }
}

TEST_F(DialReadout, AMouseTurnThatChangedNothingHidesItAtOnce)
{
    Dial->SetPosition(99);
    QTest::keyClick(Dial, Qt::Key_Right);
    ExpectReadout("Gain 10.0 dB");
    // At Max a press beside the pointer, below it and so upward, changes
    // nothing.
    const QPoint Below(Dial->Center().X, 95);
    QTest::mousePress(Dial, Qt::LeftButton, {}, Below);
    QTest::mouseRelease(Dial, Qt::LeftButton, {}, Below);
    EXPECT_EQ(Dial->Position(), 100);
    EXPECT_FALSE(QToolTip::isVisible());
    // A press beside the pointer that steps keeps it past the release.
    QTest::mousePress(Dial, Qt::LeftButton, {}, QPoint(15, 50));
    QTest::mouseRelease(Dial, Qt::LeftButton, {}, QPoint(15, 50));
    ExpectReadout("Gain 9.9 dB");
}

TEST_F(DialReadout, ItHidesAboutASecondAfterTheLastChange)
{
    QTest::keyClick(Dial, Qt::Key_Right);
    EXPECT_TRUE(Readout().FHideTimer.Running());
    EXPECT_EQ(Readout().FHideTimer.Interval(), 1000u);
    QApplication::processEvents();
    ExpectReadout("Gain 5.1 dB");
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
}

TEST_F(DialReadout, ProgramChangesShowNothing)
{
    Dial->SetPosition(70);
    Dial->SetParams(20, 0, 50);
    Dial->SetAngle(1800);
    EXPECT_FALSE(QToolTip::isVisible());
    // Off by default: turning shows nothing.
    auto* Plain = new TDialButton(&Host);
    EXPECT_EQ(Plain->ShowValue(), svNever);
    Plain->SetBounds(120, 40, 60, 60);
    Plain->show();
    Plain->SetFocus();
    QTest::keyClick(Plain, Qt::Key_Right);
    EXPECT_EQ(Plain->Position(), 1);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(DialReadout, ItHidesWhenTheDialGoesOutOfReach)
{
    struct Case {
        const char* What;
        std::function<void(DialReadout&)> Do;
    };
    const Case Cases[] = {
        {"hidden", [](DialReadout& T) { T.Dial->hide(); }},
        {"disabled", [](DialReadout& T) { T.Dial->SetEnabled(false); }},
        {"deleted", [](DialReadout& T) { delete T.Dial.data(); }},
        {"its window deactivated", [](DialReadout&) { QApplication::setActiveWindow(nullptr); }},
        {"the readout turned off", [](DialReadout& T) { T.Dial->SetShowValue(svNever); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        NewDial();
        QTest::keyClick(Dial, Qt::Key_Right);
        ASSERT_TRUE(QToolTip::isVisible());
        C.Do(*this);
        EXPECT_FALSE(QToolTip::isVisible());
    }
}

} // namespace
