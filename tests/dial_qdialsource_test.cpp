// One program written against QDial (QDialProgram.h), built with QDial and
// with TDialButton as its dial, driven by the same program calls, keys and
// spin box, and read back: the values, the signals and their order, what
// the slider reads while an action is told, must be the same. Where the two
// dials are meant to differ (their looks, a press beside the pointer that
// steps, the wheel, wrapping keys) no case of the classic dial asks; with
// Behavior dbQDial, the one line a program adds, they are the same there
// too: presses and drags, the wheel, wrapping, notches and size hints.
#include "QDialProgram.h"
#include "TestSupport.h"

#include "dial/DialButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDial>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The one line a program adds for QDial's feel; a QDial needs none.
template <class TDial> void AddQDialLine(TDial& ADial)
{
    if constexpr (std::is_same_v<TDial, TDialButton>)
        ADial.SetBehavior(dbQDial);
}

// Runs AInput on a fresh program of each dial type and gives back its log,
// with what the dial reads at the end; AQDialFeel adds the line to the
// dial's program.
template <class TDial, class TInput> QStringList RunProgram(const TInput& AInput, bool AQDialFeel = false)
{
    TQDialProgram<TDial> Program(AQDialFeel ? AddQDialLine<TDial> : std::function<void(TDial&)>());
    Program.resize(200, 260);
    Program.show();
    QApplication::setActiveWindow(&Program);
    if (!QTest::qWaitForWindowActive(&Program))
        return {"the window never became active"};
    Program.Dial->setFocus();
    // The dials' own defaults differ: QDial's page step is 10, the dial's 2.
    Program.Dial->setPageStep(10);
    Program.Log.clear();
    AInput(Program);
    TDial& D = *Program.Dial;
    Program.Log << QStringLiteral("end: value %1, slider %2, range %3..%4, steps %5 %6, down %7, spin %8, label %9")
                       .arg(D.value())
                       .arg(D.sliderPosition())
                       .arg(D.minimum())
                       .arg(D.maximum())
                       .arg(D.singleStep())
                       .arg(D.pageStep())
                       .arg(D.isSliderDown())
                       .arg(Program.Spin->value())
                       .arg(Program.Label->text());
    ForgetQTestMouseButtons();
    return Program.Log;
}

template <class TProgram> void Keys(TProgram& P)
{
    for (const Qt::Key K : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Right,
                            Qt::Key_Left, Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_Down})
        QTest::keyClick(P.Dial, K);
}

struct TSameCase {
    const char* What;
    std::function<QStringList()> Qt;
    std::function<QStringList()> Ours;
};

// A case's input, written once, run on each dial type; FeelSame with the
// dial's program given QDial's feel.
template <class TInput> TSameCase Same(const char* AWhat, TInput AInput)
{
    return {AWhat, [AInput] { return RunProgram<QDial>(AInput); }, [AInput] { return RunProgram<TDialButton>(AInput); }};
}

template <class TInput> TSameCase FeelSame(const char* AWhat, TInput AInput)
{
    return {AWhat, [AInput] { return RunProgram<QDial>(AInput); },
            [AInput] { return RunProgram<TDialButton>(AInput, true); }};
}

void ExpectSame(const TSameCase& ACase)
{
    EXPECT_EQ(ACase.Ours().join('\n').toStdString(), ACase.Qt().join('\n').toStdString()) << ACase.What;
}

// A wheel event over the dial's middle, and whether something took it.
template <class TProgram>
void Wheel(TProgram& P, QPoint AnAngle, Qt::KeyboardModifiers AModifiers = {}, bool AInverted = false)
{
    const QPointF At = QRectF(P.Dial->rect()).center();
    QWheelEvent Event(At, P.Dial->mapToGlobal(At), QPoint(), AnAngle, Qt::NoButton, AModifiers, Qt::NoScrollPhase,
                      AInverted);
    QApplication::sendEvent(P.Dial, &Event);
    P.Log << QStringLiteral("wheel %1,%2 taken %3").arg(AnAngle.x()).arg(AnAngle.y()).arg(Event.isAccepted());
}

// AOffset from the middle of the dial's rectangle.
template <class TProgram> QPoint FromMiddle(TProgram& P, QPoint AOffset)
{
    return P.Dial->rect().center() + AOffset;
}

TEST(QDialSameSource, TheProgramBehavesTheSameWithEitherDial)
{
    const TSameCase Cases[] = {
        Same("the value, bounded", [](auto& P) { P.Dial->setValue(30); P.Dial->setValue(250); P.Dial->setValue(-5);
                  P.Dial->setValue(-5); }),
        Same("ranges mended as Qt mends them", [](auto& P) { P.Dial->setValue(40); P.Dial->setRange(10, 50);
                  P.Dial->setMinimum(60); P.Dial->setMaximum(20); P.Dial->setRange(30, 10); P.Dial->setRange(0, 100); }),
        Same("steps stored in any order", [](auto& P) { P.Dial->setSingleStep(7); P.Dial->setPageStep(3);
                  P.Dial->setSingleStep(-4); }),
        Same("actions, the slider moved before the value", [](auto& P) { P.Dial->setValue(50);
                  for (const auto A : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                                       QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub,
                                       QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMaximum,
                                       QAbstractSlider::SliderMove, QAbstractSlider::SliderNoAction,
                                       QAbstractSlider::SliderPageStepAdd}) P.Dial->triggerAction(A); }),
        Same("the slider with and without tracking", [](auto& P) { P.Dial->setSliderPosition(40); P.Dial->setTracking(false);
                  P.Dial->setSliderPosition(60); P.Log << QString::number(P.Dial->value());
                  P.Dial->setSliderDown(true); P.Dial->setSliderPosition(70); P.Dial->setSliderDown(false);
                  P.Dial->setTracking(true); P.Dial->setSliderDown(true); P.Dial->setSliderPosition(20);
                  P.Dial->setSliderDown(false); }),
        Same("the spin box drives the dial", [](auto& P) { P.Spin->setValue(33); P.Spin->setValue(500); }),
        Same("keys", [](auto& P) { P.Dial->setValue(50); Keys(P); }),
        Same("keys, inverted controls", [](auto& P) { P.Dial->setValue(50); P.Dial->setInvertedControls(true);
                  Keys(P); }),
    };
    for (const TSameCase& C : Cases)
        ExpectSame(C);
}

// QAbstractSlider's order where the classic dial keeps it too: a value set
// while the slider is down moves the slider first, and a slider moved ahead
// of the value, never down, is committed by setSliderDown(false).
TEST(QDialSameSource, TheSliderTellsItsMovesAsQtSlidersDo)
{
    const TSameCase Cases[] = {
        Same("setValue while the slider is down", [](auto& P) { P.Dial->setSliderDown(true); P.Dial->setValue(30);
                  P.Dial->setValue(30); P.Dial->setValue(-4); P.Dial->setSliderDown(false); }),
        Same("setValue brings a slider that ran ahead back", [](auto& P) { P.Dial->setTracking(false);
                  P.Dial->setSliderDown(true); P.Dial->setSliderPosition(60); P.Dial->setValue(0);
                  P.Dial->setSliderPosition(70); P.Dial->setValue(70); P.Dial->setSliderDown(false); }),
        Same("without tracking, setSliderDown(false) commits", [](auto& P) { P.Dial->setTracking(false);
                  P.Dial->setSliderPosition(30); P.Dial->setSliderDown(false); P.Dial->setSliderDown(false); }),
    };
    for (const TSameCase& C : Cases)
        ExpectSame(C);
}

// The keys, the actions and the program's writes round QDial's circle:
// Min and Max one point, steps larger than the range, negative ranges.
TEST(QDialSameSource, WithQDialsFeelWrappingGoesRoundAsQDials)
{
    const TSameCase Cases[] = {
        FeelSame("keys round the end", [](auto& P) { P.Dial->setWrapping(true); P.Dial->setValue(99);
                  for (const Qt::Key K : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                          Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home})
                      QTest::keyClick(P.Dial, K); }),
        FeelSame("steps larger than the range", [](auto& P) { P.Dial->setWrapping(true); P.Dial->setSingleStep(305);
                  P.Dial->setValue(0); QTest::keyClick(P.Dial, Qt::Key_Up); QTest::keyClick(P.Dial, Qt::Key_Down);
                  QTest::keyClick(P.Dial, Qt::Key_Down); P.Dial->setPageStep(250);
                  P.Dial->triggerAction(QAbstractSlider::SliderPageStepAdd);
                  P.Dial->triggerAction(QAbstractSlider::SliderPageStepSub); }),
        FeelSame("setValue and setSliderPosition wrap", [](auto& P) { P.Dial->setWrapping(true); P.Dial->setValue(150);
                  P.Dial->setValue(-7); P.Dial->setValue(100); P.Dial->setValue(200); P.Dial->setSliderPosition(230);
                  P.Dial->setSliderPosition(-100); }),
        FeelSame("a negative range", [](auto& P) { P.Dial->setRange(-30, -4); P.Dial->setWrapping(true);
                  P.Dial->setValue(-30); P.Dial->setSingleStep(200);
                  for (const Qt::Key K : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_PageDown})
                      QTest::keyClick(P.Dial, K);
                  P.Dial->setValue(-50); P.Dial->setValue(7); }),
        FeelSame("keys with modifiers and inverted", [](auto& P) { P.Dial->setValue(50);
                  QTest::keyClick(P.Dial, Qt::Key_Up, Qt::ShiftModifier);
                  QTest::keyClick(P.Dial, Qt::Key_Up, Qt::ControlModifier);
                  QTest::keyClick(P.Dial, Qt::Key_Down, Qt::ControlModifier); P.Dial->setInvertedControls(true);
                  Keys(P); }),
        FeelSame("actions step from the value", [](auto& P) { P.Dial->setValue(40); P.Dial->setTracking(false);
                  P.Dial->setSliderDown(true); P.Dial->setSliderPosition(60);
                  P.Dial->triggerAction(QAbstractSlider::SliderSingleStepAdd); P.Dial->setSliderPosition(70);
                  P.Dial->triggerAction(QAbstractSlider::SliderMove); P.Dial->setSliderDown(false); }),
    };
    for (const TSameCase& C : Cases)
        ExpectSame(C);
}

// The wheel by QAbstractSlider's rules: wheelScrollLines steps a notch,
// fractions gathered and dropped when the direction turns or at an end, at
// most a page an event, a page a notch with Ctrl or Shift, inverted
// controls and natural scrolling, and one actionTriggered each event.
TEST(QDialSameSource, WithQDialsFeelTheWheelTurnsAsQDials)
{
    const TSameCase Cases[] = {
        FeelSame("notches and fractions", [](auto& P) { P.Dial->setValue(50);
                  for (const int Delta : {120, 40, 40, 40, 20, 30, -20, -60, 240, 1200, -1200})
                      Wheel(P, QPoint(0, Delta)); }),
        FeelSame("fractions at an end", [](auto& P) { P.Dial->setValue(99); Wheel(P, QPoint(0, 60));
                  Wheel(P, QPoint(0, 60)); Wheel(P, QPoint(0, 60)); Wheel(P, QPoint(0, -20)); P.Dial->setValue(0);
                  Wheel(P, QPoint(0, -120)); }),
        FeelSame("Ctrl and Shift a page", [](auto& P) { P.Dial->setValue(50);
                  Wheel(P, QPoint(0, 120), Qt::ControlModifier); Wheel(P, QPoint(0, -60), Qt::ShiftModifier);
                  Wheel(P, QPoint(0, 360), Qt::ControlModifier); Wheel(P, QPoint(0, 5), Qt::ControlModifier);
                  P.Dial->setPageStep(3); Wheel(P, QPoint(0, 240)); }),
        FeelSame("inverted, natural and sideways", [](auto& P) { P.Dial->setValue(50);
                  P.Dial->setInvertedControls(true); Wheel(P, QPoint(0, 120)); Wheel(P, QPoint(0, 120), {}, true);
                  P.Dial->setInvertedControls(false); Wheel(P, QPoint(120, 0)); Wheel(P, QPoint(-60, 0)); }),
        FeelSame("wrapping round", [](auto& P) { P.Dial->setWrapping(true); P.Dial->setValue(98);
                  Wheel(P, QPoint(0, 120)); Wheel(P, QPoint(0, 120)); Wheel(P, QPoint(0, -240)); }),
    };
    for (const TSameCase& C : Cases)
        ExpectSame(C);
}

// A left press sets the value under the mouse and the drag follows it, with
// and without tracking and wrapping; a click toggles nothing; the layout
// gives both dials the same place, from the same size hints.
TEST(QDialSameSource, WithQDialsFeelAPressJumpsAndTheDragFollows)
{
    const auto Drag = [](auto& P, std::initializer_list<QPoint> AWay) {
        P.Log << QStringLiteral("geometry %1,%2 %3x%4")
                     .arg(P.Dial->x()).arg(P.Dial->y()).arg(P.Dial->width()).arg(P.Dial->height());
        const QPoint* Last = nullptr;
        for (const QPoint& At : AWay) {
            if (!Last)
                QTest::mousePress(P.Dial, Qt::LeftButton, {}, FromMiddle(P, At));
            else
                QTest::mouseMove(P.Dial, FromMiddle(P, At));
            Last = &At;
        }
        QTest::mouseRelease(P.Dial, Qt::LeftButton, {}, FromMiddle(P, *Last));
    };
    const TSameCase Cases[] = {
        FeelSame("a press jumps, the drag follows", [&](auto& P) { P.Dial->setValue(90);
                  Drag(P, {{-40, 0}, {-40, 1}, {0, -40}, {40, 0}, {15, 40}, {-15, 40}}); }),
        FeelSame("a click where the value is", [&](auto& P) { P.Dial->setValue(50); Drag(P, {{0, -40}}); }),
        FeelSame("without tracking", [&](auto& P) { P.Dial->setTracking(false); Drag(P, {{-40, 0}, {0, -40}, {40, 0}}); }),
        FeelSame("wrapping", [&](auto& P) { P.Dial->setWrapping(true); Drag(P, {{-40, 0}, {0, -40}, {40, 0}, {-30, 30}}); }),
        FeelSame("inverted", [&](auto& P) { P.Dial->setInvertedAppearance(true); Drag(P, {{-40, 0}, {40, 0}}); }),
        FeelSame("the right button", [](auto& P) {
                  QTest::mouseClick(P.Dial, Qt::RightButton, {}, FromMiddle(P, QPoint(-40, 0))); }),
    };
    for (const TSameCase& C : Cases)
        ExpectSame(C);
}

TEST(QDialSameSource, WithQDialsFeelAClickTogglesNoState)
{
    TDialButton Dial;
    Dial.SetBehavior(dbQDial);
    Dial.resize(100, 100);
    int Toggles = 0;
    QObject::connect(&Dial, &TDialButton::stateChanged, [&] { ++Toggles; });
    QTest::mouseClick(&Dial, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseClick(&Dial, Qt::LeftButton, {}, QPoint(10, 50));
    ForgetQTestMouseButtons();
    EXPECT_TRUE(Dial.State());
    EXPECT_EQ(Toggles, 0);
}

// A fresh dial given QDial's feel reads as a fresh QDial: its defaults,
// its size hints, and its notch size at each diameter, wrapping or not.
TEST(QDialSameSource, WithQDialsFeelDefaultsSizesAndNotchesAreQDials)
{
    const auto Read = [](auto& D) {
        QStringList Lines{QStringLiteral("range %1..%2 steps %3 %4 notches %5 target %6 tracking %7 wrapping %8 "
                                         "hint %9x%10 least %11x%12 heightForWidth %13")
                              .arg(D.minimum()).arg(D.maximum()).arg(D.singleStep()).arg(D.pageStep())
                              .arg(D.notchesVisible()).arg(D.notchTarget()).arg(D.hasTracking()).arg(D.wrapping())
                              .arg(D.sizeHint().width()).arg(D.sizeHint().height())
                              .arg(D.minimumSizeHint().width()).arg(D.minimumSizeHint().height())
                              .arg(D.hasHeightForWidth())};
        for (const bool Wraps : {false, true}) {
            D.setWrapping(Wraps);
            for (const int Side : {50, 80, 95, 110, 152, 210, 228}) {
                D.resize(Side + 7, Side);
                Lines << QStringLiteral("%1 wrapping %2: notchSize %3").arg(Side).arg(Wraps).arg(D.notchSize());
            }
        }
        D.setWrapping(false);
        D.setNotchTarget(9.5);
        D.setRange(-40, 460);
        D.setSingleStep(3);
        D.setPageStep(25);
        Lines << QStringLiteral("a range of its own: notchSize %1").arg(D.notchSize());
        return Lines;
    };
    QDial Qt;
    TDialButton Ours;
    Ours.SetBehavior(dbQDial);
    const QStringList Expected = Read(Qt);
    EXPECT_EQ(Read(Ours).join('\n').toStdString(), Expected.join('\n').toStdString());
    EXPECT_EQ(Expected.mid(1, 7).join(' ').count("notchSize 4"), 4) << "QDial's own figures at 50 .. 110";
}

// The ticks, when shown, stand every notchSize, and follow it as the size,
// the steps and wrapping change it; dbClassic brings back the classic
// rules and keeps the values.
TEST(QDialSameSource, WithQDialsFeelTheTicksStandEveryNotch)
{
    TDialButton Dial;
    Dial.SetBehavior(dbQDial);
    Dial.setNotchesVisible(true);
    Dial.show();
    for (const int Side : {80, 152, 228}) {
        Dial.resize(Side, Side);
        std::vector<int32_t> Values;
        for (const TDialTick& Tick : Dial.Ticks())
            Values.push_back(Tick.Value);
        std::sort(Values.begin(), Values.end());
        ASSERT_GE(Values.size(), 3u) << Side;
        EXPECT_EQ(Values[1] - Values[0], Dial.notchSize()) << Side;
        EXPECT_EQ(Dial.Frequency(), Dial.notchSize()) << Side;
    }
    Dial.setWrapping(true);
    EXPECT_EQ(Dial.MinAngle(), 0);
    EXPECT_EQ(Dial.MaxAngle(), 3600);
    Dial.SetBehavior(dbClassic);
    Dial.setValue(150);
    EXPECT_EQ(Dial.value(), 99) << "the classic dial clamps";
    EXPECT_EQ(Dial.notchSize(), Dial.Frequency());
    EXPECT_EQ(Dial.maximum(), 99);
    EXPECT_NE(Dial.sizeHint(), QSize(100, 100));
}

// A press and its release: both dials tell the slider going down and up,
// with isSliderDown following. What the press does to the value differs (a
// QDial jumps to the press, the dial steps toward it), so only these lines
// are compared.
TEST(QDialSameSource, APressAndReleaseHoldTheSliderDown)
{
    const auto Press = [](auto& P) {
        const QPoint Centre = P.Dial->rect().center();
        QTest::mousePress(P.Dial, Qt::LeftButton, {}, Centre + QPoint(0, 10));
        P.Log << QStringLiteral("pressed down=%1").arg(P.Dial->isSliderDown());
        QTest::mouseRelease(P.Dial, Qt::LeftButton, {}, Centre + QPoint(0, 10));
        P.Log << QStringLiteral("released down=%1").arg(P.Dial->isSliderDown());
    };
    const auto SliderLines = [](const QStringList& ALog) {
        QStringList Lines;
        for (const QString& Line : ALog)
            if (Line.startsWith("sliderPressed") || Line.startsWith("sliderReleased") || Line.startsWith("pressed")
                || Line.startsWith("released"))
                Lines << Line;
        return Lines;
    };
    const QStringList Qt = SliderLines(RunProgram<QDial>(Press));
    EXPECT_EQ(Qt, QStringList({"sliderPressed down=1", "pressed down=1", "sliderReleased down=0", "released down=0"}));
    EXPECT_EQ(SliderLines(RunProgram<TDialButton>(Press)), Qt);
}

} // namespace
