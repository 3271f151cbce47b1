// TCanvas and TBitmap: GDI's pixel rules, probed pixel by pixel on small images.
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Colors.h"
#include "platform/canvas/Layer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// QRgb is laid out as alpha, red, green, blue, and QImage::pixel reports an RGB32 pixel with full
// alpha, so these constants need the leading FF to compare equal. The canvas colours run the other
// way, with blue high: TColor 0x00123456 is qRgb(0x56, 0x34, 0x12).
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;

// Serves both as a fresh target and as the expected "nothing was drawn" image. The format is part
// of the contract: QImage's == calls two images of different formats unequal, even when their
// pixels look the same.
QImage Blank(int AWidth, int AHeight)
{
    QImage Image(AWidth, AHeight, QImage::Format_RGB32);
    Image.fill(Qt::white);
    return Image;
}

// Every pixel different, so a copy from the wrong place shows.
QRgb PatternAt(int X, int Y)
{
    // Red settles X and green settles Y for coordinates below 256, because 23 and 37 are odd and
    // so repeat only after 256 steps. Pixel (1, 0) is (23, 0, 5) and pixel (0, 1) is (0, 37, 11),
    // so a copy shifted by a single pixel already differs.
    return qRgb((X * 23) % 256, (Y * 37) % 256, (X * 5 + Y * 11) % 256);
}

// Writes the pixels with QImage alone, so the expected image does not depend on the canvas under
// test.
QImage Pattern(int AWidth, int AHeight)
{
    QImage Image(AWidth, AHeight, QImage::Format_RGB32);
    for (int Y = 0; Y < AHeight; ++Y)
        for (int X = 0; X < AWidth; ++X)
            Image.setPixel(X, Y, PatternAt(X, Y));
    return Image;
}

// Goes through the bitmap's own canvas, so both sides must be set first: a bitmap with a side of
// zero has no image to write to. FromQColor turns Qt's colour into the canvas's blue-high order,
// which SetPixel turns back.
void FillWithPattern(TBitmap& ABitmap, int AWidth, int AHeight)
{
    ABitmap.SetWidth(AWidth);
    ABitmap.SetHeight(AHeight);
    for (int Y = 0; Y < AHeight; ++Y)
        for (int X = 0; X < AWidth; ++X)
            ABitmap.Canvas()->SetPixel(X, Y, rotaview::FromQColor(QColor(PatternAt(X, Y))));
}

// One string per row: '.' white, '#' black, 'o' red, '?' anything else.
std::vector<std::string> Picture(const QImage& AImage)
{
    std::vector<std::string> Rows;
    for (int Y = 0; Y < AImage.height(); ++Y) {
        std::string Row;
        for (int X = 0; X < AImage.width(); ++X) {
            const QRgb P = AImage.pixel(X, Y);
            // Compares whole values, alpha included, so a blended colour comes out as '?' and
            // fails against a picture that expects one of the three known colours.
            Row += P == White ? '.' : P == Black ? '#' : P == Red ? 'o' : '?';
        }
        Rows.push_back(Row);
    }
    return Rows;
}

// GoogleTest builds a new fixture for each test, so an origin, clip or palette left set by one
// test does not reach the next. Within a test, Reset gives a new image for each case.
class CanvasTest : public testing::Test {
protected:
    CanvasTest() { Reset(20, 18); }

    // Restores the target, the default pen and a solid red brush. It does not itself set the
    // viewport origin, the clip, the palette or OnChanged, so a loop that changes one of those
    // must put it back or set it again in each round.
    void Reset(int AWidth, int AHeight)
    {
        // The canvas can keep a painter open on its target between calls, so it is detached before
        // the image under it is replaced and attached again afterwards.
        Canvas.SetTarget(nullptr);
        Image = Blank(AWidth, AHeight);
        Canvas.SetTarget(&Image);
        Canvas.Pen = TPen{};
        Canvas.Brush = TBrush{clRed, bsSolid};
    }

    // Declared before the canvas that points at it: members are destroyed in reverse order, so the
    // image outlives the canvas.
    QImage Image;
    TCanvas Canvas;
};

// --- Lines ---------------------------------------------------------------

TEST_F(CanvasTest, LineToLeavesOutItsLastPixelInEveryDirection)
{
    struct TCase {
        int DX, DY;
    };
    // The eight compass directions, then four uneven slopes, two with X as the longer axis and two
    // with Y. The longest reach is 7 from the start at (8, 8), which stays within 1..15 of the 17
    // pixel image.
    const TCase Cases[] = {{5, 0}, {5, 5}, {0, 5}, {-5, 5}, {-5, 0}, {-5, -5}, {0, -5}, {5, -5},
                           {7, 3}, {-3, -7}, {2, -7}, {-7, 1}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "to (" << C.DX << ", " << C.DY << ")");
        Reset(17, 17);
        Canvas.MoveTo(8, 8);
        Canvas.LineTo(8 + C.DX, 8 + C.DY);
        EXPECT_EQ(Canvas.PenPos(), (TPoint{8 + C.DX, 8 + C.DY}));

        // One pixel per step along the longer axis, each within half a pixel
        // of the true line, the first one drawn and the last one left out.
        const bool XMajor = std::abs(C.DX) >= std::abs(C.DY);
        // For (7, 3) the longer axis is X with 7 steps, so 7 pixels are expected, at X offsets 0
        // to 6. At offset 3 the true line is at 9/7, about 1.29, so only Y offset 1 lies within
        // half a pixel.
        const int Steps = XMajor ? std::abs(C.DX) : std::abs(C.DY);
        std::vector<int> MajorSeen;
        for (int Y = 0; Y < 17; ++Y)
            for (int X = 0; X < 17; ++X) {
                if (Image.pixel(X, Y) != Black)
                    continue;
                const double Major = XMajor ? X - 8 : Y - 8;
                const double Minor = XMajor ? Y - 8 : X - 8;
                // Divides by the longer side, which is nonzero because no case has both DX and DY
                // at zero. Measuring along the longer axis makes one formula serve both steep and
                // shallow lines.
                const double Slope = XMajor ? double(C.DY) / C.DX : double(C.DX) / C.DY;
                EXPECT_LE(std::abs(Minor - Major * Slope), 0.5) << "at (" << X << ", " << Y << ")";
                MajorSeen.push_back(int(Major));
            }
        // Sorted, a position used twice would stand next to its copy. No repeats together with
        // exactly Steps entries means one pixel per position, with neither doubled steps nor
        // missing ones.
        std::sort(MajorSeen.begin(), MajorSeen.end());
        EXPECT_TRUE(std::adjacent_find(MajorSeen.begin(), MajorSeen.end()) == MajorSeen.end());
        EXPECT_EQ(int(MajorSeen.size()), Steps);
        EXPECT_EQ(Image.pixel(8, 8), Black);
        EXPECT_EQ(Image.pixel(8 + C.DX, 8 + C.DY), White);
    }
}

TEST_F(CanvasTest, LineToDrawsNothingForZeroLengthOrClearPen)
{
    Canvas.MoveTo(3, 3);
    Canvas.LineTo(3, 3);
    // A clear pen still moves the pen position, so a later LineTo would start from (10, 3)
    // although nothing was drawn. The zero length line before it is empty because its only pixel
    // is the last one, which is left out.
    Canvas.Pen.Style = psClear;
    Canvas.LineTo(10, 3);
    EXPECT_EQ(Canvas.PenPos(), (TPoint{10, 3}));
    EXPECT_EQ(Image, Blank(20, 18));
}

TEST_F(CanvasTest, LineFarOffTheImageDrawsOnlyItsVisiblePart)
{
    Reset(10, 10);
    // The ends are 4,000,000,000 apart, more than a 32-bit int can hold, so a plain int difference
    // in the line's arithmetic would overflow. The ten visible pixels must still be right.
    Canvas.MoveTo(-2000000000, 5);
    Canvas.LineTo(2000000000, 5);
    for (int X = 0; X < 10; ++X)
        EXPECT_EQ(Image.pixel(X, 5), Black) << X;
    EXPECT_EQ(Image.pixel(0, 4), White);
}

// --- Shapes --------------------------------------------------------------

TEST_F(CanvasTest, RectangleLeavesOutRightAndBottomEdges)
{
    struct TCase {
        TPenStyle Pen;
        TBrushStyle Brush;
        TRect Box;
        std::vector<std::string> Want;
    };
    // Box (1, 1, 6, 5) covers columns 1 to 5 and rows 1 to 4. The second case gives the corners in
    // reverse and must look the same, unlike FillRect, for which a reversed box is empty. With a
    // clear pen the brush takes the border pixels too.
    const TCase Cases[] = {
        {psSolid, bsSolid, rotaview::Rect(1, 1, 6, 5), {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####..", "........"}},
        {psSolid, bsSolid, rotaview::Rect(6, 5, 1, 1), {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####..", "........"}},
        {psSolid, bsClear, rotaview::Rect(1, 1, 6, 5), {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
        {psClear, bsSolid, rotaview::Rect(1, 1, 6, 5), {"........", ".ooooo..", ".ooooo..", ".ooooo..", ".ooooo..", "........"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "pen " << C.Pen << " brush " << C.Brush << " right " << C.Box.Right);
        Reset(8, 6);
        Canvas.Pen.Style = C.Pen;
        Canvas.Brush.Style = C.Brush;
        Canvas.Rectangle(C.Box.Left, C.Box.Top, C.Box.Right, C.Box.Bottom);
        EXPECT_EQ(Picture(Image), C.Want);
    }
}

// Whether the centre of pixel (X, Y) lies inside the ellipse inscribed in the
// box, in integers: doubled coordinates keep the half-pixel centres exact.
bool CentreInEllipse(const TRect& ABox, int X, int Y)
{
    // This is (DX / W)² + (DY / H)² <= 1 with the divisions multiplied out, in 64 bits because the
    // terms are fourth powers of lengths. In box (1, 1, 6, 6), pixel (2, 1) has DX = -2 and DY =
    // -4: 100 + 400 = 500 <= 625, inside. Pixel (1, 1) has -4 and -4: 800 > 625, outside.
    const int64_t W = ABox.Right - ABox.Left, H = ABox.Bottom - ABox.Top;
    const int64_t DX = 2 * int64_t(X) + 1 - (ABox.Left + ABox.Right);
    const int64_t DY = 2 * int64_t(Y) + 1 - (ABox.Top + ABox.Bottom);
    return DX * DX * H * H + DY * DY * W * W <= W * W * H * H;
}

// Pictures with a solid pen and brush; the clear pen and clear brush cases
// are derived from them, since the brush takes all the pen's pixels when the
// pen is clear and leaves them white when the brush is.
TEST_F(CanvasTest, SmallEllipsesLeaveOutTheCornersOfTheirBox)
{
    struct TCase {
        TRect Box;
        std::vector<std::string> Want;
    };
    // Boxes of one and two pixels a side have no room for an inside and are all outline. The
    // fourth box is the third with its corners reversed, and the last is wider than high.
    const TCase Cases[] = {
        {rotaview::Rect(1, 1, 2, 2), {".......", ".#.....", ".......", ".......", ".......", ".......", "......."}},
        {rotaview::Rect(1, 1, 3, 3), {".......", ".##....", ".##....", ".......", ".......", ".......", "......."}},
        {rotaview::Rect(1, 1, 5, 5), {".......", "..##...", ".#oo#..", ".#oo#..", "..##...", ".......", "......."}},
        {rotaview::Rect(5, 5, 1, 1), {".......", "..##...", ".#oo#..", ".#oo#..", "..##...", ".......", "......."}},
        {rotaview::Rect(1, 1, 6, 6), {".......", "..###..", ".#ooo#.", ".#ooo#.", ".#ooo#.", "..###..", "......."}},
        {rotaview::Rect(0, 2, 6, 5), {".......", ".......", ".####..", "#oooo#.", ".####..", ".......", "......."}},
    };
    struct TStyles {
        TPenStyle Pen;
        TBrushStyle Brush;
    };
    for (const TCase& C : Cases)
        for (const TStyles Styles : {TStyles{psSolid, bsSolid}, TStyles{psSolid, bsClear}, TStyles{psClear, bsSolid}}) {
            SCOPED_TRACE(testing::Message() << "box " << C.Box.Left << "," << C.Box.Top << "," << C.Box.Right << ","
                                            << C.Box.Bottom << " pen " << Styles.Pen << " brush " << Styles.Brush);
            std::vector<std::string> Want = C.Want;
            // Row ".#oo#.." becomes ".oooo.." under a clear pen and ".#..#.." under a clear brush.
            // The two replacements exclude each other through the else, and no combination has
            // both pen and brush clear.
            for (std::string& Row : Want)
                for (char& P : Row)
                    if (Styles.Pen == psClear && P == '#')
                        P = 'o';
                    else if (Styles.Brush == bsClear && P == 'o')
                        P = '.';
            Reset(7, 7);
            Canvas.Pen.Style = Styles.Pen;
            Canvas.Brush.Style = Styles.Brush;
            Canvas.Ellipse(C.Box.Left, C.Box.Top, C.Box.Right, C.Box.Bottom);
            EXPECT_EQ(Picture(Image), Want);
        }
}

TEST_F(CanvasTest, LargerEllipseHasAThinConnectedOutlineAroundAFilledInside)
{
    // The sides are 31 x 31, 30 x 26, 33 x 16 and 12 x 33, which gives the four mixes of odd and
    // even. An odd side puts the ellipse's centre on a pixel's middle, an even one between two
    // pixels, and rounding mistakes tend to show in only one of them.
    const TRect Boxes[] = {rotaview::Rect(1, 1, 32, 32), rotaview::Rect(2, 3, 32, 29), rotaview::Rect(1, 4, 34, 20), rotaview::Rect(8, 1, 20, 34)};
    for (const TRect& Box : Boxes) {
        SCOPED_TRACE(testing::Message() << "box " << Box.Left << "," << Box.Top << "," << Box.Right << "," << Box.Bottom);
        Reset(36, 36);
        Canvas.Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom);

        const auto Inside = [&](int X, int Y) { return CentreInEllipse(Box, X, Y); };
        std::vector<TPoint> Outline;
        for (int Y = 0; Y < 36; ++Y)
            for (int X = 0; X < 36; ++X) {
                const QRgb P = Image.pixel(X, Y);
                if (!Inside(X, Y)) {
                    ASSERT_EQ(P, White) << "outside at (" << X << ", " << Y << ")";
                    continue;
                }
                // The rim is worked out from the formula, not from the image: an inside pixel with
                // an outside neighbour above, below, left or right. A pixel that touches the
                // outside only at a corner must be filled, which keeps the outline one pixel thin
                // on its diagonals.
                const bool Rim = !Inside(X - 1, Y) || !Inside(X + 1, Y) || !Inside(X, Y - 1) || !Inside(X, Y + 1);
                ASSERT_EQ(P, Rim ? Black : Red) << "at (" << X << ", " << Y << ")";
                if (Rim)
                    Outline.push_back({X, Y});
            }

        // The box's left and top edges are reached, its right and bottom
        // edges left out.
        const auto Drawn = [&](int X, int Y) { return Image.pixel(X, Y) != White; };
        // One pass along both axes collects whether each of the four extreme lines of the box has
        // a drawn pixel. Right - 1 and Bottom - 1 are the last lines that belong to the box, while
        // the lines at Right and Bottom must stay white.
        bool Left = false, Right = false, Top = false, Bottom = false;
        for (int I = 0; I < 36; ++I) {
            Left |= Drawn(Box.Left, I);
            Right |= Drawn(Box.Right - 1, I);
            Top |= Drawn(I, Box.Top);
            Bottom |= Drawn(I, Box.Bottom - 1);
            ASSERT_FALSE(Drawn(Box.Right, I) || Drawn(I, Box.Bottom));
        }
        EXPECT_TRUE(Left && Right && Top && Bottom);

        // One closed line: every outline pixel reached from the first through
        // 8-neighbours, and no row or column crosses it more than twice.
        std::vector<TPoint> Reached{Outline.front()};
        std::vector<bool> Seen(36 * 36, false);
        Seen[Outline.front().Y * 36 + Outline.front().X] = true;
        // A flood fill whose list is also its queue: it grows while it is walked, so it is read by
        // index, as push_back may move the elements and would invalidate an iterator. Pixels are
        // marked when queued, so none is counted twice.
        for (size_t I = 0; I < Reached.size(); ++I)
            for (int DY = -1; DY <= 1; ++DY)
                for (int DX = -1; DX <= 1; ++DX) {
                    const TPoint N{Reached[I].X + DX, Reached[I].Y + DY};
                    // The bounds come first in this chain, since the lookups in Seen and in the
                    // image are only valid for coordinates from 0 to 35.
                    if (N.X < 0 || N.Y < 0 || N.X >= 36 || N.Y >= 36 || Seen[N.Y * 36 + N.X] || Image.pixel(N.X, N.Y) != Black)
                        continue;
                    Seen[N.Y * 36 + N.X] = true;
                    Reached.push_back(N);
                }
        EXPECT_EQ(Reached.size(), Outline.size());
        // Counts runs by their left ends, a black pixel with no black one before it. The top and
        // bottom rows are left out because there the outline is a single run; a row between
        // crosses the left side and the right side once each.
        for (int I = Box.Top + 1; I < Box.Bottom - 1; ++I) {
            int Runs = 0;
            for (int X = 0; X < 36; ++X)
                Runs += Image.pixel(X, I) == Black && (X == 0 || Image.pixel(X - 1, I) != Black);
            EXPECT_EQ(Runs, 2) << "row " << I;
        }
    }
}

// Only the rows on the image are drawn, but the outline is that of the whole
// ellipse: it neither follows the image's edge nor is lost when the ellipse
// reaches far beyond it.
TEST_F(CanvasTest, EllipseCutByTheImageEdgeIsThePartOfTheWholeEllipse)
{
    const TRect Boxes[] = {rotaview::Rect(-6, 2, 12, 14), rotaview::Rect(6, -9, 18, 9), rotaview::Rect(10, 4, 30, 30), rotaview::Rect(-3, -4, 23, 22)};
    for (const TRect& Box : Boxes) {
        SCOPED_TRACE(testing::Message() << "box " << Box.Left << "," << Box.Top << "," << Box.Right << "," << Box.Bottom);
        // A 20 pixel margin on all sides of the 20 x 18 image, hence 60 x 58, with the origin
        // moved to (20, 20). The boxes reach from -9 to 30 at most, so here the ellipse is drawn
        // uncut, and the middle part is what the small image must show.
        QImage Whole = Blank(60, 58);
        TCanvas WholeCanvas;
        WholeCanvas.SetTarget(&Whole);
        WholeCanvas.Brush.Color = clRed;
        WholeCanvas.SetViewportOrg(20, 20);
        WholeCanvas.Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom);

        Reset(20, 18);
        Canvas.Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom);
        EXPECT_EQ(Image, Whole.copy(20, 20, 20, 18));
    }

    Reset(10, 10);
    // The box is 4,000,000,000 wide, beyond a 32-bit int, and its outline lies far outside the
    // image. The result is solid red: no black line may appear along the image's edges.
    Canvas.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(Picture(Image), std::vector<std::string>(10, "oooooooooo"));
}

// The owner-drawn pointer is clipped to its own box: the clip and the ellipse
// are made of the same pixels, so none is lost.
TEST_F(CanvasTest, EllipseUnderAClipOfItsOwnBoxKeepsEveryPixel)
{
    for (const TRect& Box : {rotaview::Rect(2, 2, 6, 6), rotaview::Rect(3, 1, 8, 6), rotaview::Rect(1, 2, 18, 13)}) {
        SCOPED_TRACE(testing::Message() << "box " << Box.Left << "," << Box.Top << "," << Box.Right << "," << Box.Bottom);
        Reset(20, 18);
        Canvas.Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom);
        const QImage Unclipped = Image.copy();
        Reset(20, 18);
        Canvas.SetEllipticClip(Box);
        Canvas.Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom);
        // Reset does not lift a clip itself, and the next round begins with a drawing that has to
        // be unclipped.
        Canvas.ClearClip();
        EXPECT_EQ(Image, Unclipped);
    }
}

// Rays through the middle of each side of a 20 x 20 box, nearly level or
// upright, and a probe well inside each quadrant.
constexpr TPoint RayRight{30, 9}, RayUp{10, -11}, RayLeft{-11, 10}, RayDown{9, 30};

TEST_F(CanvasTest, PieRunsCounterClockwiseFromStartRayToEndRay)
{
    struct TCase {
        const char* Name;
        TPoint Start, End;
        bool TopRight, TopLeft, BottomLeft, BottomRight;
    };
    // The last case only holds if the centre is (9.5, 9.5), the middle counted in pixel indices.
    // From there the points lie at (20.5, -0.5) and (61.5, -1.5), three times as far on the same
    // ray. Start and end on one ray mean the whole ellipse, not an empty wedge.
    const TCase Cases[] = {
        {"right to up", RayRight, RayUp, true, false, false, false},
        {"up to left", RayUp, RayLeft, false, true, false, false},
        {"left to down", RayLeft, RayDown, false, false, true, false},
        {"down to right", RayDown, RayRight, false, false, false, true},
        {"up to right", RayUp, RayRight, false, true, true, true},
        {"right to left", RayRight, RayLeft, true, true, false, false},
        {"one ray", RayRight, RayRight, true, true, true, true},
        {"one ray through two points", RayRight, {71, 8}, true, true, true, true},
    };
    for (const TPenStyle PenStyle : {psClear, psSolid})
        for (const TCase& C : Cases) {
            SCOPED_TRACE(testing::Message() << C.Name << ", pen " << PenStyle);
            Reset(20, 20);
            Canvas.Pen.Style = PenStyle;
            Canvas.Pie(0, 0, 20, 20, C.Start.X, C.Start.Y, C.End.X, C.End.Y);
            // Each probe is compared as a yes or no, so a wedge that covers too much fails as
            // surely as one that covers too little. The probes lie away from the rim and the
            // near-axis rays, so the solid pen's black lines do not touch them.
            EXPECT_EQ(Image.pixel(14, 5) == Red, C.TopRight);
            EXPECT_EQ(Image.pixel(5, 5) == Red, C.TopLeft);
            EXPECT_EQ(Image.pixel(5, 14) == Red, C.BottomLeft);
            EXPECT_EQ(Image.pixel(14, 14) == Red, C.BottomRight);
            EXPECT_EQ(Image.pixel(0, 0), White);
            EXPECT_EQ(Image.pixel(19, 19), White);
        }
}

// On a box twice as wide as high, the ray through the top-right corner runs
// at about 26 degrees; the arc must end on that ray, not at 26 degrees of the
// ellipse's parameter (about 14 degrees as seen).
TEST_F(CanvasTest, PieRaysOnAWideBoxGoThroughTheirPoints)
{
    for (const TPenStyle PenStyle : {psClear, psSolid}) {
        SCOPED_TRACE(testing::Message() << "pen " << PenStyle);
        Reset(40, 20);
        Canvas.Pen.Style = PenStyle;
        Canvas.Pie(0, 0, 40, 20, 100, 9, 39, 0);
        // From the centre (19.5, 9.5) the end ray through (39, 0) rises at 26 degrees. This pixel
        // is at offset (11.5, -4.5), about 21 degrees, so it is inside. Were the angle taken as
        // the ellipse's parameter, the wedge would stop near 14 degrees and leave it white.
        EXPECT_EQ(Image.pixel(31, 5), Red); // at 21 degrees
        EXPECT_EQ(Image.pixel(26, 3), White); // at 45 degrees
        EXPECT_EQ(Image.pixel(31, 14), White); // below the start ray
    }
}

double DistanceToSegment(double PX, double PY, double AX, double AY, double BX, double BY)
{
    const double DX = BX - AX, DY = BY - AY;
    // The foot of the perpendicular as a fraction of the segment, held to 0..1 so that points past
    // an end are measured to that end. A and B must differ, because the squared length is the
    // divisor.
    const double T = std::clamp(((PX - AX) * DX + (PY - AY) * DY) / (DX * DX + DY * DY), 0.0, 1.0);
    return std::hypot(PX - (AX + T * DX), PY - (AY + T * DY));
}

// The dial shades its face with wedges two pixels wide at the box edge, with
// edge points that may lie one pixel outside the box.
TEST_F(CanvasTest, ThinPieIsASliverTowardsItsEdgePoint)
{
    constexpr int W = 40;
    // 19.5 for the 40 pixel box, in the pixel index coordinates that the distances below use as
    // well.
    constexpr double Centre = (W - 1) / 2.0;
    for (const int I : {0, 3, 10, 19, 20, 29, 37, W}) {
        SCOPED_TRACE(testing::Message() << "i = " << I);
        Reset(W, W);
        Canvas.Pen.Style = psClear;
        Canvas.Brush.Color = clBlack;
        // The start point is right of the end point on the top edge, so counter-clockwise is the
        // short way between them; swapped, the pie would be nearly the whole disc. For I = 0 the
        // end is at -1 and for I = 40 the start is at 41, both outside the box.
        Canvas.Pie(0, 0, W, W, I + 1, 0, I - 1, 0);
        int Filled = 0;
        double Reach = 0;
        for (int Y = 0; Y < W; ++Y)
            for (int X = 0; X < W; ++X) {
                if (Image.pixel(X, Y) != Black)
                    continue;
                ++Filled;
                EXPECT_LE(DistanceToSegment(X, Y, Centre, Centre, I, 0), 1.5) << "at (" << X << ", " << Y << ")";
                // The farthest filled pixel from the centre. It must come to at least 17.5 of the
                // 19.5 to the nearest edge, so a wedge that is thin enough but breaks off halfway
                // still fails.
                Reach = std::max(Reach, std::hypot(X - Centre, Y - Centre));
            }
        EXPECT_GT(Filled, 0);
        EXPECT_GE(Reach, Centre - 2) << "the sliver stops short of the rim";
    }
}

TEST_F(CanvasTest, PolygonIsFilledAndIncludesItsOutline)
{
    const TPoint Square[] = {{1, 1}, {6, 1}, {6, 5}, {1, 5}};
    struct TCase {
        TPenStyle Pen;
        std::vector<std::string> Want;
    };
    // The outline runs through the points themselves and so reaches column 6 and row 5. The fill
    // alone stops one short, at column 5 and row 4, as the clear pen shows.
    const TCase Cases[] = {
        {psSolid, {"........", ".######.", ".#oooo#.", ".#oooo#.", ".#oooo#.", ".######.", "........"}},
        {psClear, {"........", ".ooooo..", ".ooooo..", ".ooooo..", ".ooooo..", "........", "........"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "pen " << C.Pen);
        Reset(8, 7);
        Canvas.Pen.Style = C.Pen;
        Canvas.Polygon(Square, 4);
        EXPECT_EQ(Picture(Image), C.Want);
    }

    Reset(12, 12);
    // The long side runs where X + Y is 11. Pixel (3, 3) with sum 6 lies well inside, and (8, 8)
    // with sum 16 lies beyond it although it is within the triangle's bounding box, so a fill of
    // the box would be caught.
    const TPoint Triangle[] = {{1, 1}, {10, 1}, {1, 10}};
    Canvas.Polygon(Triangle, 3);
    EXPECT_EQ(Image.pixel(1, 1), Black);
    EXPECT_EQ(Image.pixel(3, 3), Red);
    EXPECT_EQ(Image.pixel(8, 8), White);
}

TEST_F(CanvasTest, PolygonOutlinesEveryEdgeAndCornerAroundItsFill)
{
    // The slanted edge runs from (7, 1) to (1, 7); every edge leaves out its
    // last pixel, which the next edge starts with, so all three corners are
    // in. The fill alone leaves out the right and bottom edges.
    const TPoint Triangle[] = {{1, 1}, {7, 1}, {1, 7}};
    struct TCase {
        const char* Name;
        TPenStyle Pen;
        TBrushStyle Brush;
        std::vector<std::string> Want;
    };
    // On the slanted side X + Y is 8. In row 2 the outline is therefore at columns 1 and 6 with
    // the fill at 2 to 5. Without the pen, column 6 of that row stays white, because the fill
    // leaves out the edge on its right.
    const TCase Cases[] = {
        {"filled and outlined", psSolid, bsSolid,
         {".........", ".#######.", ".#oooo#..", ".#ooo#...", ".#oo#....", ".#o#.....", ".##......", ".#.......",
          "........."}},
        {"outline only", psSolid, bsClear,
         {".........", ".#######.", ".#....#..", ".#...#...", ".#..#....", ".#.#.....", ".##......", ".#.......",
          "........."}},
        {"fill only", psClear, bsSolid,
         {".........", ".oooooo..", ".ooooo...", ".oooo....", ".ooo.....", ".oo......", ".o.......", ".........",
          "........."}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reset(9, 9);
        Canvas.Pen.Style = C.Pen;
        Canvas.Brush.Style = C.Brush;
        Canvas.Polygon(Triangle, 3);
        EXPECT_EQ(Picture(Image), C.Want);
    }

    // The same shape moved by the viewport origin, and a polygon of one point.
    Reset(9, 9);
    Canvas.SetViewportOrg(1, 1);
    const TPoint Small[] = {{0, 0}, {3, 0}, {0, 3}};
    Canvas.Polygon(Small, 3);
    // A polygon of one point is a single pen pixel. With the origin at (1, 1) it lands on (7, 7),
    // just as the triangle's corner (0, 0) lands on (1, 1).
    const TPoint Dot[] = {{6, 6}};
    Canvas.Polygon(Dot, 1);
    const std::vector<std::string> Want = {".........", ".####....", ".#o#.....", ".##......", ".#.......",
                                           ".........", ".........", ".......#.", "........."};
    EXPECT_EQ(Picture(Image), Want);
}

TEST_F(CanvasTest, FillRectUsesOnlyTheBrush)
{
    struct TCase {
        TBrushStyle Brush;
        TRect R;
        std::vector<std::string> Want;
    };
    // A reversed rectangle is empty here, where Rectangle would swap the corners. The last case
    // runs over the image on three sides: of columns -3 to 1 only 0 and 1 remain, over the full
    // height.
    const TCase Cases[] = {
        {bsSolid, rotaview::Rect(2, 1, 5, 3), {".......", "..ooo..", "..ooo..", "......."}},
        {bsSolid, rotaview::Rect(5, 3, 2, 1), {".......", ".......", ".......", "......."}},
        {bsClear, rotaview::Rect(2, 1, 5, 3), {".......", ".......", ".......", "......."}},
        {bsSolid, rotaview::Rect(-3, -3, 2, 9), {"oo.....", "oo.....", "oo.....", "oo....."}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "brush " << C.Brush << " left " << C.R.Left);
        Reset(7, 4);
        Canvas.Brush.Style = C.Brush;
        Canvas.FillRect(C.R);
        EXPECT_EQ(Picture(Image), C.Want);
    }
}

TEST_F(CanvasTest, FocusRectInvertsAlternatePixelsAndTwiceRestores)
{
    struct TCase {
        TRect R;
        std::vector<std::string> Want;
    };
    // A pixel on the outline is a dot when X + Y has the same parity as at the rectangle's top
    // left corner. For (2, 1, 5, 3) that sum is 3, so (2, 1), (4, 1) and (3, 2) are inverted,
    // while (3, 1) and (2, 2) are not. The pattern thus runs on round the corners.
    const TCase Cases[] = {
        {rotaview::Rect(1, 1, 8, 5), {".........", ".#.#.#.#.", ".........", ".#.....#.", "..#.#.#..", "........."}},
        {rotaview::Rect(1, 1, 7, 2), {".........", ".#.#.#...", ".........", ".........", ".........", "........."}},
        {rotaview::Rect(2, 0, 3, 6), {"..#......", ".........", "..#......", ".........", "..#......", "........."}},
        {rotaview::Rect(2, 1, 5, 3), {".........", "..#.#....", "...#.....", ".........", ".........", "........."}},
        {rotaview::Rect(-1, -1, 4, 3), {".........", "...#.....", "#.#......", ".........", ".........", "........."}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "rect " << C.R.Left << "," << C.R.Top << "," << C.R.Right << "," << C.R.Bottom);
        Reset(9, 6);
        Canvas.DrawFocusRect(C.R);
        EXPECT_EQ(Picture(Image), C.Want);

        const QImage Original = Pattern(9, 6);
        // QImage copies share their pixels until one is written to, so the first write has to give
        // Image pixels of its own; otherwise Original would change along with it. The canvas
        // points at the Image object, which stays the same through the assignment.
        Image = Original;
        Canvas.DrawFocusRect(C.R);
        EXPECT_NE(Image, Original);
        Canvas.DrawFocusRect(C.R);
        EXPECT_EQ(Image, Original);
    }
}

// With a dot size of k the outline is that of a 1x rectangle enlarged k
// times, k x k per pixel; rectangles too small for the bands still have
// every pixel visited once.
TEST_F(CanvasTest, FocusRectWithADotSizeIsTheOutlineEnlarged)
{
    for (const int Dot : {2, 3}) {
        for (const TRect& Small : {rotaview::Rect(1, 1, 9, 6), rotaview::Rect(0, 1, 3, 2), rotaview::Rect(2, 0, 3, 5)}) {
            SCOPED_TRACE(testing::Message() << "dot " << Dot << ", rect " << Small.Left << "," << Small.Top << ","
                                            << Small.Right << "," << Small.Bottom);
            Reset(10, 7);
            Canvas.DrawFocusRect(Small);
            // QImage::scaled without a smoothing mode takes the nearest pixel, so by whole factors
            // it turns each pixel into an exact Dot x Dot block and adds no mixed colours.
            const QImage Enlarged = Image.scaled(10 * Dot, 7 * Dot);
            Reset(10 * Dot, 7 * Dot);
            Canvas.DrawFocusRect(rotaview::Rect(Small.Left * Dot, Small.Top * Dot, Small.Right * Dot, Small.Bottom * Dot), Dot);
            EXPECT_EQ(Picture(Image), Picture(Enlarged));
        }
        const QImage Original = Pattern(12, 9);
        // The sides are 10 x 7, 3 x 2 and 12 x 1, most of them no multiple of the dot size, and
        // the last lower than a single dot. For these there is no enlarged picture to compare
        // with, so only the change and its undoing are checked.
        for (const TRect& R : {rotaview::Rect(1, 1, 11, 8), rotaview::Rect(1, 1, 4, 3), rotaview::Rect(0, 2, 12, 3)}) {
            Image = Original;
            Canvas.DrawFocusRect(R, Dot);
            EXPECT_NE(Image, Original);
            Canvas.DrawFocusRect(R, Dot);
            EXPECT_EQ(Image, Original);
        }
    }
}

// --- Copies and pixels ---------------------------------------------------

class CanvasCopyTest : public CanvasTest {
protected:
    // The target is 12 x 10 and the source 10 x 8, so a full copy leaves a white margin in which a
    // stray pixel would show.
    CanvasCopyTest()
    {
        Reset(12, 10);
        FillWithPattern(Source, 10, 8);
    }

    // Each pixel of the target is the source pixel under the copy, or white
    // where the copy did not reach.
    void ExpectCopied(const TRect& ADest, int ASourceLeft, int ASourceTop)
    {
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X) {
                // Walks back from the target to the source. With a destination at (0, 0) and a
                // source corner at (8, 6), target pixel (1, 0) reads source (9, 6), but (2, 0)
                // would read column 10, which the source does not have, so white is expected
                // there.
                const int SX = X - ADest.Left + ASourceLeft, SY = Y - ADest.Top + ASourceTop;
                const bool Covered = PtInRect(ADest, {X, Y}) && SX >= 0 && SY >= 0 && SX < 10 && SY < 8;
                ASSERT_EQ(Image.pixel(X, Y), Covered ? PatternAt(SX, SY) : White) << "at (" << X << ", " << Y << ")";
            }
    }

    TBitmap Source;
};

TEST_F(CanvasCopyTest, CopyRectCopiesExactPixelsClippedToBothImages)
{
    struct TCase {
        TRect Dest, From;
    };
    // A copy that fits both images, one that starts above and left of the target, one that reads
    // past the source's right and bottom edges, and one that runs off the target's right and
    // bottom edges.
    const TCase Cases[] = {
        {rotaview::Rect(5, 6, 9, 9), rotaview::Rect(1, 2, 5, 5)},
        {rotaview::Rect(-2, -1, 3, 2), rotaview::Rect(0, 0, 5, 3)},
        {rotaview::Rect(0, 0, 4, 4), rotaview::Rect(8, 6, 12, 10)},
        {rotaview::Rect(9, 8, 19, 16), rotaview::Rect(0, 0, 10, 8)},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "to " << C.Dest.Left << "," << C.Dest.Top << " from " << C.From.Left << ","
                                        << C.From.Top);
        Reset(12, 10);
        Canvas.CopyRect(C.Dest, *Source.Canvas(), C.From);
        ExpectCopied(C.Dest, C.From.Left, C.From.Top);
    }
}

TEST_F(CanvasCopyTest, CopyRectReadsTheSourceThroughItsOwnOrigin)
{
    // The two origins act separately. Logical (0, 0) is pixel (1, 2) in the source and pixel (3,
    // 1) in the target, so using one canvas's origin for both would copy from or to the wrong
    // place.
    Source.Canvas()->SetViewportOrg(1, 2);
    Canvas.SetViewportOrg(3, 1);
    Canvas.CopyRect(rotaview::Rect(0, 0, 4, 3), *Source.Canvas(), rotaview::Rect(0, 0, 4, 3));
    ExpectCopied(rotaview::Rect(3, 1, 7, 4), 1, 2);
}

TEST_F(CanvasCopyTest, DrawCopiesTheWholeBitmap)
{
    for (const TPoint At : {TPoint{0, 0}, TPoint{3, 2}, TPoint{-4, -3}, TPoint{7, 5}}) {
        SCOPED_TRACE(testing::Message() << "at " << At.X << "," << At.Y);
        Reset(12, 10);
        Canvas.Draw(At.X, At.Y, Source);
        ExpectCopied(rotaview::Rect(At.X, At.Y, At.X + 10, At.Y + 8), 0, 0);
    }
}

TEST_F(CanvasCopyTest, CopyRectWithinOneImageCopiesTheOriginalPixels)
{
    // Source and destination overlap, shifted by one pixel down and right. Copied pixel by pixel
    // from the top left, each step would read what the step before had just written and smear
    // pixel (0, 0) along the diagonal; the result must be as if the source had been read whole
    // first.
    Image = Pattern(12, 10);
    Canvas.CopyRect(rotaview::Rect(1, 1, 12, 10), Canvas, rotaview::Rect(0, 0, 11, 9));
    for (int Y = 0; Y < 10; ++Y)
        for (int X = 0; X < 12; ++X)
            ASSERT_EQ(Image.pixel(X, Y), X == 0 || Y == 0 ? PatternAt(X, Y) : PatternAt(X - 1, Y - 1));
}

TEST_F(CanvasCopyTest, CopyRectStretchesToADifferentSize)
{
    // Two by three source pixels become four by six, so each fills a 2 x 2 block: target (3, 5)
    // shows source (4, 3). Colours must be repeated exactly, since a smoothed stretch would give
    // values not found in the pattern.
    Canvas.CopyRect(rotaview::Rect(0, 0, 4, 6), *Source.Canvas(), rotaview::Rect(3, 1, 5, 4));
    for (int Y = 0; Y < 6; ++Y)
        for (int X = 0; X < 4; ++X)
            ASSERT_EQ(Image.pixel(X, Y), PatternAt(3 + X / 2, 1 + Y / 2)) << X << "," << Y;
    EXPECT_EQ(Image.pixel(4, 0), White);
    EXPECT_EQ(Image.pixel(0, 6), White);
}

TEST(CanvasFormats, ThirtyTwoBitImagesAreDrawnAndCopiedOthersLeftAlone)
{
    QImage Premultiplied(6, 4, QImage::Format_ARGB32_Premultiplied);
    Premultiplied.fill(Qt::white);
    TCanvas Source;
    Source.SetTarget(&Premultiplied);
    Source.SetPixel(1, 1, 0x00123456);
    Source.Pen.Style = psClear;
    Source.Brush.Color = clBlue;
    Source.Ellipse(2, 0, 6, 4);
    EXPECT_EQ(Premultiplied.pixel(1, 1), qRgb(0x56, 0x34, 0x12));
    EXPECT_EQ(Premultiplied.pixel(4, 2), Blue);

    QImage Rgb = Blank(6, 4);
    TCanvas Dest;
    Dest.SetTarget(&Rgb);
    Dest.CopyRect(rotaview::Rect(0, 0, 6, 4), Source, rotaview::Rect(0, 0, 6, 4));
    // The expected side is converted because images of different formats do not compare equal. Its
    // pixels are all opaque, so the conversion alters no colour.
    EXPECT_EQ(Rgb, Premultiplied.convertToFormat(QImage::Format_RGB32));

    // A 16-bit image is not a target the canvas works on: drawing leaves it as it was, and Pixel
    // answers clNone, just as it does with no target at all.
    QImage Other(6, 4, QImage::Format_RGB16);
    Other.fill(Qt::white);
    const QImage Untouched = Other.copy();
    TCanvas OtherCanvas;
    OtherCanvas.SetTarget(&Other);
    OtherCanvas.FillRect(rotaview::Rect(0, 0, 6, 4));
    OtherCanvas.CopyRect(rotaview::Rect(0, 0, 6, 4), Source, rotaview::Rect(0, 0, 6, 4));
    EXPECT_EQ(Other, Untouched);
    EXPECT_EQ(OtherCanvas.Pixel(0, 0), clNone);
}

TEST_F(CanvasTest, PixelReadsAndWritesBGRColours)
{
    Canvas.SetPixel(2, 3, clRed);
    Canvas.SetPixel(4, 3, 0x00123456);
    EXPECT_EQ(Image.pixel(2, 3), Red);
    EXPECT_EQ(Image.pixel(4, 3), qRgb(0x56, 0x34, 0x12));
    EXPECT_EQ(Canvas.Pixel(4, 3), TColor(0x00123456));
    EXPECT_EQ(Canvas.Pixel(0, 0), clWhite);

    // One point just beyond each of the four sides. Reading there gives clNone and writing is
    // ignored; the comparison with a blank image below would reveal a write that had wrapped round
    // to another row.
    for (const TPoint P : {TPoint{-1, 0}, TPoint{0, -1}, TPoint{20, 0}, TPoint{0, 18}}) {
        EXPECT_EQ(Canvas.Pixel(P.X, P.Y), clNone);
        Canvas.SetPixel(P.X, P.Y, clBlack);
    }
    Canvas.SetPixel(2, 3, clWhite);
    Canvas.SetPixel(4, 3, clWhite);
    EXPECT_EQ(Image, Blank(20, 18));
}

TEST_F(CanvasTest, SystemColoursComeFromThePalette)
{
    // Only the Active group is given these colours, and the values occur nowhere else in the test,
    // so a canvas that took another group or the application's palette would give a different
    // result.
    QPalette Palette;
    Palette.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
    Palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(40, 50, 60));
    const QRgb Face = qRgb(10, 20, 30), Text = qRgb(40, 50, 60);

    struct TCase {
        const char* Name;
        void (*Draw)(TCanvas&);
        TPoint Probe;
        QRgb Want;
    };
    // The entries draw through different calls, for pen, brush and single pixel, so that each way
    // of turning a system colour into a pixel is checked. The function pointers allow only lambdas
    // that capture nothing.
    const TCase Cases[] = {
        {"FillRect", [](TCanvas& C) { C.FillRect(rotaview::Rect(0, 0, 5, 5)); }, {2, 2}, Face},
        {"Pie", [](TCanvas& C) { C.Pen.Style = psClear; C.Pie(0, 0, 10, 10, 9, 0, 9, 0); }, {5, 5}, Face},
        {"Ellipse outline", [](TCanvas& C) { C.Ellipse(0, 0, 11, 11); }, {0, 5}, Text},
        {"Ellipse inside", [](TCanvas& C) { C.Ellipse(0, 0, 11, 11); }, {5, 5}, Face},
        {"LineTo", [](TCanvas& C) { C.MoveTo(0, 1); C.LineTo(5, 1); }, {3, 1}, Text},
        {"SetPixel", [](TCanvas& C) { C.SetPixel(7, 7, clBtnText); }, {7, 7}, Text},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reset(20, 18);
        Canvas.SetPalette(&Palette);
        Canvas.Pen.Color = clBtnText;
        Canvas.Brush.Color = clBtnFace;
        C.Draw(Canvas);
        EXPECT_EQ(Image.pixel(C.Probe.X, C.Probe.Y), C.Want);
    }

    // Without a palette of its own the canvas falls back to the application's, again the Active
    // group.
    Canvas.SetPalette(nullptr);
    Canvas.FillRect(rotaview::Rect(0, 0, 1, 1));
    EXPECT_EQ(Image.pixel(0, 0), QApplication::palette().color(QPalette::Active, QPalette::Button).rgb());
}

// --- Every operation against origin, clip and change reports --------------

// Each drawing covers ground inside and outside the clip box (4, 3, 16, 15)
// of a 20 x 18 image. DX and DY move it in logical coordinates.
struct TDrawing {
    // Also becomes part of the GoogleTest test name, so it must be unique within its list and hold
    // only letters, digits and underscores.
    const char* Name;
    void (*Draw)(TCanvas& C, int DX, int DY);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in TDrawing's namespace.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const TDrawing& ADrawing, std::ostream* AStream)
{
    *AStream << ADrawing.Name;
}

// Twelve by twelve with its centre at (10, 9), so the clip is a circle of radius 6, the figures
// the distance check in the clip test divides by.
const TRect ClipBox = rotaview::Rect(4, 3, 16, 15);

TBitmap& PatternBitmap()
{
    // Filled on first use and then shared by the tests, so a test that drew on it would disturb
    // those that follow. The width of 0 marks it as not yet filled.
    static TBitmap Bitmap;
    if (Bitmap.Width() == 0)
        FillWithPattern(Bitmap, 20, 18);
    return Bitmap;
}

// A transparent bitmap with a blue ellipse outlined in black and a red bar
// across it; its corners show what lies under it.
TBitmap& LayerBitmap()
{
    // Transparency is turned on before the size is set, so the pixels start out clear and not
    // white. The ellipse is outlined with the canvas's default pen, and the bar takes up rows 8
    // and 9 across the full width. Shared like the pattern, and to be read only.
    static TBitmap Bitmap;
    if (Bitmap.Width() == 0) {
        Bitmap.SetTransparent(true);
        Bitmap.SetWidth(20);
        Bitmap.SetHeight(18);
        TCanvas& C = *Bitmap.Canvas();
        C.Brush.Color = clBlue;
        C.Ellipse(1, 1, 19, 17);
        C.Brush.Color = clRed;
        C.FillRect(rotaview::Rect(0, 8, 20, 10));
    }
    return Bitmap;
}

// A layer of the size of the test images: a soft-edged disc in half-clear
// green over a solid blue bar, clear elsewhere.
const TLayer& SoftLayer()
{
    // Gives the layer the three kinds of pixel there are: clear ones, solid ones in the bar, and
    // mixed ones in the disc, whose smoothed edge adds many different alphas. The off-pixel
    // rectangle makes sure the edge does not fall on whole pixels.
    static const TLayer Layer = [] {
        QImage Image(20, 18, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
        QPainter P(&Image);
        P.fillRect(QRect(0, 7, 20, 3), Qt::blue);
        P.setRenderHint(QPainter::Antialiasing);
        P.setPen(Qt::NoPen);
        P.setBrush(QColor(0, 200, 0, 128));
        P.drawEllipse(QRectF(2.3, 1.6, 15.1, 14.2));
        // The painter has to be finished with the image before the image is handed on to the
        // layer.
        P.end();
        return TLayer(Image);
    }();
    return Layer;
}

// A solid picture to lay the layer over, so the drawing moves with the
// viewport as the others do.
TBitmap& GreyBitmap()
{
    // Larger than the 20 x 18 target so that the box read from it still fits when a drawing is
    // moved by (3, 2), and of one colour so that it makes no difference which part of it is read.
    static TBitmap Bitmap;
    if (Bitmap.Width() == 0) {
        Bitmap.SetWidth(40);
        Bitmap.SetHeight(40);
        Bitmap.Canvas()->Brush.Color = 0x808080;
        Bitmap.Canvas()->FillRect(rotaview::Rect(0, 0, 40, 40));
    }
    return Bitmap;
}

// Run as parameters of CanvasDrawingTest and again in the layer test below. A new entry must mark
// pixels both inside and outside the clip ellipse: SetPixel sets (10, 9) near its centre and (4,
// 3) in the corner of its box, at 1.3 times the radius.
const TDrawing Drawings[] = {
    {"SetPixel", [](TCanvas& C, int DX, int DY) { C.SetPixel(10 + DX, 9 + DY, clBlue); C.SetPixel(4 + DX, 3 + DY, clBlue); }},
    {"LineTo", [](TCanvas& C, int DX, int DY) { C.MoveTo(1 + DX, 2 + DY); C.LineTo(18 + DX, 16 + DY); }},
    {"Rectangle", [](TCanvas& C, int DX, int DY) { C.Rectangle(2 + DX, 2 + DY, 18 + DX, 16 + DY); }},
    {"Ellipse", [](TCanvas& C, int DX, int DY) { C.Ellipse(1 + DX, 1 + DY, 19 + DX, 17 + DY); }},
    {"Pie", [](TCanvas& C, int DX, int DY) { C.Pie(1 + DX, 1 + DY, 19 + DX, 17 + DY, 19 + DX, 9 + DY, 10 + DX, 1 + DY); }},
    {"Polygon",
     [](TCanvas& C, int DX, int DY) {
         const TPoint Points[] = {{1 + DX, 1 + DY}, {18 + DX, 3 + DY}, {5 + DX, 16 + DY}};
         C.Polygon(Points, 3);
     }},
    {"FillRect", [](TCanvas& C, int DX, int DY) { C.FillRect(rotaview::Rect(DX, DY, 20 + DX, 18 + DY)); }},
    {"DrawFocusRect", [](TCanvas& C, int DX, int DY) { C.DrawFocusRect(rotaview::Rect(6 + DX, 2 + DY, 14 + DX, 16 + DY)); }},
    {"CopyRect",
     [](TCanvas& C, int DX, int DY) { C.CopyRect(rotaview::Rect(DX, DY, 20 + DX, 18 + DY), *PatternBitmap().Canvas(), rotaview::Rect(0, 0, 20, 18)); }},
    {"Draw", [](TCanvas& C, int DX, int DY) { C.Draw(DX, DY, PatternBitmap()); }},
    {"DrawTransparent", [](TCanvas& C, int DX, int DY) { C.Draw(DX, DY, LayerBitmap()); }},
};

// Drawings that mix their colour into what lies under them: they draw no
// layer of opaque pixels.
const TDrawing MixingDrawings[] = {
    {"Lay",
     [](TCanvas& C, int DX, int DY) { C.Lay(SoftLayer(), DX, DY, *GreyBitmap().Canvas(), rotaview::Rect(DX, DY, 20 + DX, 18 + DY)); }},
    {"SmoothLine", [](TCanvas& C, int DX, int DY) { C.SmoothLine({1.5 + DX, 2.5 + DY}, {18.2 + DX, 15.7 + DY}, 3, clBlue); }},
    {"SmoothArc", [](TCanvas& C, int DX, int DY) { C.SmoothArc({10.0 + DX, 9.0 + DY}, 5, 5, 0, 270, clBlue); }},
};

// Runs its tests once for each drawing in the two lists, so an operation added to a list is
// checked for origin, clip, change reports and a missing target without further code.
class CanvasDrawingTest : public CanvasTest, public testing::WithParamInterface<TDrawing> {
protected:
    // DX and DY are added to the drawing's own coordinates and the viewport origin is not touched,
    // which makes the result a reference for the tests that do use the origin. The returned image
    // keeps its pixels, because the next Reset gives Image new ones.
    QImage Drawn(int DX, int DY)
    {
        Reset(20, 18);
        GetParam().Draw(Canvas, DX, DY);
        return Image;
    }
};

// Two instantiations of one suite: the prefixes All and Mixing keep their test names apart, and
// the function supplies the drawing's name in place of an index.
INSTANTIATE_TEST_SUITE_P(All, CanvasDrawingTest, testing::ValuesIn(Drawings),
                         [](const testing::TestParamInfo<TDrawing>& AInfo) { return AInfo.param.Name; });
INSTANTIATE_TEST_SUITE_P(Mixing, CanvasDrawingTest, testing::ValuesIn(MixingDrawings),
                         [](const testing::TestParamInfo<TDrawing>& AInfo) { return AInfo.param.Name; });

TEST_P(CanvasDrawingTest, ViewportOriginMovesTheDrawing)
{
    const QImage Moved = Drawn(3, 2);
    Reset(20, 18);
    // SetViewportOrg returns the origin that was set before, which lets a caller restore it; the
    // second call below gets (3, 2) back in the same way.
    EXPECT_EQ(Canvas.SetViewportOrg(3, 2), (TPoint{0, 0}));
    GetParam().Draw(Canvas, 0, 0);
    EXPECT_EQ(Canvas.SetViewportOrg(0, 0), (TPoint{3, 2}));
    // Guards the comparison that follows: two blank images would be equal as well.
    EXPECT_NE(Image, Blank(20, 18));
    EXPECT_EQ(Image, Moved);
}

TEST_P(CanvasDrawingTest, EllipticClipKeepsDrawingInsideTheEllipse)
{
    const QImage Unclipped = Drawn(0, 0);
    Reset(20, 18);
    // A painter already open must take up the clip as well.
    Canvas.Pie(-10, -10, -5, -5, -5, -7, -5, -7);
    Canvas.SetEllipticClip(ClipBox);
    GetParam().Draw(Canvas, 0, 0);

    // Both must turn true, or the loop proved nothing: the drawing has to show inside the clip,
    // and without the clip it would have marked pixels outside it.
    bool ChangedInside = false, WouldChangeOutside = false;
    for (int Y = 0; Y < 18; ++Y)
        for (int X = 0; X < 20; ++X) {
            // How far the pixel's centre is from the clip ellipse's centre, 1 on its rim.
            const double Radius = std::hypot((X + 0.5 - 10) / 6, (Y + 0.5 - 9) / 6);
            // Pixels between 0.85 and 1.15 are not judged. With a radius of 6 that is a band of
            // 0.9 pixel on either side of the rim, where the drawing may be kept or cut depending
            // on how the clip's edge falls on the pixels.
            if (Radius <= 0.85) {
                ASSERT_EQ(Image.pixel(X, Y), Unclipped.pixel(X, Y)) << "inside at (" << X << ", " << Y << ")";
                ChangedInside |= Image.pixel(X, Y) != White;
            } else if (Radius >= 1.15) {
                ASSERT_EQ(Image.pixel(X, Y), White) << "outside at (" << X << ", " << Y << ")";
                WouldChangeOutside |= Unclipped.pixel(X, Y) != White;
            }
        }
    EXPECT_TRUE(ChangedInside);
    EXPECT_TRUE(WouldChangeOutside);
}

TEST_P(CanvasDrawingTest, OnChangedCoversEveryChangedPixel)
{
    Reset(20, 18);
    // A shifted origin tells the two coordinate systems apart: reports have to be in pixels of the
    // image, as the bounds and the lookup below use them, not in the logical coordinates passed to
    // the drawing.
    Canvas.SetViewportOrg(1, 1);
    std::vector<TRect> Reports;
    Canvas.OnChanged = [&](const TRect& R) { Reports.push_back(R); };
    GetParam().Draw(Canvas, 0, 0);

    ASSERT_FALSE(Reports.empty());
    for (const TRect& R : Reports) {
        // A report is cut to the image and never empty, even for drawings that reach past the
        // edge. It may be larger than what changed, since only unreported changes count as
        // failures.
        EXPECT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= 20 && R.Bottom <= 18);
        EXPECT_TRUE(R.Left < R.Right && R.Top < R.Bottom);
    }
    const QImage Before = Blank(20, 18);
    for (int Y = 0; Y < 18; ++Y)
        for (int X = 0; X < 20; ++X)
            if (Image.pixel(X, Y) != Before.pixel(X, Y)) {
                ASSERT_TRUE(std::any_of(Reports.begin(), Reports.end(), [&](const TRect& R) { return PtInRect(R, {X, Y}); }))
                    << "unreported change at (" << X << ", " << Y << ")";
            }
}

TEST_P(CanvasDrawingTest, NothingHappensWithoutATarget)
{
    int Reports = 0;
    // Two ways of having nothing to draw on: a canvas that was never given a target, and the
    // canvas of a bitmap whose size is still 0 x 0. Both must ignore the drawing and report no
    // change.
    for (const bool EmptyBitmap : {false, true}) {
        TBitmap Empty;
        TCanvas Free;
        TCanvas& C = EmptyBitmap ? *Empty.Canvas() : Free;
        C.OnChanged = [&](const TRect&) { ++Reports; };
        GetParam().Draw(C, 0, 0);
        EXPECT_EQ(C.Pixel(0, 0), clNone);
    }
    EXPECT_EQ(Reports, 0);
}

// --- Smooth lines -----------------------------------------------------------

// A smooth line covers each pixel as far as its middle lies within half the
// width of the segment, a pixel's width blurring the edge: whole within
// half a pixel less, untouched from half a pixel more, mixed between. Lines
// of every slope, a point, and one partly off the image.
TEST_F(CanvasTest, ASmoothLineCoversWhatLiesWithinHalfItsWidthOfTheSegment)
{
    struct TCase {
        const char* Name;
        TExactPoint From, To;
        double Width;
    };
    const TCase Cases[] = {
        {"across", {2.5, 9.5}, {17.5, 9.5}, 3},
        {"down", {10.2, 1.5}, {10.2, 16.5}, 2},
        {"steep", {4.5, 1.5}, {12.5, 16.5}, 3.4},
        {"shallow, backwards", {18.5, 12.5}, {1.5, 5.5}, 2.5},
        {"a point", {9.5, 8.5}, {9.5, 8.5}, 6},
        {"partly off", {-5.5, -3.5}, {12.5, 20.5}, 4},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Reset(20, 18);
        Canvas.SmoothLine(Case.From, Case.To, Case.Width, clBlue);
        // Finishes the painting before the image's pixels are read directly.
        Canvas.EndPaint();
        // The squared length is 0 for the case of a point. T is then set to 0 instead of dividing
        // by it, and the distance is measured to that point, so the expected shape is a round dot.
        const double DX = Case.To.X - Case.From.X, DY = Case.To.Y - Case.From.Y, L2 = DX * DX + DY * DY;
        for (int Y = 0; Y < 18; ++Y)
            for (int X = 0; X < 20; ++X) {
                const double PX = X + 0.5 - Case.From.X, PY = Y + 0.5 - Case.From.Y;
                const double T = L2 > 0 ? std::clamp((PX * DX + PY * DY) / L2, 0.0, 1.0) : 0.0;
                const double D = std::hypot(PX - T * DX, PY - T * DY);
                const QRgb P = Image.pixel(X, Y);
                // For width 3, pixels from 2.0 away must be untouched and those up to 1.0 fully
                // blue, with 0.0001 allowed for rounding. From 1.1 to 1.9 the colour must be a
                // mix; the narrow gaps between these ranges are not judged. Blue over white lowers
                // red and green alike, so the two stay equal.
                if (D >= Case.Width / 2 + 0.5 + 1e-4) {
                    ASSERT_EQ(P, White) << "beyond at (" << X << ", " << Y << ")";
                } else if (D <= Case.Width / 2 - 0.5 - 1e-4) {
                    ASSERT_EQ(P, Blue) << "within at (" << X << ", " << Y << ")";
                } else if (D > Case.Width / 2 - 0.4 && D < Case.Width / 2 + 0.4) {
                    ASSERT_TRUE(P != White && P != Blue && qRed(P) == qGreen(P)) << "at the edge (" << X << ", " << Y << ")";
                }
            }
    }
}

// --- Transparent bitmaps --------------------------------------------------

// Drawn on a transparent bitmap and laid over an image, a drawing gives the
// image it gives drawn straight on, pixel for pixel: every pixel drawn is
// opaque, every other one stays fully transparent. The focus rectangle is
// the exception: it inverts what lies under it. (A copy of a transparent
// bitmap is no drawing: it carries the transparency over, tested below.)
TEST(CanvasLayer, LaidOverItIsTheSameAsDrawnStraightOn)
{
    // Cases the shared list does not have: wide pens, a brush that fills nothing, a clip and a
    // stretched copy. They ignore DX and DY, since they are only drawn at (0, 0) here.
    const TDrawing WidePens[] = {
        {"wide LineTo", [](TCanvas& C, int, int) { C.Pen.Width = 3; C.MoveTo(1, 2); C.LineTo(18, 16); }},
        {"wide Rectangle", [](TCanvas& C, int, int) { C.Pen.Width = 3; C.Rectangle(2, 2, 18, 16); }},
        {"wide Ellipse", [](TCanvas& C, int, int) { C.Pen.Width = 2; C.Ellipse(1, 1, 19, 17); }},
        {"wide Polygon",
         [](TCanvas& C, int, int) {
             C.Pen.Width = 4;
             const TPoint Points[] = {{1, 1}, {18, 3}, {5, 16}};
             C.Polygon(Points, 3);
         }},
        {"hollow Ellipse", [](TCanvas& C, int, int) { C.Brush.Style = bsClear; C.Ellipse(1, 1, 19, 17); }},
        {"Pie under a clip", [](TCanvas& C, int, int) { C.SetEllipticClip(ClipBox); C.Pie(0, 0, 20, 18, 19, 9, 19, 9); }},
        {"stretched CopyRect",
         [](TCanvas& C, int, int) { C.CopyRect(rotaview::Rect(2, 2, 18, 14), *PatternBitmap().Canvas(), rotaview::Rect(3, 1, 7, 4)); }},
    };
    std::vector<TDrawing> Cases(std::begin(Drawings), std::end(Drawings));
    Cases.insert(Cases.end(), std::begin(WidePens), std::end(WidePens));
    // The two canvases must start with the same pen and brush, or the images would differ for a
    // reason that has nothing to do with transparency.
    const auto SetUp = [](TCanvas& C) {
        C.Pen = TPen{};
        C.Brush = TBrush{clRed, bsSolid};
    };
    for (const TDrawing& D : Cases) {
        SCOPED_TRACE(D.Name);
        if (std::string(D.Name) == "DrawFocusRect")
            continue;
        // Under it the pattern, so a pixel wrongly left out or wrongly laid
        // over shows.
        QImage Direct = Pattern(20, 18);
        TCanvas DirectCanvas;
        DirectCanvas.SetTarget(&Direct);
        SetUp(DirectCanvas);
        D.Draw(DirectCanvas, 0, 0);
        DirectCanvas.EndPaint();

        TBitmap Layer;
        Layer.SetTransparent(true);
        Layer.SetWidth(20);
        Layer.SetHeight(18);
        SetUp(*Layer.Canvas());
        D.Draw(*Layer.Canvas(), 0, 0);
        Layer.Canvas()->EndPaint();
        for (int Y = 0; Y < 18; ++Y)
            for (int X = 0; X < 20; ++X) {
                const QRgb P = Layer.Image().pixel(X, Y);
                // A pixel that was not drawn must be 0 altogether, not merely have alpha 0: in a
                // premultiplied image, colour left behind in a clear pixel would be added to what
                // lies under it.
                ASSERT_TRUE(qAlpha(P) == 255 || P == 0) << std::hex << P << " at (" << std::dec << X << ", " << Y << ")";
            }

        QImage Composite = Pattern(20, 18);
        TCanvas CompositeCanvas;
        CompositeCanvas.SetTarget(&Composite);
        CompositeCanvas.Draw(0, 0, Layer);
        EXPECT_EQ(Composite, Direct);
    }
}

TEST(CanvasLayer, DrawLaysATransparentBitmapOverEveryThirtyTwoBitFormat)
{
    const QImage::Format Formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied};
    for (const QImage::Format Format : Formats) {
        SCOPED_TRACE(Format);
        QImage Target = Pattern(20, 18).convertToFormat(Format);
        TCanvas C;
        C.SetTarget(&Target);
        C.Draw(0, 0, LayerBitmap());
        EXPECT_EQ(Target.format(), Format);
        for (int Y = 0; Y < 18; ++Y)
            for (int X = 0; X < 20; ++X) {
                const QRgb Layer = LayerBitmap().Image().pixel(X, Y);
                // The layer's pixels are either opaque or clear, so the result is one of two exact
                // values and no rounding tolerance is needed in any format. The format check above
                // makes sure Draw did not swap the target's image for a converted one.
                ASSERT_EQ(Target.pixel(X, Y), qAlpha(Layer) == 255 ? Layer : PatternAt(X, Y)) << X << "," << Y;
            }
    }

    // Over a transparent image the layer's pixels stay as they are.
    TBitmap Under;
    Under.SetTransparent(true);
    Under.SetWidth(20);
    Under.SetHeight(18);
    Under.Canvas()->Draw(0, 0, LayerBitmap());
    EXPECT_EQ(Under.Image(), LayerBitmap().Image());
}

TEST(CanvasLayer, PartlyTransparentPixelsAreMixed)
{
    // Only a copy from an image with an alpha channel brings them in.
    QImage Half(2, 1, QImage::Format_ARGB32_Premultiplied);
    // setPixel stores the value as given, so the channels must already be multiplied by alpha: red
    // 0x80 at alpha 0x80 stands for full red that covers half.
    Half.setPixel(0, 0, qRgba(0x80, 0x00, 0x40, 0x80)); // premultiplied
    Half.setPixel(1, 0, qRgba(0x00, 0x00, 0x00, 0x00));
    TCanvas HalfCanvas;
    HalfCanvas.SetTarget(&Half);
    TBitmap Layer;
    Layer.SetTransparent(true);
    Layer.SetWidth(2);
    Layer.SetHeight(1);
    Layer.Canvas()->CopyRect(rotaview::Rect(0, 0, 2, 1), HalfCanvas, rotaview::Rect(0, 0, 2, 1));
    EXPECT_EQ(Layer.Image().pixel(0, 0), qRgba(0x80, 0x00, 0x40, 0x80));

    // Worked for blue over white: 0x40 is 64, and 255 × 127 / 255 adds 127, giving 191 or 0xBF.
    // Over a clear pixel nothing is added and the source comes through with its own alpha. The
    // second pixel of the layer is clear, so there the target must keep Under.
    struct {
        QImage::Format Format;
        QRgb Under, Want;
    } const Cases[] = {
        // Each channel: source + under × 127 / 255, rounded.
        {QImage::Format_RGB32, White, qRgb(0xFF, 0x7F, 0xBF)},
        {QImage::Format_RGB32, Black, qRgb(0x80, 0x00, 0x40)},
        {QImage::Format_ARGB32_Premultiplied, qRgba(0x00, 0x00, 0x00, 0x00), qRgba(0x80, 0x00, 0x40, 0x80)},
        {QImage::Format_ARGB32_Premultiplied, White, qRgb(0xFF, 0x7F, 0xBF)},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Format << " " << std::hex << Case.Under);
        QImage Target(2, 1, Case.Format);
        Target.fill(Case.Under);
        TCanvas C;
        C.SetTarget(&Target);
        C.Draw(0, 0, Layer);
        EXPECT_EQ(Target.pixel(0, 0), Case.Want);
        EXPECT_EQ(Target.pixel(1, 0), Case.Under);
    }
}

// Laid within a box, a layer gives there what copying the under picture
// and drawing the layer over it as a transparent bitmap gives, whatever
// the target held, and leaves the rest alone; laid again over another
// picture's pixels, the same. Over
// every 32-bit target, under pictures of its format or another, the target
// itself, and boxes and layers partly off the target.
TEST(CanvasLayer, LayingIsCopyingTheUnderPictureAndDrawingTheLayerOverIt)
{
    TBitmap Over;
    Over.SetTransparent(true);
    Over.SetWidth(20);
    Over.SetHeight(18);
    TCanvas LayerCanvas;
    // A copy, because a canvas needs an image it may write to and the shared layer is const.
    // CopyRect then carries the alpha over, so Over becomes the same picture as the layer in the
    // form of a transparent bitmap.
    QImage LayerImage = SoftLayer().Image();
    LayerCanvas.SetTarget(&LayerImage);
    Over.Canvas()->CopyRect(rotaview::Rect(0, 0, 20, 18), LayerCanvas, rotaview::Rect(0, 0, 20, 18));
    struct TCase {
        const char* Name;
        QImage::Format Target, Under;
        bool UnderIsTarget;
        TPoint At;
        TRect Box;
    };
    const TCase Cases[] = {
        {"RGB32 over RGB32", QImage::Format_RGB32, QImage::Format_RGB32, false, {2, 1}, rotaview::Rect(0, 0, 24, 20)},
        {"a box within", QImage::Format_RGB32, QImage::Format_RGB32, false, {2, 1}, rotaview::Rect(5, 4, 13, 11)},
        {"partly off", QImage::Format_RGB32, QImage::Format_RGB32, false, {-6, 9}, rotaview::Rect(-9, 3, 30, 40)},
        {"premultiplied under", QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, false, {1, 0}, rotaview::Rect(0, 0, 24, 20)},
        {"premultiplied target", QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32, false, {1, 0}, rotaview::Rect(0, 0, 24, 20)},
        {"ARGB32 target", QImage::Format_ARGB32, QImage::Format_ARGB32, false, {3, 2}, rotaview::Rect(1, 1, 24, 20)},
        {"the target under itself", QImage::Format_RGB32, QImage::Format_RGB32, true, {2, 2}, rotaview::Rect(0, 0, 24, 20)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QImage UnderImage = Pattern(24, 20).convertToFormat(Case.Under);
        TCanvas UnderCanvas;
        UnderCanvas.SetTarget(&UnderImage);
        // For the case of the target under itself it starts as the patterned picture. Otherwise it
        // starts white, so what it held before is plainly different from the under picture and
        // would show if it were mixed in.
        QImage Target = Case.UnderIsTarget ? UnderImage : Blank(24, 20).convertToFormat(Case.Target);
        TCanvas C;
        C.SetTarget(&Target);
        const QImage Before = Target.copy();

        QImage Want = Before.copy();
        TCanvas WantCanvas;
        WantCanvas.SetTarget(&Want);
        WantCanvas.CopyRect(Case.Box, Case.UnderIsTarget ? WantCanvas : UnderCanvas, Case.Box);
        // Draw knows no box and would put the layer over the whole image, so it works on a second
        // image, from which only the box is copied back. What lies outside the box keeps the
        // pixels from before.
        QImage Drawn = Want.copy();
        TCanvas DrawnCanvas;
        DrawnCanvas.SetTarget(&Drawn);
        DrawnCanvas.Draw(Case.At.X, Case.At.Y, Over);
        DrawnCanvas.EndPaint();
        WantCanvas.CopyRect(Case.Box, DrawnCanvas, Case.Box);
        WantCanvas.EndPaint();

        // Laid over itself, the target is the under picture no more.
        for (int Pass = 0; Pass < (Case.UnderIsTarget ? 1 : 2); ++Pass) {
            // The second pass finds the first one's result in the target and must give the same
            // picture, because Lay starts again from the under picture. If it mixed with what was
            // there, the half-clear green would grow stronger.
            C.Lay(SoftLayer(), Case.At.X, Case.At.Y, Case.UnderIsTarget ? C : UnderCanvas, Case.Box);
            C.EndPaint();
            ASSERT_EQ(Target.format(), Case.UnderIsTarget ? Case.Under : Case.Target);
            for (int Y = 0; Y < 20; ++Y)
                for (int X = 0; X < 24; ++X)
                    ASSERT_EQ(Target.pixel(X, Y), Want.pixel(X, Y)) << "pass " << Pass << " at (" << X << ", " << Y << ")";
        }
    }
}

// A layer knows its clear, solid and see-through runs, and where another
// layer differs from it: boxes that hold every differing pixel and no row
// or column beyond the differences of their band, one for each group of
// columns close together.
TEST(Layer, RunsAndDifferences)
{
    QImage Base(40, 40, QImage::Format_ARGB32_Premultiplied);
    Base.fill(Qt::transparent);
    for (int X = 5; X < 15; ++X)
        Base.setPixel(X, 3, qRgba(10, 20, 30, 255));
    Base.setPixel(15, 3, qRgba(5, 5, 5, 128));
    const TLayer Layer(Base);
    // Row 3 has ten opaque pixels and one of alpha 128, so two runs: 5 to 15 solid and one from 15
    // on that is not. End is the first column after the run. Clear stretches are not listed, which
    // is why row 0 has no runs.
    ASSERT_EQ(Layer.RowEnd(3) - Layer.RowBegin(3), 2);
    EXPECT_EQ(Layer.RowBegin(3)[0].Begin, 5);
    EXPECT_EQ(Layer.RowBegin(3)[0].End, 15);
    EXPECT_TRUE(Layer.RowBegin(3)[0].Solid);
    EXPECT_EQ(Layer.RowBegin(3)[1].Begin, 15);
    EXPECT_FALSE(Layer.RowBegin(3)[1].Solid);
    EXPECT_EQ(Layer.RowEnd(0) - Layer.RowBegin(0), 0);
    // Row 40 is the first one past the last, and asking for it gives a null pointer.
    EXPECT_EQ(Layer.RowBegin(40), nullptr);

    struct TCase {
        const char* Name;
        std::vector<QPoint> Changed;
        std::vector<QRect> Want;
    };
    // Columns 2 and 10 are close enough to share a box of 9 x 6, from (2, 20) to (10, 25). Columns
    // 2 and 30 are not, and there each box shrinks to the single row in which its own pixel
    // differs. The vectors are compared in order, so the order of the boxes matters too.
    const TCase Cases[] = {
        {"alike", {}, {}},
        {"one pixel", {{7, 3}}, {QRect(7, 3, 1, 1)}},
        {"close in one band", {{2, 20}, {10, 25}}, {QRect(2, 20, 9, 6)}},
        {"apart across one band", {{2, 20}, {30, 25}}, {QRect(2, 20, 1, 1), QRect(30, 25, 1, 1)}},
        {"two far apart", {{2, 1}, {30, 38}}, {QRect(2, 1, 1, 1), QRect(30, 38, 1, 1)}},
        {"at the corners", {{0, 0}, {39, 39}}, {QRect(0, 0, 1, 1), QRect(39, 39, 1, 1)}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QImage Changed = Base.copy();
        for (const QPoint& At : Case.Changed)
            Changed.setPixel(At, qRgba(200, 0, 0, 255));
        const TLayer Other(Changed);
        EXPECT_EQ(Layer.Differences(Other), Case.Want);
        // Asked from the other side the answer must be the same, whether a pixel appeared or
        // vanished.
        EXPECT_EQ(Other.Differences(Layer), Case.Want);
    }
    // Layers of different sizes are not compared pixel by pixel: although both are fully clear in
    // the added column, the answer is one box that covers the larger size.
    QImage Wider(41, 40, QImage::Format_ARGB32_Premultiplied);
    Wider.fill(Qt::transparent);
    const TLayer Larger(Wider);
    EXPECT_EQ(Layer.Differences(Larger), std::vector<QRect>{QRect(0, 0, 41, 40)});
}

TEST(CanvasLayer, CopyRectCarriesTransparencyOverAtAnySize)
{
    struct {
        const char* What;
        TRect Dest;
        int Scale;
    } const Cases[] = {{"same size", rotaview::Rect(0, 0, 20, 18), 1}, {"stretched", rotaview::Rect(0, 0, 40, 36), 2}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        TBitmap Target;
        Target.SetTransparent(true);
        Target.SetWidth(40);
        Target.SetHeight(36);
        // Opaque green under the copy shows whether CopyRect replaces or lays over: clear source
        // pixels must make the target clear, where Draw would have left the green standing.
        Target.Canvas()->Brush.Color = clLime;
        Target.Canvas()->FillRect(rotaview::Rect(0, 0, 40, 36));
        Target.Canvas()->CopyRect(Case.Dest, *LayerBitmap().Canvas(), rotaview::Rect(0, 0, 20, 18));

        QImage Opaque = Blank(40, 36);
        TCanvas OpaqueCanvas;
        OpaqueCanvas.SetTarget(&Opaque);
        OpaqueCanvas.CopyRect(Case.Dest, *LayerBitmap().Canvas(), rotaview::Rect(0, 0, 20, 18));
        OpaqueCanvas.EndPaint();

        for (int Y = 0; Y < 18 * Case.Scale; ++Y)
            for (int X = 0; X < 20 * Case.Scale; ++X) {
                const QRgb Source = LayerBitmap().Image().pixel(X / Case.Scale, Y / Case.Scale);
                ASSERT_EQ(Target.Image().pixel(X, Y), Source) << X << "," << Y;
                // An image without alpha cannot keep a clear pixel. Its colour value is 0, so it
                // arrives as black, and the white the image was filled with does not show through.
                ASSERT_EQ(Opaque.pixel(X, Y), qAlpha(Source) == 255 ? Source : Black) << X << "," << Y;
            }
    }
}

TEST(CanvasLayer, FocusRectLeavesOpaquePixels)
{
    TBitmap Layer;
    Layer.SetTransparent(true);
    Layer.SetWidth(9);
    Layer.SetHeight(6);
    Layer.Canvas()->SetPixel(3, 1, clRed);
    Layer.Canvas()->DrawFocusRect(rotaview::Rect(1, 1, 8, 5));
    EXPECT_EQ(Layer.Image().pixel(1, 1), White) << "a transparent pixel inverts as black";
    EXPECT_EQ(Layer.Image().pixel(3, 1), qRgb(0x00, 0xFF, 0xFF));
    EXPECT_EQ(Layer.Image().pixel(2, 1), 0u) << "between the dots";
    // Drawing twice does not bring back a clear pixel. The first pass made it opaque white, so the
    // second makes it opaque black, whereas a pixel that was opaque before, such as the red one,
    // is restored.
    Layer.Canvas()->DrawFocusRect(rotaview::Rect(1, 1, 8, 5));
    EXPECT_EQ(Layer.Image().pixel(1, 1), Black);
    EXPECT_EQ(Layer.Image().pixel(3, 1), Red);
}

// --- Clip, painter and bitmap life ----------------------------------------

TEST_F(CanvasTest, ClearClipLiftsTheClipForPaintedAndWrittenPixels)
{
    Canvas.Pen.Style = psClear;
    Canvas.SetEllipticClip(ClipBox);
    Canvas.Pie(0, 0, 20, 18, 19, 9, 19, 9);
    // The shape before it and this fill each have to respect the clip. The two pixels checked are
    // opposite corners of the clip's box, inside the filled rectangle but outside the ellipse.
    Canvas.FillRect(rotaview::Rect(0, 0, 20, 18));
    EXPECT_TRUE(Canvas.HasClip());
    EXPECT_EQ(Image.pixel(ClipBox.Left, ClipBox.Top), White);
    EXPECT_EQ(Image.pixel(ClipBox.Right - 1, ClipBox.Bottom - 1), White);

    Canvas.ClearClip();
    EXPECT_FALSE(Canvas.HasClip());
    Canvas.Brush.Color = clBlue;
    // Start and end are the same point, so this is the whole ellipse. Pixel (1, 9) lies left of
    // the clip box and can only turn blue once the clip is gone.
    Canvas.Pie(0, 0, 20, 18, 19, 9, 19, 9);
    EXPECT_EQ(Image.pixel(1, 9), Blue);
    Canvas.SetPixel(ClipBox.Left, ClipBox.Top, clBlack);
    EXPECT_EQ(Image.pixel(ClipBox.Left, ClipBox.Top), Black);
}

TEST_F(CanvasTest, PaintedAndWrittenPixelsLandInCallOrder)
{
    Canvas.Pen.Style = psClear;
    Canvas.Ellipse(0, 0, 20, 18);
    Canvas.SetPixel(10, 9, clBlack);
    EXPECT_EQ(Image.pixel(10, 9), Black);
    Canvas.Pie(0, 0, 20, 18, 19, 9, 19, 9);
    EXPECT_EQ(Image.pixel(10, 9), Red);
    // Sets the block back to plain red before the blue ellipse, so the last check sees a shape
    // painted after a fill. Whichever way an operation reaches the pixels, the later call must end
    // up on top.
    Canvas.FillRect(rotaview::Rect(9, 8, 12, 11));
    Canvas.Brush.Color = clBlue;
    Canvas.Ellipse(9, 8, 12, 11);
    EXPECT_EQ(Image.pixel(10, 9), Blue);
}

// A copy of the target taken between two drawings must keep its pixels, even
// though a painter is open on the target.
TEST_F(CanvasTest, CopiesOfTheTargetAreNotDrawnOn)
{
    Canvas.Pie(0, 0, 20, 18, 19, 9, 19, 9);
    // Shares its pixels with Image until one of the two is written to, which is the situation
    // being tested; Expected is a deep copy made at once, so it cannot be changed by the same
    // mistake.
    const QImage Snapshot = Image;
    const QImage Expected = Snapshot.copy();
    Canvas.Brush.Color = clBlue;
    Canvas.Pie(0, 0, 20, 18, 19, 9, 19, 9);
    Canvas.Ellipse(2, 2, 6, 6);
    Canvas.SetPixel(0, 0, clBlack);
    EXPECT_EQ(Snapshot, Expected);
    EXPECT_EQ(Image.pixel(10, 9), Blue);
    EXPECT_EQ(Image.pixel(3, 3), Blue);
    EXPECT_EQ(Image.pixel(0, 0), Black);
}

TEST(Bitmap, ResizingKeepsWhatFitsAndWhitensTheRest)
{
    TBitmap Bitmap;
    EXPECT_EQ(Bitmap.Width(), 0);
    EXPECT_EQ(Bitmap.Height(), 0);
    EXPECT_TRUE(Bitmap.Image().isNull());

    // With only one side set the bitmap has no image yet; the image appears when both are above
    // zero, here with the second call.
    Bitmap.SetHeight(3);
    Bitmap.SetWidth(4);
    ASSERT_EQ(Bitmap.Image().size(), QSize(4, 3));
    EXPECT_EQ(Bitmap.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(Bitmap.Image(), Blank(4, 3));

    TCanvas& C = *Bitmap.Canvas();
    C.Pen.Style = psClear;
    C.Brush.Color = clRed;
    C.Pie(0, 0, 4, 3, 3, 1, 3, 1); // leaves a painter open while resizing
    C.SetPixel(3, 2, clBlack);
    // A deep copy, so that the comparison after resizing does not depend on the bitmap's own
    // pixels.
    const QImage Before = Bitmap.Image().copy();
    Bitmap.SetWidth(6);
    // The row dropped here is the one that holds the black pixel (3, 2); the columns kept are 0 to
    // 3, and columns 4 and 5 are new and white.
    Bitmap.SetHeight(2);
    ASSERT_EQ(Bitmap.Image().size(), QSize(6, 2));
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 6; ++X)
            EXPECT_EQ(Bitmap.Image().pixel(X, Y), X < 4 ? Before.pixel(X, Y) : White) << X << "," << Y;

    // The reference taken before resizing still stands for the bitmap's canvas, and it now draws
    // on the new image: column 4 did not exist before.
    C.Pie(0, 0, 6, 2, 5, 1, 5, 1);
    EXPECT_EQ(Bitmap.Image().pixel(4, 0), Red);

    // A negative width counts as 0. The image goes, but the height of 2 is remembered, so a new
    // width alone brings back an image, a blank one without the earlier drawing.
    Bitmap.SetWidth(-5);
    EXPECT_EQ(Bitmap.Width(), 0);
    EXPECT_EQ(Bitmap.Height(), 2);
    EXPECT_TRUE(Bitmap.Image().isNull());
    Bitmap.SetWidth(3);
    EXPECT_EQ(Bitmap.Image(), Blank(3, 2));
}

TEST(Bitmap, TransparentBitmapStartsAndGrowsTransparent)
{
    TBitmap Bitmap;
    EXPECT_FALSE(Bitmap.Transparent());
    Bitmap.SetTransparent(true);
    EXPECT_TRUE(Bitmap.Transparent());
    EXPECT_TRUE(Bitmap.Image().isNull());
    Bitmap.SetWidth(4);
    Bitmap.SetHeight(3);
    ASSERT_EQ(Bitmap.Image().size(), QSize(4, 3));
    EXPECT_EQ(Bitmap.Image().format(), QImage::Format_ARGB32_Premultiplied);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 4; ++X)
            EXPECT_EQ(Bitmap.Image().pixel(X, Y), 0u) << X << "," << Y;

    TCanvas& C = *Bitmap.Canvas();
    C.Pen.Style = psClear;
    C.Brush.Color = clRed;
    C.Pie(0, 0, 4, 3, 3, 1, 3, 1); // leaves a painter open while resizing
    C.SetPixel(3, 2, clBlue);
    const QImage Before = Bitmap.Image().copy();
    // Both sides grow, so nothing drawn is cut off, and the added columns and row must be clear,
    // where an ordinary bitmap would have white ones.
    Bitmap.SetWidth(6);
    Bitmap.SetHeight(4);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 6; ++X)
            EXPECT_EQ(Bitmap.Image().pixel(X, Y), X < 4 && Y < 3 ? Before.pixel(X, Y) : 0u) << X << "," << Y;
    EXPECT_EQ(Bitmap.Image().pixel(3, 2), Blue);
    C.Pie(0, 0, 6, 4, 5, 1, 5, 1);
    EXPECT_EQ(Bitmap.Image().pixel(5, 2), Red);
}

TEST(Bitmap, TransparencyTurnedOnAndOffKeepsWhatWasDrawn)
{
    TBitmap Bitmap;
    Bitmap.SetWidth(3);
    Bitmap.SetHeight(2);
    Bitmap.Canvas()->SetPixel(1, 1, clRed);
    Bitmap.Canvas()->Pie(-10, -10, -5, -5, -5, -7, -5, -7); // a painter open across the change

    Bitmap.SetTransparent(true);
    EXPECT_EQ(Bitmap.Image().format(), QImage::Format_ARGB32_Premultiplied);
    // Turning transparency on changes the format, not the picture: the white that was there stays
    // opaque white, and only pixels added later start out clear.
    EXPECT_EQ(Bitmap.Image().pixel(1, 1), Red);
    EXPECT_EQ(Bitmap.Image().pixel(0, 0), White);
    Bitmap.SetWidth(4);
    EXPECT_EQ(Bitmap.Image().pixel(3, 0), 0u) << "new pixels are transparent";

    // Written after the switch, so that turning transparency off again is checked on pixels from
    // both periods, along with column 3, which was never drawn on.
    Bitmap.Canvas()->SetPixel(2, 0, clBlue);
    Bitmap.SetTransparent(false);
    EXPECT_FALSE(Bitmap.Transparent());
    EXPECT_EQ(Bitmap.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(Bitmap.Image().pixel(1, 1), Red);
    EXPECT_EQ(Bitmap.Image().pixel(2, 0), Blue);
    EXPECT_EQ(Bitmap.Image().pixel(3, 0), Black) << "transparent turns black";
    Bitmap.SetWidth(5);
    EXPECT_EQ(Bitmap.Image().pixel(4, 0), White) << "new pixels are white again";

    // A plain Draw copies again.
    QImage Target = Pattern(5, 2);
    TCanvas C;
    C.SetTarget(&Target);
    C.Draw(0, 0, Bitmap);
    EXPECT_EQ(Target, Bitmap.Image());
}

} // namespace
