// The ways of turning a program turns on, on a whole dial: wrapping steps,
// a skewed arc that the pointer, the ticks and the angles follow, detents
// and the held ends as properties, and the writes that are refused. How the
// turns themselves go is the turning part's own test.
#include "dial/DialButton.h"

#include "ReportLog.h"
#include "TestSupport.h"

#include "platform/application/Timer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// One tick of the repeat, as the event loop delivers it.
void Tick(const QObject& ADial)
{
    TTimer* Timer = RepeatTimerOf(ADial);
    ASSERT_NE(Timer, nullptr);
    ASSERT_TRUE(Timer->OnTimer());
    Timer->OnTimer()(Timer);
}

// A dial of 0..100, focused in a shown window; OnChange counted.
class DialWaysOfTurning : public testing::Test {
protected:
    void SetUp() override
    {
        Host.resize(240, 120);
        Dial = new TDialButton(&Host);
        Dial->SetBounds(0, 0, 100, 100);
        Dial->SetOnChange([this](QObject*) { ++Changes; });
        Host.show();
        QApplication::setActiveWindow(&Host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
        Dial->SetFocus();
    }

    void TearDown() override { ForgetQTestMouseButtons(); }

    void Wheel(int ADelta, Qt::KeyboardModifiers AModifiers = {})
    {
        const QPointF At(50, 50);
        QWheelEvent Notch(At, Dial->mapToGlobal(At), QPoint(), QPoint(0, ADelta), Qt::NoButton, AModifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Dial, &Notch);
    }

    // Where a position of any turn of the range's cycle stands along the
    // skewed arc, in values; and whether AValue is one of the two positions
    // whose places hold APlace between them, round the cycle.
    long double Place(int64_t APosition) const
    {
        const int64_t Min = Dial->Min(), Cycle = int64_t(Dial->Max()) - Min + 1;
        const long double Span = Cycle - 1;
        const int64_t Turns = (APosition - Min + 20 * Cycle) / Cycle - 20;
        const long double Within = APosition - Turns * Cycle;
        return Min + std::pow((Within - Min) / Span, (long double)Dial->Skew()) * Span + Turns * Cycle;
    }
    bool Holds(int32_t AValue, long double APlace) const
    {
        const long double Cycle = (long double)Dial->Max() - Dial->Min() + 1;
        for (const long double Turn : {-Cycle, 0.0L, Cycle})
            if (Place(int64_t(AValue) - 1) <= APlace + Turn && APlace + Turn <= Place(int64_t(AValue) + 1))
                return true;
        return false;
    }

    QWidget Host;
    TDialButton* Dial = nullptr;
    int Changes = 0;
};

TEST_F(DialWaysOfTurning, EachIsOffByDefaultAndAQtPropertyUnderItsOwnName)
{
    EXPECT_FALSE(Dial->Wrapping());
    EXPECT_FALSE(Dial->HoldEnds());
    EXPECT_EQ(Dial->Skew(), 1.0);
    EXPECT_TRUE(Dial->Detents().empty());
    EXPECT_EQ(Dial->DetentHold(), 8);

    EXPECT_TRUE(Dial->setProperty("Wrapping", true));
    EXPECT_TRUE(Dial->Wrapping());
    EXPECT_TRUE(Dial->setProperty("HoldEnds", true));
    EXPECT_TRUE(Dial->HoldEnds());
    EXPECT_TRUE(Dial->setProperty("Skew", 0.25));
    EXPECT_EQ(Dial->property("Skew").toDouble(), 0.25);
    EXPECT_TRUE(Dial->setProperty("Detents", " 50, 10 10,-5"));
    EXPECT_EQ(Dial->Detents(), (std::vector<int32_t>{-5, 10, 50})) << "sorted, each once";
    EXPECT_EQ(Dial->property("Detents").toString(), "-5, 10, 50");
    EXPECT_TRUE(Dial->setProperty("Detents", ""));
    EXPECT_TRUE(Dial->Detents().empty());
    EXPECT_TRUE(Dial->setProperty("DetentHold", -3));
    EXPECT_EQ(Dial->DetentHold(), 0) << "never below 0";
}

// A skew that is no positive number, or a midpoint not strictly inside the
// range, raises and changes nothing; through the Qt writers it is refused
// with a warning and no error box. Text that is no list of positions sets
// no detents.
TEST_F(DialWaysOfTurning, RefusedWritesChangeNothing)
{
    Dial->SetSkew(0.5);
    const double Refused[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (const double Skew : Refused) {
        EXPECT_THROW(Dial->SetSkew(Skew), EInvalidOperation) << Skew;
        EXPECT_EQ(Dial->Skew(), 0.5);
    }
    for (const int32_t Middle : {0, 100, -7, 200})
        EXPECT_THROW(Dial->SetSkewMidPosition(Middle), EInvalidOperation) << Middle;
    EXPECT_EQ(Dial->Skew(), 0.5);

    Dial->SetDetents({40});
    TReportLog Reports;
    TWarningLog Warnings;
    Dial->setProperty("Skew", 0.0);
    Dial->setProperty("Detents", "30, forty");
    Dial->setProperty("Detents", "99999999999");
    EXPECT_EQ(Dial->Skew(), 0.5);
    EXPECT_EQ(Dial->Detents(), std::vector<int32_t>{40});
    EXPECT_TRUE(Reports.Texts.isEmpty()) << "no error box for a bad property value";
    ASSERT_EQ(Warnings.Warnings.size(), 3);
    EXPECT_EQ(Warnings.Warnings[0], "TDialButton: Skew 0 refused (not a positive number); nothing changed");
    EXPECT_TRUE(Warnings.Warnings[1].contains("Detents 30, forty refused"));
}

// Key steps and the wheel go round the range of 101 positions; Home, End,
// Ctrl+arrow and the program's writes still stop at the ends.
TEST_F(DialWaysOfTurning, WrappingStepsGoRoundAndTheEndsStayEnds)
{
    struct TStepCase {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        int32_t Start;
        int32_t Expected;
    };
    const TStepCase Cases[] = {
        {Qt::Key_Up, {}, 99, 1},        {Qt::Key_Down, {}, 1, 99},          {Qt::Key_Up, Qt::ShiftModifier, 95, 4},
        {Qt::Key_PageDown, {}, 5, 96},  {Qt::Key_End, {}, 99, 100},         {Qt::Key_Home, {}, 1, 0},
        {Qt::Key_Up, Qt::ControlModifier, 99, 100}, {Qt::Key_Down, Qt::ControlModifier, 1, 0},
    };
    Dial->SetWrapping(true);
    Dial->SetLargeChange(10);
    Dial->SetSmallChange(3);
    for (const TStepCase& C : Cases) {
        Dial->SetPosition(C.Start);
        Changes = 0;
        QTest::keyClick(Dial, Qt::Key(C.Key), C.Modifiers);
        EXPECT_EQ(Dial->Position(), C.Expected) << C.Key << " from " << C.Start;
        EXPECT_EQ(Changes, 1);
    }
    Dial->SetPosition(150);
    EXPECT_EQ(Dial->Position(), 100) << "a program's write clamps";

    Dial->SetWheelPolicy(wpAlways);
    const QPointF At(50, 50);
    QWheelEvent Notch(At, Dial->mapToGlobal(At), QPoint(), QPoint(0, 240), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Dial, &Notch);
    EXPECT_EQ(Dial->Position(), 5) << "two notches of 3 past Max";
}

// 20..20000 with 1000 at the top: the angles go both ways through the
// skewed arc, and the writes that go by angle follow it.
TEST_F(DialWaysOfTurning, ASkewedArcPutsTheMidpointAtTheTop)
{
    Dial->SetParams(20, 20, 20000);
    Dial->SetSkewMidPosition(1000);
    EXPECT_NEAR(Dial->Skew(), 0.2299, 0.0001);
    EXPECT_EQ(Dial->PositionToAngle(1000), 1800);
    EXPECT_EQ(Dial->AngleToPosition(1800), 1000);
    EXPECT_EQ(Dial->PositionToAngle(20), 300);
    EXPECT_EQ(Dial->PositionToAngle(20000), 3300);
    EXPECT_EQ(Dial->PositionToAngle(-5), 300) << "beyond the range at its end";
    Dial->SetAngle(1800);
    EXPECT_EQ(Dial->Position(), 1000);
    EXPECT_EQ(Dial->Angle(), 1800);
    Dial->SetSkew(1.0);
    EXPECT_EQ(Dial->PositionToAngle(1000), 300 + 3000 * 980 / 19980) << "unskewed again, exactly";
}

// 20..20000 with 1000 at the top, wrapping, turned upward from 19900 by a
// vertical drag of 200 pixels for the whole range: every pixel is as far
// along the arc past Max as before it, and the pointer stands where the
// drag reached, not at a value on the far side of the arc; a Shift notch
// of the wheel goes 2000 values' way along the arc round the end.
TEST_F(DialWaysOfTurning, ASkewedWrappingDialTurnsEvenlyAcrossTheEnd)
{
    Dial->SetParams(19900, 20, 20000);
    Dial->SetSkewMidPosition(1000);
    Dial->SetWrapping(true);
    Dial->SetTurnMode(tmVertical);
    Dial->SetTurnDistance(200);
    const long double From = Place(19900);
    const QPoint Press(50, 95);
    QTest::mousePress(Dial, Qt::LeftButton, {}, Press);
    bool Crossed = false;
    for (int Pixels = 6; Pixels <= 60; ++Pixels) {
        QTest::mouseMove(Dial, Press - QPoint(0, Pixels));
        const long double Reached = From + Pixels * 19980.0L / 200;
        Crossed = Crossed || Dial->Position() < 19900;
        ASSERT_TRUE(Holds(Dial->Position(), Reached))
            << Pixels << " pixels up: at " << Dial->Position() << ", the drag reached the place " << double(Reached);
    }
    QTest::mouseRelease(Dial, Qt::LeftButton, {}, Press - QPoint(0, 60));
    EXPECT_TRUE(Crossed) << "the drag did not go across the end";

    Dial->SetWheelPolicy(wpAlways);
    Dial->SetLargeChange(2000);
    Dial->SetPosition(18000);
    Wheel(120, Qt::ShiftModifier);
    EXPECT_TRUE(Holds(Dial->Position(), Place(18000) + 2000)) << "a Shift notch from 18000 landed at " << Dial->Position();
}

// A dial that does not track: a press beside the pointer steps the pointer
// toward the press and the repeat goes on from where the pointer stands, as
// do the wheel and the keys while the button is held; the value stays until
// the release takes it along.
TEST_F(DialWaysOfTurning, WithoutTrackingTheStepsGoOnFromThePointer)
{
    Dial->setTracking(false);
    Dial->SetPosition(25);
    Dial->SetWheelPolicy(wpAlways);
    const TPoint Beside = Dial->AngleToPoint(Dial->PositionToAngle(75), Dial->Center(), 10);
    const QPoint Press(Beside.X, Beside.Y);
    ASSERT_FALSE(PtInRect(Dial->PointerRect(), Beside));
    QTest::mousePress(Dial, Qt::LeftButton, {}, Press);
    EXPECT_EQ(Dial->sliderPosition(), 26);
    // The repeat's first tick after RepeatDelay, then one each RepeatRate:
    // a second and a half's worth.
    for (int I = 0; I < 11; ++I)
        Tick(*Dial);
    EXPECT_EQ(Dial->sliderPosition(), 37);
    EXPECT_EQ(Dial->Position(), 25) << "the value waits for the release";
    Wheel(120);
    EXPECT_EQ(Dial->sliderPosition(), 38) << "the wheel";
    QTest::keyClick(Dial, Qt::Key_Up);
    EXPECT_EQ(Dial->sliderPosition(), 39) << "a key";
    Tick(*Dial);
    EXPECT_EQ(Dial->sliderPosition(), 40);
    QTest::mouseRelease(Dial, Qt::LeftButton, {}, Press);
    EXPECT_EQ(Dial->Position(), 40) << "the release takes the value along";
    EXPECT_EQ(Dial->sliderPosition(), 40);
}

// A skewed dial looks exactly like an unskewed one whose ticks and value
// stand at the same angles: with a skew of 1/2 over 0..100, 50 stands where
// 707 stands over 0..1000. A skewed face is never taken for a like dial's
// unskewed one.
TEST_F(DialWaysOfTurning, ThePointerAndTheTicksFollowTheSkew)
{
    const auto Make = [this](int32_t AMax, int32_t ATick, double ASkew) {
        auto* D = new TDialButton(&Host);
        D->SetBounds(0, 0, 100, 100);
        D->SetTickStyle(tsManual);
        D->SetParams(ATick, 0, AMax);
        D->SetTick(ATick, tlMiddle);
        D->SetSkew(ASkew);
        D->show();
        return D;
    };
    TDialButton* Skewed = Make(100, 50, 0.5);
    TDialButton* Even = Make(1000, 707, 1.0);
    TDialButton* Unskewed = Make(100, 50, 1.0);
    EXPECT_EQ(Skewed->PositionToAngle(50), Even->PositionToAngle(707));
    const QImage Look = Skewed->grab().toImage();
    EXPECT_EQ(Look, Even->grab().toImage());
    EXPECT_NE(Look, Unskewed->grab().toImage());
    Skewed->SetSkew(1.0);
    EXPECT_TRUE(Skewed->BitmapInvalid()) << "a new skew redraws the face";
    EXPECT_EQ(Skewed->grab().toImage(), Unskewed->grab().toImage());
}

} // namespace
