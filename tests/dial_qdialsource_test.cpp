// One program written against QDial (QDialProgram.h), built with QDial and
// with TDialButton as its dial, driven by the same program calls, keys and
// spin box, and read back: the values, the signals and their order, what
// the slider reads while an action is told, must be the same. Where the two
// dials are meant to differ (their looks, a press beside the pointer that
// steps, the wheel, wrapping keys) no case asks.
#include "QDialProgram.h"
#include "TestSupport.h"

#include "dial/DialButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDial>
#include <QTest>

#include <functional>
#include <string>

namespace {

// Runs AInput on a fresh program of each dial type and gives back its log,
// with what the dial reads at the end.
template <class TDial, class TInput> QStringList RunProgram(const TInput& AInput)
{
    TQDialProgram<TDial> Program;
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

// A case's input, written once, run on each dial type.
template <class TInput> TSameCase Same(const char* AWhat, TInput AInput)
{
    return {AWhat, [AInput] { return RunProgram<QDial>(AInput); }, [AInput] { return RunProgram<TDialButton>(AInput); }};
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
        EXPECT_EQ(C.Ours().join('\n').toStdString(), C.Qt().join('\n').toStdString()) << C.What;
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
