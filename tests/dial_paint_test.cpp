// The face bitmap: colour mixing, the shaded button, tick marks, ButtonEdge
// and the events that make the face stale. Probed on real renders, in the
// themed and in the classic style.
#include "dial/DialButton.h"
#include "dial/internal/DialFace.h"
#include "dial/internal/DialButtonPrivate.h"
#include "platform/canvas/Colors.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include "StyleScope.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

#include <functional>
#include <string>

namespace {

using rotaview::BlendColors;

// The dial with its face painting in reach, counting full repaints.
class TFaceProbe : public TPaintCountingDial {
public:
    using TPaintCountingDial::TPaintCountingDial;
    using TDialButton::PaintBitmap;
};

// The host's plain background, $00BBGGRR.
constexpr TColor Background = 0x906030;

// A dial in a shown window on a plain background, painted once.
struct TShownDial : TShownDialOf<TFaceProbe> {
    // ASetUp runs before the window is shown, so its writes are part of the first painting and
    // cause no repaint of their own later. Tests rely on this when they compare Paints with 0
    // straight after construction.
    explicit TShownDial(const std::function<void(TFaceProbe&)>& ASetUp = {})
        : TShownDialOf(160, 160, Background)
    {
        // The default argument is an empty std::function, and calling that would throw.
        if (ASetUp)
            ASetUp(*Dial);
        ShowExposed();
    }

    // Turns system colours such as clBtnText into plain RGB by the dial's own palette, since
    // pixels read back hold only RGB.
    TColor Resolved(TColor AColor) const { return ColorToRGB(AColor, Dial->palette()); }
};

// Some pixel within a pixel of (X, Y) has AColor: for shapes that come from
// rasterising.
bool NearPixel(const TCanvas& ACanvas, int X, int Y, TColor AColor)
{
    for (int DY = -1; DY <= 1; ++DY)
        for (int DX = -1; DX <= 1; ++DX)
            if (ACanvas.Pixel(X + DX, Y + DY) == AColor)
                return true;
    return false;
}

// The sum of the three channels, 0 to 765, leaving out the top byte; 0x808080 gives 3 × 128 = 384.
// Enough to tell lighter from darker, not to compare hues.
int Brightness(TColor ARgb)
{
    return int(ARgb & 0xFF) + int((ARgb >> 8) & 0xFF) + int((ARgb >> 16) & 0xFF);
}

// Tests that need no style use other suite names, because GoogleTest wants one fixture class for
// all tests of a suite.
class DialFace : public TStyleTest {};

// Runs each DialFace test once per entry of StylePaths(), with StyleName making the suffix of its
// name.
INSTANTIATE_TEST_SUITE_P(Styles, DialFace, StylePaths(), StyleName);

// Each channel is A × Weight + B × (1 - Weight), cut to a whole number. For 0xFFFFFF over black at
// 0.25 that is 63.75, so 63 or 0x3F; for 0x10 and 0x30 at one half it is 8 + 24 = 32, or 0x20.
// Several rows sit right at a whole number, where the precision of the intermediate result decides
// which way the cut falls.
TEST(DialBlend, ChannelsMixAndTruncate)
{
    struct {
        TColor A, B;
        double Weight;
        TColor Want;
    } const Cases[] = {
        {0x0000FF, 0xFF0000, 0.5, 0x7F007F},     // 127.5 truncates to 127
        {0xFF123456, 0x00ABCDEF, 1.0, 0x123456}, // all of A, top byte cleared
        {0x00123456, 0xFFABCDEF, 0.0, 0xABCDEF}, // all of B, top byte cleared
        {0x00000A, 0x000000, 0.7, 0x000006},     // 10 × 0.7 is 6.99... in extended precision
        {0x000000, 0x00000A, 0.7, 0x000003},     // 10 × (1 − 0.7) is 3.0000000000000004
        {0x000000, 0x0000FF, 0x1p-60, 0x0000FF}, // 1 − 2^-60 rounds to 1 as a double: all of B
        {0xFFFFFF, 0x000000, 0.25, 0x3F3F3F},
        {0x102030, 0x302010, 0.5, 0x202020},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(BlendColors(C.A, C.B, C.Weight), C.Want) << std::hex << C.A << " " << C.B << " " << C.Weight;
}

TEST(DialBlend, WeightsOutsideTheUnitRangeStayDefined)
{
    // Only the low 8 bits of each truncated channel are kept.
    EXPECT_EQ(BlendColors(0x000002, 0x000000, 200.0), 0x000090); // 400 = $190
    EXPECT_EQ(BlendColors(0x000000, 0x000001, 2.0), 0x0000FF);   // 1 × (1 − 2) = −1
    // 255 × 1e300 fits no integer type, so no channel value is expected here; only the top byte
    // must still be clear.
    EXPECT_EQ(BlendColors(0xFFFFFF, 0x000000, 1e300) & 0xFF000000, 0u);
}

TEST_P(DialFace, RaisedButtonLitFromTheTopLeft)
{
    constexpr TColor Grey = 0x808080;
    TShownDial S([](TFaceProbe& D) {
        // Without ticks, the button and the background are all there is on the face.
        D.SetTickStyle(tsNone);
        D.SetButtonEdge(50); // a ring 8 pixels wide
        // Middle grey leaves room for both a lighter and a darker ring; white could not get
        // lighter, nor black darker.
        D.SetColor(Grey);
    });
    const TPoint C = S.Dial->Center();
    const int R = S.Dial->Radius();
    const TColor Outline = S.Resolved(clBtnText);

    // Radius 15 gives 2 × 15 + 24 = 54 pixels, which leaves a margin around the button for the
    // ticks.
    EXPECT_EQ(S.Dial->Bitmap()->Width(), 2 * R + 24);
    EXPECT_EQ(S.Dial->Bitmap()->Height(), 2 * R + 24);
    EXPECT_EQ(S.Face(C.X, C.Y), Grey) << "flat top";
    // The flat top's edge lies (50 × 15) div 100 + 1 = 8 pixels inside the
    // face box, 7 from the centre.
    for (const int DX : {-7, 7})
        EXPECT_EQ(S.Face(C.X + DX, C.Y), Grey) << "flat top " << DX;
    for (const int DX : {-8, 8})
        EXPECT_NE(S.Face(C.X + DX, C.Y), Grey) << "ring " << DX;
    for (const TPoint Rim : {TPoint{C.X, C.Y - R}, TPoint{C.X - R, C.Y}, TPoint{C.X, C.Y + R}, TPoint{C.X + R, C.Y}})
        EXPECT_TRUE(NearPixel(*S.Dial->Bitmap()->Canvas(), Rim.X, Rim.Y, Outline)) << Rim.X << "," << Rim.Y;
    EXPECT_EQ(S.Face(C.X, C.Y - R - 3), Background) << "outside the button";
    EXPECT_EQ(S.Face(0, 0), Background) << "corner";

    // A point 8 across and 8 down lies about 11.3 from the centre, between the flat top's edge at
    // 7 and the rim at 15, so it is well inside the ring.
    const TColor UpperLeft = S.Face(C.X - 8, C.Y - 8);
    const TColor LowerRight = S.Face(C.X + 8, C.Y + 8);
    EXPECT_GT(Brightness(UpperLeft), Brightness(Grey));
    EXPECT_LT(Brightness(LowerRight), Brightness(Grey));

    // What the window shows is the bitmap, drawn at (0, 0).
    for (const TPoint P : {C, TPoint{C.X - 8, C.Y - 8}, TPoint{C.X + 8, C.Y + 8}, TPoint{C.X, C.Y - R}})
        EXPECT_EQ(S.Screen(P.X, P.Y), S.Face(P.X, P.Y)) << P.X << "," << P.Y;
}

// The odd channel values show the rounding: 3, 5 and 7 become 1, 2 and 3, and 1 becomes 0. Each
// channel is halved by itself, with no carry into its neighbour.
TEST_P(DialFace, ShadowHalvesEachChannelRoundingDown)
{
    TShownDial S([](TFaceProbe& D) {
        D.SetTickStyle(tsNone);
        D.SetButtonEdge(50);
    });
    const TPoint C = S.Dial->Center();
    struct {
        TColor Face, Shadow;
    } const Cases[] = {
        {0xFFFFFF, 0x7F7F7F},
        {0x010101, 0x000000},
        {0x030507, 0x010203},
        {0x0000FF, 0x00007F},
    };
    for (const auto& Case : Cases) {
        // A new colour only marks the face stale; the bitmap has the new shading after the repaint
        // that Settle lets through.
        S.Dial->SetColor(Case.Face);
        S.Settle();
        // The ring's lower-right diagonal takes the last wedges, whose
        // weight leaves the shadow alone.
        EXPECT_EQ(S.Face(C.X + 8, C.Y + 8), Case.Shadow) << std::hex << Case.Face;
    }
}

TEST_P(DialFace, BitmapFollowsTheRadius)
{
    TShownDial S;
    EXPECT_EQ(S.Dial->Bitmap()->Width(), 54);
    S.Dial->SetBounds(10, 10, 100, 100);
    S.Settle();
    // The sizes below follow from this radius: 2 × 38 + 24 = 100. The pixels probed at 99 lie
    // outside the old bitmap, which was 54 wide.
    ASSERT_EQ(S.Dial->Radius(), 38);
    EXPECT_EQ(S.Dial->Bitmap()->Width(), 100);
    EXPECT_EQ(S.Dial->Bitmap()->Height(), 100);
    // The whole new bitmap is background, not the white of its fresh pixels.
    EXPECT_EQ(S.Face(99, 99), Background);
    EXPECT_EQ(S.Face(99, 0), Background);
    EXPECT_EQ(S.Face(0, 99), Background);
}

// PaintBitmap is called while the face is still current. The classic path must then leave the
// bitmap alone, so a pixel planted in it survives; the themed path paints the face anew and covers
// the pixel.
TEST_P(DialFace, ClassicPathReusesTheCurrentFaceThemedPathRedrawsIt)
{
    TShownDial S;
    const TPoint C = S.Dial->Center();
    const TColor Flat = S.Face(C.X, C.Y);
    // Written into the bitmap and not onto the screen, since it is the bitmap that PaintBitmap may
    // redraw.
    S.Dial->Bitmap()->Canvas()->SetPixel(C.X, C.Y, clBlue);
    S.Dial->PaintBitmap();
    EXPECT_EQ(S.Face(C.X, C.Y), Themed() ? Flat : clBlue);
}

TEST_P(DialFace, TicksStandOutwardsFromTheRim)
{
    TShownDial S;
    const TColor Tick = S.Resolved(clBtnText);
    const TPoint C = S.Dial->Center();
    for (const TDialTick& T : S.Dial->Ticks())
        EXPECT_FALSE(T.Changed) << T.Value << ": drawn, so no longer changed";

    // 50 stands straight up, 6 pixels long; LineTo leaves out the last one.
    for (int Y = C.Y - 15; Y > C.Y - 21; --Y)
        EXPECT_EQ(S.Screen(C.X, Y), Tick) << "y " << Y;
    // Rows 15 to 20 above the centre are the six drawn pixels, so row 21 must be clear. The two
    // checks after this one show that the line is a single pixel wide.
    EXPECT_EQ(S.Screen(C.X, C.Y - 21), Background);
    EXPECT_EQ(S.Screen(C.X - 1, C.Y - 18), Background);
    EXPECT_EQ(S.Screen(C.X + 1, C.Y - 18), Background);

    // 0 at 30 degrees left of straight down, 10 pixels long.
    for (int K = 0; K < 10; ++K) {
        // Walks along the tick from the rim outwards. The line is slanted, so its pixels may lie
        // one off the computed points.
        const TPoint P = S.Dial->AngleToPoint(300, C, 15 + K);
        EXPECT_TRUE(NearPixel(*S.Dial->Bitmap()->Canvas(), P.X, P.Y, Tick)) << "step " << K;
    }
}

TEST_P(DialFace, TickStyleDecidesWhichTicksAreDrawn)
{
    TShownDial S;
    const TColor Tick = S.Resolved(clBtnText);
    const TPoint C = S.Dial->Center();
    // Radius 20 is about the middle of the long tick at Min, which covers 15 to 24.
    const TPoint AtZero = S.Dial->AngleToPoint(300, C, 20);

    S.Dial->SetTickStyle(tsManual); // only Min and Max
    S.Settle();
    EXPECT_EQ(S.Screen(C.X, C.Y - 18), Background) << "50 is gone";
    EXPECT_TRUE(NearPixel(*S.Dial->Canvas(), AtZero.X, AtZero.Y, Tick)) << "Min stays";

    // Drawn at once, but the repaint that the new style asked for draws no
    // ticks.
    S.Dial->SetTickStyle(tsNone);
    // Comes after the style change on purpose: the tick reaches the old face first, and the
    // pending repaint must remove it.
    S.Dial->SetTick(50, tlMiddle);
    S.Settle();
    EXPECT_EQ(S.Screen(C.X, C.Y - 18), Background);
    EXPECT_FALSE(NearPixel(*S.Dial->Canvas(), AtZero.X, AtZero.Y, Tick));
}

// A tick at a new value covers nothing that has to be erased, so it can be added to the current
// face. It goes to the screen and to the bitmap alike; were it missing in the bitmap, it would
// vanish as soon as the bitmap is copied to the window again.
TEST_P(DialFace, NewTickIsDrawnAtOnceWithoutARepaint)
{
    TShownDial S([](TFaceProbe& D) { D.SetTickStyle(tsManual); });
    const TColor Tick = S.Resolved(clBtnText);
    const TPoint C = S.Dial->Center();

    S.Dial->SetTick(50, tlShort);
    for (const auto& [Name, Canvas] : {std::pair{"screen", S.Dial->Canvas()}, std::pair{"bitmap", S.Dial->Bitmap()->Canvas()}}) {
        // A short tick has four pixels, 15 to 18 above the centre.
        for (int Y = C.Y - 15; Y > C.Y - 19; --Y)
            EXPECT_EQ(Canvas->Pixel(C.X, Y), Tick) << Name << " y " << Y;
        EXPECT_EQ(Canvas->Pixel(C.X, C.Y - 19), Background) << Name;
    }
    // Min and Max hold the first two places in the list, so the tick just added is at index 2.
    EXPECT_FALSE(S.Dial->Ticks()[2].Changed);
    EXPECT_FALSE(S.Dial->BitmapInvalid());
    // Delivers a paint event if one is waiting; only after this does a count of 0 prove that none
    // was asked for.
    QApplication::processEvents();
    EXPECT_EQ(S.Dial->Paints, 0);
}

TEST_P(DialFace, LongerTickShowsAfterTheRepaint)
{
    TShownDial S([](TFaceProbe& D) { D.SetTickStyle(tsManual); });
    const TPoint C = S.Dial->Center();
    S.Dial->SetTick(50, tlShort);
    S.Settle();

    // The value has a tick already, so this changes its length instead of adding one, and the
    // whole face is made again. A long tick covers 15 to 24 above the centre, hence the two rows
    // probed below.
    S.Dial->SetTick(50, tlLong);
    EXPECT_TRUE(S.Dial->BitmapInvalid());
    QApplication::processEvents();
    EXPECT_EQ(S.Dial->Paints, 1);
    EXPECT_EQ(S.Screen(C.X, C.Y - 24), S.Resolved(clBtnText));
    EXPECT_EQ(S.Screen(C.X, C.Y - 25), Background);
}

TEST(DialButtonEdge, ClampsToZeroToHundred)
{
    struct {
        int32_t Written, Stored;
    } const Cases[] = {{-5, 0}, {0, 0}, {37, 37}, {100, 100}, {150, 100}, {INT32_MIN, 0}, {INT32_MAX, 100}};
    // INT32_MIN and INT32_MAX show that clamping does not depend on arithmetic that could
    // overflow.
    for (const auto& C : Cases) {
        TDialButton D;
        D.SetButtonEdge(C.Written);
        EXPECT_EQ(D.ButtonEdge(), C.Stored) << C.Written;
    }
}

TEST(DialButtonEdge, NewValueRedrawsTheFaceOnce)
{
    TShownDial S;
    const TPoint C = S.Dial->Center();
    // Writing the stored value back must neither mark the face stale nor ask for a paint.
    S.Dial->SetButtonEdge(S.Dial->ButtonEdge());
    EXPECT_FALSE(S.Dial->BitmapInvalid());
    QApplication::processEvents();
    EXPECT_EQ(S.Dial->Paints, 0) << "same value";

    S.Dial->SetColor(0x808080);
    S.Dial->SetButtonEdge(0);
    S.Settle();
    // With ButtonEdge 0 the flat top ends (0 × 15) div 100 + 1 = 1 pixel inside the face box, so
    // this point, about 11.3 from the centre, has the plain colour. At 100 the inset is 16 and the
    // ring reaches the same point.
    EXPECT_EQ(S.Face(C.X - 8, C.Y - 8), 0x808080u) << "the flat top covers the ring";
    S.Dial->SetButtonEdge(100);
    EXPECT_TRUE(S.Dial->BitmapInvalid());
    QApplication::processEvents();
    EXPECT_EQ(S.Dial->Paints, 1);
    EXPECT_GT(Brightness(S.Face(C.X - 8, C.Y - 8)), Brightness(0x808080)) << "the ring shows";
}

TEST(DialButtonEdge, StaleFaceIsNotInvalidatedAgain)
{
    TShownDial S;
    // Asking for less than the minimum size marks the face stale without a
    // repaint when the size does not change.
    S.Dial->SetBounds(10, 10, 20, 20);
    // The rest of the test means something only while the face is stale and no paint is pending.
    ASSERT_TRUE(S.Dial->BitmapInvalid());
    // The value is stored, but no repaint is requested, because the face is already marked for
    // redrawing.
    S.Dial->SetButtonEdge(30);
    EXPECT_EQ(S.Dial->ButtonEdge(), 30);
    QApplication::processEvents();
    EXPECT_EQ(S.Dial->Paints, 0);
}

// What the bitmap holds decides the outcome: ticks, button shading and background make it stale,
// while the pointer is drawn over it on the screen and does not. A new tick is drawn into the
// bitmap directly and leaves it current. The rows that rewrite a value use the defaults, so they
// have to follow if a default changes.
TEST(DialStaleFace, EventsThatMarkTheFaceStale)
{
    struct {
        const char* Event;
        std::function<void(TFaceProbe&)> Do;
        bool Stale;
    } const Cases[] = {
        {"Min changed", [](TFaceProbe& D) { D.SetMin(-10); }, true},
        {"Max changed", [](TFaceProbe& D) { D.SetMax(200); }, true},
        {"MinAngle changed", [](TFaceProbe& D) { D.SetMinAngle(600); }, true},
        {"MaxAngle changed", [](TFaceProbe& D) { D.SetMaxAngle(3000); }, true},
        {"Frequency changed", [](TFaceProbe& D) { D.SetFrequency(20); }, true},
        {"TickStyle changed", [](TFaceProbe& D) { D.SetTickStyle(tsManual); }, true},
        {"Radius changed", [](TFaceProbe& D) { D.SetBounds(0, 0, 100, 100); }, true},
        {"bounds raised to the minimum", [](TFaceProbe& D) { D.SetBounds(0, 0, 10, 10); }, true},
        {"ButtonEdge changed", [](TFaceProbe& D) { D.SetButtonEdge(20); }, true},
        {"own colour changed", [](TFaceProbe& D) { D.SetColor(clRed); }, true},
        {"parent's colour changed",
         [](TFaceProbe& D) {
             QPalette P = D.parentWidget()->palette();
             P.setColor(QPalette::Window, Qt::darkGreen);
             D.parentWidget()->setPalette(P);
         },
         true},
        {"3-D look changed", [](TFaceProbe& D) { D.SetCtl3D(false); }, true},
        {"system colours changed and back",
         [](TFaceProbe&) {
             // The palette belongs to the whole application, so it must be put back or later tests
             // would run with the changed colours.
             const QPalette Original = QApplication::palette();
             QPalette Changed = Original;
             Changed.setColor(QPalette::Button, Qt::darkMagenta);
             QApplication::setPalette(Changed);
             // Delivers the notice while the changed palette is in force, before the original
             // returns.
             QApplication::processEvents(); // the notice is posted
             QApplication::setPalette(Original);
             QApplication::processEvents();
         },
         true},
        {"tick length changed", [](TFaceProbe& D) { D.SetTick(50, tlShort); }, true},

        {"Position", [](TFaceProbe& D) { D.SetPosition(70); }, false},
        {"Angle", [](TFaceProbe& D) { D.SetAngle(900); }, false},
        {"State", [](TFaceProbe& D) { D.SetState(false); }, false},
        {"PointerColorOn", [](TFaceProbe& D) { D.SetPointerColorOn(clRed); }, false},
        {"PointerColorOff", [](TFaceProbe& D) { D.SetPointerColorOff(clRed); }, false},
        {"PointerSize", [](TFaceProbe& D) { D.SetPointerSize(80); }, false},
        {"PointerShape", [](TFaceProbe& D) { D.SetPointerShape(psDot); }, false},
        {"a new tick", [](TFaceProbe& D) { D.SetTick(55, tlShort); }, false},
        {"Min rewritten", [](TFaceProbe& D) { D.SetMin(0); }, false},
        {"Frequency rewritten", [](TFaceProbe& D) { D.SetFrequency(10); }, false},
        {"TickStyle rewritten", [](TFaceProbe& D) { D.SetTickStyle(tsAuto); }, false},
        {"ButtonEdge rewritten", [](TFaceProbe& D) { D.SetButtonEdge(5); }, false},
        {"bounds kept", [](TFaceProbe& D) { D.SetBounds(0, 0, 53, 53); }, false},
    };
    for (const auto& C : Cases) {
        QWidget Host;
        // Owned by Host and deleted with it at the end of each round, so no case inherits the
        // state of another.
        auto* D = new TFaceProbe(&Host);
        D->SetBounds(0, 0, 53, 53);
        ASSERT_TRUE(D->BitmapInvalid()) << "a new dial has no face yet";
        // Host is never shown, so no paint event would make the face. The direct call does, and
        // clears the stale mark, which the case must then set or leave.
        D->PaintBitmap();
        ASSERT_FALSE(D->BitmapInvalid());
        C.Do(*D);
        EXPECT_EQ(D->BitmapInvalid(), C.Stale) << C.Event;
    }
}

TEST(DialStaleFace, BitmapIsMadeByTheFirstPaint)
{
    TFaceProbe D;
    EXPECT_EQ(D.Bitmap(), nullptr);
    D.PaintBitmap();
    ASSERT_NE(D.Bitmap(), nullptr);
    // FSize is 53 by default, and 53 + 1 equals the 2 × 15 + 24 = 54 that the radius gives.
    EXPECT_EQ(D.Bitmap()->Width(), rotaview::TCustomDialButtonPrivate::get(D).FSize + 1);
    EXPECT_FALSE(D.BitmapInvalid());
}

} // namespace
