// QDial's names on a whole dial where they reach beyond the dial's own:
// a turn that does not track, the inverted arc and controls, the notches and
// a repeated action. That a QDial program behaves the same with the dial is
// the same-source test's; the Designer form's is the uic form test's.
#include "dial/DialButton.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <tuple>
#include <vector>

namespace {

// A dial of 0..100 at 0, 100 pixels square, turned up and down by 100
// pixels, in a shown window; OnChange counted.
class DialQDialNames : public testing::Test {
protected:
    void SetUp() override
    {
        Host.resize(240, 120);
        Dial = new TDialButton(&Host);
        Dial->SetBounds(0, 0, 100, 100);
        Dial->SetTurnMode(tmVertical);
        Dial->SetTurnDistance(100);
        Dial->SetOnChange([this](QObject*) { ++Changes; });
        Host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    }
    void TearDown() override { ForgetQTestMouseButtons(); }

    void MoveTo(QPoint AAt)
    {
        QMouseEvent Move(QEvent::MouseMove, AAt, Dial->mapToGlobal(AAt), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(Dial, &Move);
    }

    QWidget Host;
    TDialButton* Dial = nullptr;
    int Changes = 0;
};

// The pointer follows the hand at once; the value, OnChange and the
// signals of a change wait for the release, and come once.
TEST_F(DialQDialNames, WithoutTrackingTheValueWaitsForTheRelease)
{
    Dial->setTracking(false);
    QSignalSpy Moved(Dial, &TCustomDialButton::sliderMoved);
    QSignalSpy Values(Dial, &TCustomDialButton::valueChanged);
    const QPoint Press(50, 80);
    QTest::mousePress(Dial, Qt::LeftButton, {}, Press);
    MoveTo(Press - QPoint(0, 20));
    MoveTo(Press - QPoint(0, 30));
    EXPECT_EQ(Dial->Position(), 0);
    EXPECT_EQ(Dial->sliderPosition(), 30);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Values.count(), 0);
    ASSERT_EQ(Moved.count(), 2);
    EXPECT_EQ(Moved.last().at(0).toInt(), 30);
    TDialButton Twin(&Host);
    Twin.SetBounds(0, 0, 100, 100);
    Twin.SetPosition(30);
    Twin.show();
    Twin.repaint();
    Dial->repaint();
    EXPECT_EQ(Dial->PointerRect(), Twin.PointerRect()) << "the pointer stands at the slider";
    QTest::mouseRelease(Dial, Qt::LeftButton, {}, Press - QPoint(0, 30));
    EXPECT_EQ(Dial->Position(), 30);
    EXPECT_EQ(Changes, 1);
    ASSERT_EQ(Values.count(), 1);
    EXPECT_EQ(Values.at(0).at(0).toInt(), 30);
}

// Min stands at MaxAngle: the dial at 30 looks as a plain one at 70, its
// ticks being the same both ways round.
TEST_F(DialQDialNames, AnInvertedAppearanceTurnsTheArcRound)
{
    Dial->setInvertedAppearance(true);
    EXPECT_EQ(Dial->PositionToAngle(0), 3300);
    EXPECT_EQ(Dial->PositionToAngle(100), 300);
    EXPECT_EQ(Dial->AngleToPosition(3000), 10);
    const auto Make = [this](int32_t APosition, bool AInverted) {
        auto* D = new TDialButton(&Host);
        D->SetBounds(0, 0, 100, 100);
        D->SetPosition(APosition);
        D->setInvertedAppearance(AInverted);
        D->show();
        return D->grab().toImage();
    };
    EXPECT_EQ(Make(30, true), Make(70, false));
    EXPECT_NE(Make(30, true), Make(30, false));
}

// Keys and the wheel go the other way; Home and End stay where they were.
TEST_F(DialQDialNames, InvertedControlsTurnKeysAndTheWheelRound)
{
    Dial->setInvertedControls(true);
    Dial->SetWheelPolicy(wpAlways);
    Dial->SetPosition(50);
    Dial->SetFocus();
    QTest::keyClick(Dial, Qt::Key_Up);
    EXPECT_EQ(Dial->Position(), 49);
    QTest::keyClick(Dial, Qt::Key_PageDown);
    EXPECT_EQ(Dial->Position(), 51);
    QTest::keyClick(Dial, Qt::Key_End);
    EXPECT_EQ(Dial->Position(), 100);
    const QPointF At(50, 50);
    QWheelEvent Notch(At, Dial->mapToGlobal(At), QPoint(), QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Dial, &Notch);
    EXPECT_EQ(Dial->Position(), 99);
}

// The dial's own wheel steps notch by notch, each a change, but tells the
// event as QAbstractSlider tells a wheel: one actionTriggered(SliderMove),
// the slider already where the notches take it and the value not yet;
// nothing for a fraction of a notch.
TEST_F(DialQDialNames, AWheelEventTellsOneMove)
{
    struct TWheelCase {
        const char* What;
        int Delta;
        double Skew;
        bool Wrapping;
        const char* Told;
        int32_t Value;
        int Changes;
    };
    const TWheelCase Cases[] = {
        {"two notches", 240, 1.0, false, "7 at 52, value 50", 52, 2},
        {"down past Min", -120 * 60, 1.0, false, "7 at 0, value 50", 0, 50},
        {"round the range", 120 * 60, 1.0, true, "7 at 9, value 50", 9, 60},
        {"a skewed arc", 240, 2.0, false, "7 at 52, value 50", 52, 2},
        {"a fraction", 60, 1.0, false, "", 50, 0},
    };
    for (const TWheelCase& C : Cases) {
        Dial->SetSkew(C.Skew);
        Dial->SetWrapping(C.Wrapping);
        Dial->SetWheelPolicy(wpAlways);
        Dial->SetPosition(50);
        Changes = 0;
        QStringList Told;
        const QMetaObject::Connection Listening = QObject::connect(Dial, &TDialButton::actionTriggered, [&](int A) {
            Told << QStringLiteral("%1 at %2, value %3").arg(A).arg(Dial->sliderPosition()).arg(Dial->value());
        });
        const QPointF At(50, 50);
        QWheelEvent Event(At, Dial->mapToGlobal(At), QPoint(), QPoint(0, C.Delta), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Dial, &Event);
        QEvent Leave(QEvent::Leave);
        QApplication::sendEvent(Dial, &Leave);
        QObject::disconnect(Listening);
        EXPECT_EQ(Told.join(" | ").toStdString(), C.Told) << C.What;
        EXPECT_EQ(Dial->Position(), C.Value) << C.What;
        EXPECT_EQ(Changes, C.Changes) << C.What << ": a change each notch";
    }
}

// With QDial's feel a release sets the value under the mouse; a press
// ended for the dial (here by a hide) has no such place and keeps the value
// its drag set.
TEST_F(DialQDialNames, WithQDialsFeelAnEndedPressKeepsItsValue)
{
    Dial->SetBehavior(dbQDial);
    Dial->SetTurnMode(tmCircular);
    QTest::mousePress(Dial, Qt::LeftButton, {}, QPoint(20, 49));
    const int Pressed = Dial->value();
    EXPECT_EQ(Pressed, 20) << "the value under the press";
    EXPECT_TRUE(Dial->isSliderDown());
    Dial->hide();
    EXPECT_EQ(Dial->value(), Pressed);
    EXPECT_FALSE(Dial->isSliderDown());
}

TEST_F(DialQDialNames, NotchesHideTheTicksAndBringTheirStyleBack)
{
    Dial->SetTickStyle(tsManual);
    EXPECT_TRUE(Dial->notchesVisible());
    Dial->setNotchesVisible(false);
    EXPECT_EQ(Dial->TickStyle(), tsNone);
    EXPECT_FALSE(Dial->notchesVisible());
    Dial->setNotchesVisible(true);
    EXPECT_EQ(Dial->TickStyle(), tsManual);
    Dial->SetFrequency(25);
    EXPECT_EQ(Dial->notchSize(), 25);
    TDialButton Fresh;
    Fresh.SetTickStyle(tsNone);
    Fresh.setNotchesVisible(true);
    EXPECT_EQ(Fresh.TickStyle(), tsAuto);
}

// The ticks in list order, each as its value, length and colour.
std::vector<std::tuple<int32_t, int32_t, TColor>> TicksOf(const TDialButton& ADial)
{
    std::vector<std::tuple<int32_t, int32_t, TColor>> Ticks;
    for (const TDialTick Tick : ADial.Ticks())
        Ticks.emplace_back(Tick.Value, Tick.Length, Tick.Color);
    return Ticks;
}

// Hidden and shown again, the notches are the ticks they were, in their
// order: ticks set one by one, an end given another length, automatic ticks
// with lengths of their own and ticks between them. A range changed while
// they are hidden builds the ticks afresh, as it does while they show.
TEST_F(DialQDialNames, HiddenAndShownNotchesKeepTheirTicks)
{
    struct TCase {
        const char* Name;
        std::function<void(TDialButton&)> SetUp;
    };
    const TCase Cases[] = {
        {"set one by one", [](TDialButton& D) { D.SetTickStyle(tsManual), D.SetTick(25, tlShort), D.SetTick(50, tlMiddle), D.SetTick(75, tlShort); }},
        {"an end's length", [](TDialButton& D) { D.SetTickStyle(tsManual), D.SetTick(100, tlShort), D.SetTick(40, tlMiddle); }},
        {"among the automatic ones", [](TDialButton& D) { D.SetTick(30, tlShort), D.SetTick(33, tlLong), D.SetTick(0, tlMiddle); }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDialButton D(&Host);
        Case.SetUp(D);
        const auto Before = TicksOf(D);
        D.setNotchesVisible(false);
        EXPECT_TRUE(D.Ticks().empty());
        D.setNotchesVisible(true);
        EXPECT_EQ(TicksOf(D), Before);

        TDialButton Shown(&Host);
        Case.SetUp(Shown);
        Shown.setRange(0, 40);
        D.setNotchesVisible(false);
        D.setRange(0, 40);
        D.setNotchesVisible(true);
        EXPECT_EQ(TicksOf(D), TicksOf(Shown)) << "a range changed while hidden";
    }
}

// The range never raises under Qt's names, whichever end crosses.
TEST_F(DialQDialNames, RangesAreMendedNotRefused)
{
    TWarningLog Warnings;
    Dial->setRange(50, 10);
    EXPECT_EQ(Dial->Min(), 50);
    EXPECT_EQ(Dial->Max(), 50);
    Dial->setMaximum(20);
    EXPECT_EQ(Dial->Min(), 20);
    Dial->setMinimum(90);
    EXPECT_EQ(Dial->Max(), 90);
    EXPECT_EQ(Dial->Position(), 90);
    EXPECT_TRUE(Warnings.Warnings.isEmpty());
}

TEST_F(DialQDialNames, ARepeatedActionStepsUntilItIsStopped)
{
    QSignalSpy Actions(Dial, &TCustomDialButton::actionTriggered);
    Dial->setRepeatAction(TDialButton::SliderSingleStepAdd, 5, 5);
    EXPECT_EQ(Dial->repeatAction(), TDialButton::SliderSingleStepAdd);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Dial->Position() >= 3; }));
    Dial->setRepeatAction(TDialButton::SliderNoAction);
    const int32_t Stopped = Dial->Position();
    QTest::qWait(30);
    EXPECT_EQ(Dial->Position(), Stopped);
    ASSERT_GE(Actions.count(), 3);
    EXPECT_EQ(Actions.at(0).at(0).toInt(), int(TDialButton::SliderSingleStepAdd));
}

// In an area wider than the face, Alignment places the face, its frame and
// the centre the mouse turns round; centred, the face's pixels are those of
// a dial just large enough for it, at the middle of the area.
TEST(DialLayout, AlignmentPlacesTheFaceInALargerArea)
{
    QWidget Host;
    Host.resize(300, 120);
    auto* Wide = new TDialButton(&Host);
    Wide->SetBounds(0, 0, 183, 53);
    auto* Fit = new TDialButton(&Host);
    Fit->SetBounds(0, 60, 53, 53);
    Host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    // Without the focus frame, which runs round the whole area by default.
    Wide->clearFocus();
    Fit->clearFocus();
    const QImage Classic = Wide->grab().toImage();
    EXPECT_EQ(Classic.copy(0, 0, 53, 53), Fit->grab().toImage()) << "top left by default, as ever";
    Wide->SetAlignment(Qt::AlignCenter);
    EXPECT_EQ(Wide->Center().X, 65 + 26);
    EXPECT_EQ(Wide->Center().Y, 26);
    const QImage Centred = Wide->grab().toImage();
    EXPECT_EQ(Centred.copy(65, 0, 53, 53), Fit->grab().toImage());
    EXPECT_EQ(Centred.pixel(10, 26), Centred.pixel(170, 26)) << "nothing drawn beside the face";
    Wide->SetAlignment(Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(Wide->Center().X, 130 + 26);
}

// A layout asks the dial what its face needs and gives it at least a
// square; the face sits where Alignment says in what it gives.
TEST(DialLayout, ALayoutGivesTheFaceASquare)
{
    TDialButton Lone;
    EXPECT_EQ(Lone.sizeHint(), QSize(53, 53));
    EXPECT_EQ(Lone.minimumSizeHint(), QSize(53, 53));
    Lone.SetBounds(0, 0, 120, 100);
    EXPECT_EQ(Lone.sizeHint(), QSize(99, 99)) << "the face square at the radius that fits";
    EXPECT_TRUE(Lone.hasHeightForWidth());
    EXPECT_EQ(Lone.heightForWidth(150), 150);

    QWidget Window;
    auto* Layout = new QVBoxLayout(&Window);
    auto* Dial = new TDialButton;
    Dial->SetAlignment(Qt::AlignCenter);
    Layout->addWidget(Dial);
    Layout->addWidget(new QSpinBox);
    Window.resize(200, 300);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    EXPECT_GE(Dial->height(), Dial->width()) << "at least a square";
    EXPECT_NEAR(Dial->Center().X, Dial->width() / 2, 1);
    EXPECT_NEAR(Dial->Center().Y, Dial->height() / 2, 1);
}

} // namespace
