// The pointer, the frame and the paint cycle, probed on real renders of the
// main window's dial (radius 15, ButtonEdge 20, PointerSize 40), in the
// themed and in the classic style.
//
// At Position 50 the pointer points straight up from the centre (26, 26);
// its outer end lies at radius 11.
#include "dial/DialButton.h"
#include "platform/canvas/Colors.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include "StyleScope.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The dial counting its full repaints.
using TPointerProbe = TPaintCountingDial;

constexpr TColor Background = 0x906030;
constexpr TColor On = clRed;
constexpr TColor Off = clLime;
constexpr TPoint C{26, 26};

// The main window's dial in a shown, active window, with a line edit to take
// the focus away; painted once.
struct TShownDial : TShownDialOf<TPointerProbe> {
    QLineEdit* Neighbour;

    explicit TShownDial(const std::function<void(TPointerProbe&)>& ASetUp = {})
        : TShownDialOf(160, 120, Background)
    {
        Dial->SetButtonEdge(20);
        Dial->SetPointerSize(40);
        Dial->SetPointerColorOn(On);
        Dial->SetPointerColorOff(Off);
        Dial->SetPosition(50);
        if (ASetUp)
            ASetUp(*Dial);
        Neighbour = new QLineEdit(&Host);
        Neighbour->setGeometry(70, 10, 80, 24);
        ShowActive(*Neighbour);
    }

    // Every pixel of ARect outside AExcept shows the face bitmap.
    bool WipedOutside(const TRect& ARect, const TRect& AExcept) const
    {
        for (int Y = ARect.Top; Y < ARect.Bottom; ++Y)
            for (int X = ARect.Left; X < ARect.Right; ++X)
                if (!PtInRect(AExcept, TPoint{X, Y}) && Screen(X, Y) != Face(X, Y))
                    return false;
        return true;
    }
};

bool NearPixel(const TCanvas& ACanvas, TPoint P, TColor AColor)
{
    for (int DY = -1; DY <= 1; ++DY)
        for (int DX = -1; DX <= 1; ++DX)
            if (ACanvas.Pixel(P.X + DX, P.Y + DY) == AColor)
                return true;
    return false;
}

class DialPointer : public TStyleTest {};

INSTANTIATE_TEST_SUITE_P(Styles, DialPointer, StylePaths(), StyleName);

// A handler that floods the whole control: only the clip keeps it round.
void Flood(TCustomDialButton* Sender, TRect)
{
    Sender->Canvas()->FillRect(Sender->ClientRect());
}

TEST_P(DialPointer, EachShapeDrawsAtItsPoints)
{
    struct {
        const char* Name;
        TDialPointerShape Shape;
        std::vector<TPoint> Drawn;
        std::vector<TPoint> Near; // corners that rasterising may move by a pixel
        std::vector<TPoint> Clear;
        TRect Box; // the pointer's box, widened by a pixel
    } const Cases[] = {
        // From radius 11 in to radius (61 × 11) div 100 = 6; the inner end is
        // left out.
        {"line", psLine, {{26, 15}, {26, 17}, {26, 19}}, {}, {{26, 14}, {26, 20}, {25, 17}, {27, 17}}, {25, 14, 27, 21}},
        // Side (40 × 11) div 100 = 4, corners 150 degrees either side of the
        // tip's direction, around the tip.
        // Every corner is drawn: the fill and the closed outline cover them.
        {"triangle", psTriangle, {{26, 15}, {26, 17}, {24, 18}, {28, 18}}, {}, {{26, 14}, {26, 20}}, {23, 14, 29, 19}},
        // Radius (40 × 11) div 200 = 2, centred at radius 9: box (24, 15)-(28, 19)
        // without its right and bottom edges; a 4 x 4 ellipse leaves out the
        // box's corners.
        {"dot", psDot, {{24, 16}, {26, 17}, {27, 17}, {26, 18}}, {},
         {{26, 14}, {26, 19}, {28, 17}, {23, 17}, {24, 15}, {27, 15}, {24, 18}, {27, 18}}, {23, 14, 29, 20}},
        // The dot's box, clipped to the ellipse one pixel larger.
        {"owner-drawn", psOwnerDraw, {{26, 17}, {24, 17}, {26, 19}}, {}, {{23, 14}, {28, 19}, {26, 13}, {10, 40}}, {23, 14, 29, 20}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TShownDial S([&](TPointerProbe& D) {
            D.SetPointerShape(Case.Shape);
            D.SetOnDrawPointer(Flood);
        });
        for (const TPoint P : Case.Drawn)
            EXPECT_EQ(S.Screen(P.X, P.Y), On) << P.X << "," << P.Y;
        for (const TPoint P : Case.Near)
            EXPECT_TRUE(NearPixel(*S.Dial->Canvas(), P, On)) << P.X << "," << P.Y;
        for (const TPoint P : Case.Clear)
            EXPECT_EQ(S.Screen(P.X, P.Y), S.Face(P.X, P.Y)) << P.X << "," << P.Y;
        EXPECT_EQ(S.Dial->PointerRect(), Case.Box);
        EXPECT_FALSE(S.Dial->Canvas()->HasClip());
    }
}

TEST_P(DialPointer, ChangeOfValueMovesOnlyThePointer)
{
    for (const TDialPointerShape Shape : {psLine, psTriangle, psDot, psOwnerDraw}) {
        SCOPED_TRACE(Shape);
        TShownDial S([&](TPointerProbe& D) {
            D.SetPointerShape(Shape);
            D.SetOnDrawPointer(Flood);
        });
        const TRect Old = S.Dial->PointerRect();
        S.Dial->SetPosition(0); // 30 degrees left of straight down
        const TRect New = S.Dial->PointerRect();
        EXPECT_TRUE(S.WipedOutside(Old, New));
        const TPoint Tip = S.Dial->AngleToPoint(300, C, Shape == psLine || Shape == psTriangle ? 11 : 9);
        EXPECT_TRUE(NearPixel(*S.Dial->Canvas(), Tip, On));
        EXPECT_TRUE(PtInRect(New, Tip));
        QApplication::processEvents();
        EXPECT_EQ(S.Dial->Paints, 0) << "the face is not repainted";
    }
}

TEST_P(DialPointer, TriangleStaysSymmetricWhereItsCornerAnglesLeaveTheCircle)
{
    // At 300 one corner angle lies below 0, at 3300 the other above 3600.
    for (const int32_t Position : {0, 100}) {
        TShownDial S([&](TPointerProbe& D) {
            D.SetPointerShape(psTriangle);
            D.SetPointerSize(100); // side 11: corners well apart
            D.SetPosition(Position);
        });
        // Where the corners of an equilateral triangle lie: 150 degrees to
        // either side of the pointer's direction, around the tip.
        const double Direction = S.Dial->Angle() / 10.0 * std::numbers::pi / 180;
        const double TipX = C.X - 11 * std::sin(Direction);
        const double TipY = C.Y + 11 * std::cos(Direction);
        double Left = TipX, Top = TipY, Right = TipX, Bottom = TipY;
        for (const double Turn : {-150.0, 150.0}) {
            const double Towards = Direction + Turn * std::numbers::pi / 180;
            const double X = TipX - 11 * std::sin(Towards);
            const double Y = TipY + 11 * std::cos(Towards);
            EXPECT_TRUE(NearPixel(*S.Dial->Canvas(), TPoint{int(std::lround(X)), int(std::lround(Y))}, On))
                << Position << " turned " << Turn;
            Left = std::min(Left, X);
            Top = std::min(Top, Y);
            Right = std::max(Right, X);
            Bottom = std::max(Bottom, Y);
        }
        const TRect Box = S.Dial->PointerRect();
        EXPECT_NEAR(Box.Left + 1, Left, 1.0) << Position;
        EXPECT_NEAR(Box.Top + 1, Top, 1.0) << Position;
        EXPECT_NEAR(Box.Right - 1, Right, 1.0) << Position;
        EXPECT_NEAR(Box.Bottom - 1, Bottom, 1.0) << Position;
    }
}

TEST_P(DialPointer, DotsMirrorAcrossTheCentre)
{
    // Right of and below the centre the dot's box moves by a pixel, since
    // Ellipse leaves out its right and bottom edges.
    const auto DotAt = [](int32_t APosition, TDialAngle AMinAngle) {
        return [=](TPointerProbe& D) {
            D.SetPointerShape(psDot);
            D.SetMinAngle(AMinAngle);
            D.SetPosition(APosition);
        };
    };
    TShownDial Left(DotAt(20, 300)), Right(DotAt(80, 300)), Up(DotAt(50, 300)), Down(DotAt(0, 0));
    EXPECT_EQ(Left.Dial->PointerRect(), rotaview::Rect(14, 23, 20, 29));
    EXPECT_EQ(Right.Dial->PointerRect(), rotaview::Rect(33, 23, 39, 29));
    EXPECT_EQ(Up.Dial->PointerRect(), rotaview::Rect(23, 14, 29, 20));
    EXPECT_EQ(Down.Dial->PointerRect(), rotaview::Rect(23, 33, 29, 39));
    int Drawn = 0;
    for (int A = 10; A < 26; ++A)
        for (int B = 20; B < 33; ++B) {
            Drawn += Left.Screen(A, B) == On;
            EXPECT_EQ(Left.Screen(A, B) == On, Right.Screen(2 * C.X - A, B) == On) << A << "," << B;
            EXPECT_EQ(Up.Screen(B, A) == On, Down.Screen(B, 2 * C.Y - A) == On) << B << "," << A;
        }
    EXPECT_GE(Drawn, 12);
}

TEST_P(DialPointer, LineOfSizeOneDrawsNothing)
{
    TShownDial S;
    S.Dial->SetPointerSize(1);
    EXPECT_EQ(S.Dial->PointerRect(), rotaview::Rect(25, 14, 27, 16));
    EXPECT_TRUE(S.WipedOutside(rotaview::Rect(20, 10, 32, 24), rotaview::Rect(0, 0, 0, 0)));
}

TEST_P(DialPointer, WritersRedrawThePointerOnlyWhenTheyChangeIt)
{
    struct {
        const char* Name;
        std::function<void(TPointerProbe&)> Before;
        std::function<void(TPointerProbe&)> Write;
        bool Redraws;
        TColor Colour; // of the pointer afterwards
    } const Cases[] = {
        {"State off", {}, [](TPointerProbe& D) { D.SetState(false); }, true, Off},
        {"State unchanged", {}, [](TPointerProbe& D) { D.SetState(true); }, false, On},
        {"PointerColorOn while on", {}, [](TPointerProbe& D) { D.SetPointerColorOn(clBlue); }, true, clBlue},
        {"PointerColorOn unchanged", {}, [](TPointerProbe& D) { D.SetPointerColorOn(On); }, false, On},
        {"PointerColorOff while on", {}, [](TPointerProbe& D) { D.SetPointerColorOff(clBlue); }, false, On},
        {"PointerColorOff while off", [](TPointerProbe& D) { D.SetState(false); },
         [](TPointerProbe& D) { D.SetPointerColorOff(clBlue); }, true, clBlue},
        {"PointerColorOn while off", [](TPointerProbe& D) { D.SetState(false); },
         [](TPointerProbe& D) { D.SetPointerColorOn(clBlue); }, false, Off},
        {"PointerSize", {}, [](TPointerProbe& D) { D.SetPointerSize(60); }, true, On},
        {"PointerSize unchanged", {}, [](TPointerProbe& D) { D.SetPointerSize(40); }, false, On},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TShownDial S(Case.Before);
        // A stray pixel inside the pointer's box survives unless the pointer
        // is wiped and redrawn.
        S.Dial->Canvas()->SetPixel(25, 17, clBlue);
        Case.Write(*S.Dial);
        EXPECT_EQ(S.Screen(25, 17) != clBlue, Case.Redraws);
        EXPECT_EQ(S.Screen(26, 16), Case.Colour);
        QApplication::processEvents();
        EXPECT_EQ(S.Dial->Paints, 0);
    }
}

TEST(DialPointerWriters, PointerSizeClampsToOneToHundred)
{
    struct {
        int32_t Written, Stored;
    } const Cases[] = {{0, 1}, {-7, 1}, {1, 1}, {55, 55}, {100, 100}, {101, 100}, {INT32_MIN, 1}, {INT32_MAX, 100}};
    for (const auto& C : Cases) {
        TDialButton D;
        D.SetPointerSize(C.Written);
        EXPECT_EQ(D.PointerSize(), C.Stored) << C.Written;
    }
}

TEST_P(DialPointer, NewShapeRepaintsTheWholeDial)
{
    TShownDial S;
    S.Dial->SetPointerShape(psLine);
    QApplication::processEvents();
    EXPECT_EQ(S.Dial->Paints, 0) << "same shape";
    S.Dial->SetPointerShape(psDot);
    QApplication::processEvents();
    EXPECT_EQ(S.Dial->Paints, 1);
    EXPECT_EQ(S.Screen(24, 16), On);
    EXPECT_EQ(S.Screen(26, 20), S.Face(26, 20)) << "the line is gone";
}

TEST_P(DialPointer, OwnerDrawGetsTheDotBoxInsideARoundClip)
{
    TCustomDialButton* SeenSender = nullptr;
    TRect SeenRect;
    bool Clipped = false;
    TShownDial S([&](TPointerProbe& D) {
        D.SetPointerShape(psOwnerDraw);
        D.SetOnDrawPointer([&](TCustomDialButton* Sender, TRect ARect) {
            SeenSender = Sender;
            SeenRect = ARect;
            Clipped = Sender->Canvas()->HasClip();
            EXPECT_EQ(Sender->Canvas()->Pen.Color, Sender->State() ? On : Off);
            EXPECT_EQ(Sender->Canvas()->Brush.Color, Sender->State() ? On : Off);
        });
    });
    EXPECT_EQ(SeenSender, S.Dial);
    EXPECT_EQ(SeenRect, rotaview::Rect(24, 15, 28, 19));
    EXPECT_TRUE(Clipped);
    EXPECT_FALSE(S.Dial->Canvas()->HasClip());
    EXPECT_EQ(S.Dial->PointerRect(), rotaview::Rect(23, 14, 29, 20));
}

TEST_P(DialPointer, ThrowingOwnerDrawLeavesTheCanvasUnclipped)
{
    TShownDial S([](TPointerProbe& D) {
        D.SetPointerShape(psOwnerDraw);
        D.SetOnDrawPointer(Flood);
    });
    S.Dial->SetOnDrawPointer([](TCustomDialButton* Sender, TRect ARect) {
        Flood(Sender, ARect);
        throw std::runtime_error("pointer");
    });
    EXPECT_THROW(S.Dial->SetState(false), std::runtime_error);
    EXPECT_FALSE(S.Dial->State());
    EXPECT_FALSE(S.Dial->Canvas()->HasClip());
    EXPECT_EQ(S.Dial->PointerRect(), rotaview::Rect(24, 15, 28, 19)) << "not widened";
    EXPECT_EQ(S.Screen(26, 17), Off) << "inside the clip";
    EXPECT_EQ(S.Screen(10, 40), S.Face(10, 40)) << "outside the clip";
    S.Dial->Canvas()->SetPixel(10, 40, clBlue);
    EXPECT_EQ(S.Screen(10, 40), clBlue) << "drawing goes on unclipped";
}

TEST_P(DialPointer, OwnerDrawWithoutHandlerKeepsItsBox)
{
    TShownDial S([](TPointerProbe& D) { D.SetPointerShape(psOwnerDraw); });
    // The first pointer's box: the square around everything a pointer can
    // cover, wiped and left so.
    const TRect Square = rotaview::Rect(C.X - 11, C.Y - 11, C.X + 12, C.Y + 12);
    EXPECT_EQ(S.Dial->PointerRect(), Square);
    for (int I = 0; I < 3; ++I) {
        S.Dial->SetState(!S.Dial->State());
        S.Dial->SetPosition(S.Dial->Position() + 1);
    }
    EXPECT_EQ(S.Dial->PointerRect(), Square);
    EXPECT_TRUE(S.WipedOutside(Square, rotaview::Rect(0, 0, 0, 0)));
}

TEST(DialPaintCycle, NoPointerIsDrawnWithoutAWindowOrAFace)
{
    TDialButton Hidden;
    Hidden.SetPosition(70);
    Hidden.SetState(false);
    EXPECT_EQ(Hidden.PointerRect().Left, -1);
    EXPECT_EQ(Hidden.Bitmap(), nullptr);

    // A window, but no paint yet: nothing to wipe the old pointer with.
    TDialButton Created;
    Created.winId();
    ASSERT_TRUE(Created.HandleAllocated());
    Created.SetPosition(70);
    Created.SetPointerSize(90);
    EXPECT_EQ(Created.PointerRect().Left, -1);
    EXPECT_EQ(Created.Bitmap(), nullptr);
}

TEST_P(DialPointer, FocusRectangleComesAndGoes)
{
    TShownDial S;
    const TColor Frame = Background;
    const TColor Inverted = Frame ^ 0xFFFFFF;
    // One pixel inside the client edge; every other pixel inverted.
    const auto FrameShows = [&](TColor AFirst, TColor ASecond) {
        return S.Screen(1, 1) == AFirst && S.Screen(2, 1) == ASecond && S.Screen(1, 2) == ASecond && S.Screen(51, 51) == AFirst
            && S.Screen(0, 0) == Frame && S.Screen(2, 2) == Frame;
    };
    EXPECT_TRUE(FrameShows(Frame, Frame));
    S.Dial->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(S.Dial->Focused());
    EXPECT_TRUE(FrameShows(Inverted, Frame));
    S.Neighbour->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(FrameShows(Frame, Frame));
    EXPECT_EQ(S.Dial->Paints, 0) << "the frame alone is redrawn";
}

TEST_P(DialPointer, PatternedParentShowsBehindTheThemedFace)
{
    // Each pixel of the parent's background tells where it lies.
    QImage Pattern(256, 256, QImage::Format_RGB32);
    for (int Y = 0; Y < 256; ++Y)
        for (int X = 0; X < 256; ++X)
            Pattern.setPixel(X, Y, qRgb(X, Y, 0x80));
    const auto At = [](int X, int Y) { return TColor(X) | TColor(Y) << 8 | TColor(0x80) << 16; };

    TShownDial S([&](TPointerProbe& D) {
        QPalette P = D.parentWidget()->palette();
        P.setBrush(QPalette::Window, QBrush(Pattern));
        D.parentWidget()->setPalette(P);
        D.SetColor(0x808080);
    });
    const TColor Corner = S.Face(0, 0);
    if (Themed()) {
        // The dial sits at (10, 10) in its parent.
        EXPECT_EQ(Corner, At(10, 10));
        EXPECT_EQ(S.Screen(0, 0), At(10, 10));
        EXPECT_EQ(S.Screen(40, 2), At(50, 12));
        EXPECT_EQ(S.Screen(1, 30), Corner) << "the frame takes the corner's colour";
        EXPECT_EQ(S.Screen(30, 1), Corner);
    } else {
        const TColor Plain = ColorToRGB(S.Dial->ParentBrushColor(), S.Dial->palette());
        EXPECT_EQ(Corner, Plain);
        EXPECT_EQ(S.Screen(0, 0), Plain);
        EXPECT_EQ(S.Screen(40, 2), Plain);
        EXPECT_EQ(S.Screen(1, 30), Plain);
    }
    EXPECT_EQ(S.Screen(C.X, C.Y), 0x808080u) << "the face lies over the background";
}

TEST_P(DialPointer, TriangleOfTheMainWindowsDialPixelByPixel)
{
    // Position 500 in -30..1000: angle 1843, tip (27, 15), the other corners
    // (25, 18) and (29, 19). The outline runs tip, (25, 18), (29, 19) and back,
    // each edge without its last pixel, which the next edge starts with; the
    // inside is filled.
    TShownDial S([&](TPointerProbe& D) {
        D.SetPointerShape(psTriangle);
        D.SetMax(1000);
        D.SetMin(-30);
        D.SetPosition(500);
    });
    ASSERT_EQ(S.Dial->Angle(), 1843);
    const char* const Rows[] = {
        // x 24..30
        ".......", // y 14
        "...#...", // y 15: the tip
        "..##...", // y 16
        "..###..", // y 17
        ".####..", // y 18: the corner (25, 18)
        "...###.", // y 19: the corner (29, 19)
        ".......", // y 20
    };
    for (int Y = 14; Y <= 20; ++Y)
        for (int X = 24; X <= 30; ++X) {
            const bool Drawn = Rows[Y - 14][X - 24] == '#';
            EXPECT_EQ(S.Screen(X, Y), Drawn ? On : S.Face(X, Y)) << X << "," << Y;
        }
    EXPECT_EQ(S.Dial->PointerRect(), rotaview::Rect(24, 14, 30, 20));
}

} // namespace
