// Dial geometry: size rules, radius, centre and the angle conversions.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// The face is a square with an odd side of twice the radius plus 23, and the radius is the largest
// whole one that fits the shorter side once the border is taken off. For 100 by 60 that is (60 -
// 23) / 2 = 18, so the face is 59 while the control keeps its 60. The radius stops at 15: a side
// of 51 would give 14, so the control grows to 53, or to 55 with the 2 pixels of a single border.
TEST(DialGeometry, BoundsFitTheRadius)
{
    struct {
        TBorderStyle Border;
        int W, H;
        int WantW, WantH, Radius, Size;
    } const Cases[] = {
        {bsNone, 51, 51, 53, 53, 15, 53},
        {bsNone, 100, 100, 100, 100, 38, 99},
        {bsNone, 100, 60, 100, 60, 18, 59},
        {bsNone, 54, 54, 54, 54, 15, 53},
        {bsNone, -5, 0, 53, 53, 15, 53},
        {bsSingle, 51, 51, 55, 55, 15, 53},
        {bsSingle, 100, 100, 100, 100, 37, 97},
    };
    for (const auto& C : Cases) {
        TDialButton D;
        D.SetBorderStyle(C.Border);
        D.SetBounds(3, 4, C.W, C.H);
        EXPECT_EQ(D.Left(), 3);
        EXPECT_EQ(D.Top(), 4);
        EXPECT_EQ(D.Width(), C.WantW) << C.W << "x" << C.H;
        EXPECT_EQ(D.Height(), C.WantH) << C.W << "x" << C.H;
        EXPECT_EQ(D.Radius(), C.Radius) << C.W << "x" << C.H;
        EXPECT_EQ(rotaview::TCustomDialButtonPrivate::get(D).FSize, C.Size) << C.W << "x" << C.H;
        // Integer division puts the centre on the middle pixel of the odd face: 53 gives 26, with
        // 26 pixels on either side.
        EXPECT_EQ(D.Center(), (TPoint{C.Size / 2, C.Size / 2})) << C.W << "x" << C.H;
    }
}

// A radius set by code shrinks the face inside unchanged bounds: 20 gives 2 * 20 + 23 = 63. It is
// held between 15 and the 38 that fits in 100 pixels.
TEST(DialGeometry, RadiusIsClampedAndRefitOnEveryMove)
{
    TDialButton D;
    D.SetBounds(0, 0, 100, 100);
    D.SetRadius(20);
    EXPECT_EQ(D.Radius(), 20);
    EXPECT_EQ(rotaview::TCustomDialButtonPrivate::get(D).FSize, 63);
    EXPECT_EQ(D.Center(), (TPoint{31, 31}));
    D.SetRadius(100);
    EXPECT_EQ(D.Radius(), 38);
    D.SetRadius(5);
    EXPECT_EQ(D.Radius(), 15);
    // A move alone drops the radius of 15 and fits the dial to its bounds again, so a radius set
    // by code lasts only until the next change of bounds.
    D.SetLeft(10);
    EXPECT_EQ(D.Radius(), 38);
    EXPECT_EQ(D.Left(), 10);
}

// Qt's own resize and setGeometry do not pass through SetBounds by name, yet must end in the same
// minimum of 53 and the same fitted radius.
TEST(DialGeometry, OutsideGeometryChangesGoThroughTheSameRules)
{
    QWidget Parent;
    auto* D = new TDialButton(&Parent);
    Parent.show();
    D->resize(100, 100);
    EXPECT_EQ(D->Radius(), 38);
    D->setGeometry(0, 0, 20, 20);
    EXPECT_EQ(D->Width(), 53);
    EXPECT_EQ(D->Height(), 53);
    EXPECT_EQ(D->Radius(), 15);
    EXPECT_EQ(D->minimumSizeHint(), QSize(53, 53));
}

// A layout asks for the face the program asked for, by its own SetBounds or
// Radius or else the default radius; the size a layout or resize() gives
// the dial refits the radius and leaves the hint as it was.
TEST(DialGeometry, TheSizeHintIsTheFaceTheProgramAskedFor)
{
    QWidget Parent;
    auto* D = new TDialButton(&Parent);
    Parent.show();
    EXPECT_EQ(D->sizeHint(), QSize(53, 53));
    D->resize(300, 300);
    EXPECT_EQ(D->Radius(), 138);
    EXPECT_EQ(D->sizeHint(), QSize(53, 53)) << "the default radius";
    D->SetBounds(0, 0, 197, 197);
    EXPECT_EQ(D->sizeHint(), QSize(197, 197));
    D->setGeometry(0, 0, 377, 377);
    EXPECT_EQ(D->Radius(), 177);
    EXPECT_EQ(D->sizeHint(), QSize(197, 197));
    D->SetRadius(30);
    EXPECT_EQ(D->sizeHint(), QSize(83, 83));
    D->resize(120, 120);
    EXPECT_EQ(D->Radius(), 48) << "every change of size refits the radius";
    EXPECT_EQ(D->sizeHint(), QSize(83, 83));
    // The hint follows the border: the face of 83 for radius 30 plus 2 pixels.
    D->SetBorderStyle(bsSingle);
    EXPECT_EQ(D->sizeHint(), QSize(85, 85));
}

// Angles are tenths of a degree, with 0 straight down and growing clockwise on the screen, where Y
// points down. At 450 both offsets are 15 * 0.707 = 10.6, so (15.4, 36.6) rounds to (15, 37).
TEST(DialGeometry, AngleToPointOnTheMainDial)
{
    TDialButton D;
    ASSERT_EQ(D.Center(), (TPoint{26, 26}));
    struct {
        TDialAngle Angle;
        TPoint Point;
    } const Cases[] = {
        {0, {26, 41}}, {900, {11, 26}}, {1800, {26, 11}}, {2700, {41, 26}},
        {450, {15, 37}}, {1843, {27, 11}}, {3600, {26, 41}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(D.AngleToPoint(C.Angle, D.Center(), 15), C.Point) << C.Angle;
}

// An angle is an unsigned 16-bit value, and AngleToRad reads its upper half as negative.
// RadToAngle rounds to the nearest tenth and wraps -1 to 65535.
TEST(DialGeometry, AnglesAndRadians)
{
    TDialButton D;
    EXPECT_DOUBLE_EQ(D.AngleToRad(3600), 2 * Pi);
    EXPECT_DOUBLE_EQ(D.AngleToRad(64036), -5 * Pi / 6); // read as signed: -1500
    EXPECT_DOUBLE_EQ(D.AngleToRad(65535), -Pi / 1800);
    EXPECT_EQ(D.RadToAngle(Pi / 2), 900);
    EXPECT_EQ(D.RadToAngle(2 * Pi), 3600);
    EXPECT_EQ(D.RadToAngle(-Pi / 1800), 65535);
    EXPECT_EQ(D.RadToAngle(0.49 * Pi / 1800), 0);
    EXPECT_EQ(D.RadToAngle(0.51 * Pi / 1800), 1);
    for (double Odd : {std::nan(""), double(INFINITY), double(-INFINITY), 1e300})
        (void)D.RadToAngle(Odd); // defined for any input
    // A wrapped corner angle gives the same direction as the unwrapped one.
    EXPECT_EQ(D.AngleToPoint(TDialAngle(300 - 1500), {0, 0}, 100), D.AngleToPoint(2400, {0, 0}, 100));
}

// Straight down gives a full turn, not 0, and the centre itself, which has no direction, counts as
// straight up.
TEST(DialGeometry, PointToRadFollowsTheDialConvention)
{
    TDialButton D;
    const TPoint C{26, 26};
    struct {
        TPoint P;
        double Rad;
        TDialAngle Tenths;
    } const Cases[] = {
        {{26, 40}, 2 * Pi, 3600},     {{12, 26}, Pi / 2, 900},      {{26, 12}, Pi, 1800},
        {{40, 26}, 3 * Pi / 2, 2700}, {{12, 40}, Pi / 4, 450},      {{40, 40}, 7 * Pi / 4, 3150},
        {{26, 26}, Pi, 1800},
    };
    for (const auto& K : Cases) {
        EXPECT_NEAR(PointToRad(K.P, C), K.Rad, 1e-12) << K.P.X << "," << K.P.Y;
        EXPECT_EQ(D.RadToAngle(PointToRad(K.P, C)), K.Tenths) << K.P.X << "," << K.P.Y;
    }
    // One pixel beside straight down, 14 pixels out, is 4.09 degrees: 41 tenths on the left, 3600
    // - 41 = 3559 on the right.
    EXPECT_EQ(D.RadToAngle(PointToRad({27, 40}, C)), 3559);
    EXPECT_EQ(D.RadToAngle(PointToRad({25, 40}, C)), 41);
}

// The coordinate differences here do not fit in 32 bits, and the second point would lie left of
// INT32_MIN. Only a finite angle and the unaffected Y are asked for.
TEST(DialGeometry, ExtremePointsStayDefined)
{
    TDialButton D;
    const double R = PointToRad({INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN});
    EXPECT_TRUE(std::isfinite(R));
    const TPoint P = D.AngleToPoint(900, {INT32_MIN, 0}, INT32_MAX);
    EXPECT_EQ(P.Y, 0);
}

} // namespace
