// The main window on a denser screen. CTest runs these once more with
// QT_SCALE_FACTOR=2 and once with 1.5; in the plain run they check the 1x
// window against itself.
//
// The dial keeps its stored logical bounds and radius, and draws its picture
// at the screen's resolution with every metric scaled: reduced back to
// logical pixels, the picture is the 1x picture, and its lines are as long
// and as thick, in logical pixels, as at 1x. The 1x picture comes from this
// very program, run once more without scaling.
#include "app/Unit1.h"

#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"

#include <gtest/gtest.h>

#include "AppTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Set, to a folder, in the run that writes the 1x pictures for a scaled run
// to compare with.
constexpr const char* PictureRequest = "ROTAVIEW_TEST_WRITE_1X_PICTURES";

struct TShape {
    const char* Name;
    TDialPointerShape Shape;
};

const TShape Shapes[] = {{"line", psLine}, {"triangle", psTriangle}, {"dot", psDot}, {"ownerdraw", psOwnerDraw}};

// The owner-drawn pointer: its box filled, clipped round by the dial.
void FillPointerBox(TCustomDialButton* Sender, TRect ARect)
{
    Sender->Canvas()->FillRect(ARect);
}

// The window shown, with the focus on its dial.
struct TShownWindow {
    std::unique_ptr<TForm1> Form;
    TDialButton* Dial = nullptr;
    TMainFormScope MainForm;

    TShownWindow()
        : Form(std::make_unique<TForm1>())
        , Dial(Form->DialButton1)
        , MainForm(*Form)
    {
        Form->show();
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Dial->SetFocus();
        QApplication::processEvents();
    }

    // What the dial shows with the pointer of that shape, in device pixels.
    QImage Picture(TDialPointerShape AShape) const
    {
        Dial->SetOnDrawPointer(FillPointerBox);
        Dial->SetPointerShape(AShape);
        QApplication::processEvents();
        return Dial->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// Reduces a picture of device pixels by the ratio to AWidth x AHeight
// logical pixels: each logical pixel is the mean of the device area it
// covers, partly covered device pixels weighed by the part covered (a box
// filter).
QImage Reduced(const QImage& APicture, double ARatio, int AWidth, int AHeight)
{
    QImage Result(AWidth, AHeight, QImage::Format_RGB32);
    const auto Overlap = [](double A0, double A1, int B) { return std::max(0.0, std::min(A1, B + 1.0) - std::max(A0, double(B))); };
    for (int Y = 0; Y < AHeight; ++Y)
        for (int X = 0; X < AWidth; ++X) {
            const double X0 = X * ARatio, X1 = (X + 1) * ARatio, Y0 = Y * ARatio, Y1 = (Y + 1) * ARatio;
            double Sum[3] = {0, 0, 0}, Weight = 0;
            for (int DY = int(Y0); DY < std::min(int(std::ceil(Y1)), APicture.height()); ++DY)
                for (int DX = int(X0); DX < std::min(int(std::ceil(X1)), APicture.width()); ++DX) {
                    const double W = Overlap(X0, X1, DX) * Overlap(Y0, Y1, DY);
                    const QRgb P = APicture.pixel(DX, DY);
                    Sum[0] += W * qRed(P), Sum[1] += W * qGreen(P), Sum[2] += W * qBlue(P), Weight += W;
                }
            Result.setPixel(X, Y, qRgb(int(std::lround(Sum[0] / Weight)), int(std::lround(Sum[1] / Weight)), int(std::lround(Sum[2] / Weight))));
        }
    return Result;
}

struct TDifference {
    double MeanChannel = 0;  // mean absolute difference per channel, 0..255
    double ShareOver = 0;    // share of pixels with a channel differing by more than Threshold
    static constexpr int Threshold = 64;
};

// Over the whole picture, or only within ARadius logical pixels of the
// face's centre (26.5, 26.5), where the pointer is.
TDifference Compare(const QImage& A, const QImage& B, double ARadius = 1e9)
{
    TDifference D;
    long Total = 0, Over = 0, Pixels = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X) {
            if (std::hypot(X + 0.5 - 26.5, Y + 0.5 - 26.5) > ARadius)
                continue;
            ++Pixels;
            const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
            const int Channels[] = {std::abs(qRed(P) - qRed(Q)), std::abs(qGreen(P) - qGreen(Q)), std::abs(qBlue(P) - qBlue(Q))};
            Total += Channels[0] + Channels[1] + Channels[2];
            Over += *std::max_element(std::begin(Channels), std::end(Channels)) > TDifference::Threshold;
        }
    D.MeanChannel = Total / (3.0 * Pixels);
    D.ShareOver = Over / double(Pixels);
    return D;
}

QString PictureName(const TShape& AShape)
{
    return QString("dial-%1.png").arg(AShape.Name);
}

// The 1x pictures of the dial, one per pointer shape, from this program run
// once more at 1x.
std::vector<QImage> PicturesAtOneX()
{
    QTemporaryDir Folder;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove("QT_SCALE_FACTOR");
    Environment.insert("QT_QPA_PLATFORM", "offscreen");
    Environment.insert(PictureRequest, Folder.path());
    QProcess Run;
    Run.setProcessEnvironment(Environment);
    Run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ScaledWindow.PictureIsThe1xPictureDrawnFiner"});
    EXPECT_TRUE(Run.waitForFinished(60000));
    EXPECT_EQ(Run.exitCode(), 0) << Run.readAllStandardOutput().toStdString();
    std::vector<QImage> Pictures;
    for (const TShape& Shape : Shapes)
        Pictures.push_back(QImage(Folder.filePath(PictureName(Shape))).convertToFormat(QImage::Format_RGB32));
    return Pictures;
}

double Darkness(QRgb APixel)
{
    return 1.0 - qGray(APixel) / 255.0;
}

// The long tick at 170 stands out left of the face, close to level with the
// centre. Its part outside the face, in device pixels: from the face's left
// edge to the tick's leftmost pixel at least half dark; and its thickness,
// the darkness summed across it halfway along that part.
struct TTickMeasure {
    double Length = 0;
    double Thickness = 0;
};

TTickMeasure MeasureLongTick(const QImage& APicture, double ARatio)
{
    // Logical: the face box starts at 11, the centre row is 26, and the tick
    // lies within two rows of it.
    const int Top = int(24 * ARatio), Bottom = int(std::ceil(29 * ARatio));
    const double FaceLeft = 11 * ARatio;
    int Leftmost = int(FaceLeft);
    for (int Y = Top; Y < Bottom; ++Y)
        for (int X = 0; X < int(FaceLeft); ++X)
            if (Darkness(APicture.pixel(X, Y)) >= 0.5)
                Leftmost = std::min(Leftmost, X);
    TTickMeasure M;
    M.Length = FaceLeft - Leftmost;
    const int Middle = int((FaceLeft + Leftmost) / 2);
    for (int Y = Top; Y < Bottom; ++Y)
        M.Thickness += Darkness(APicture.pixel(Middle, Y));
    return M;
}

TEST(ScaledWindow, DialKeepsItsLogicalBoundsAndRadius)
{
    TShownWindow W;
    TDialButton& D = *W.Dial;
    const double R = D.PixelRatio();
    EXPECT_EQ(D.PaintScale(), int(std::ceil(R)));
    EXPECT_EQ((QRect(D.Left(), D.Top(), D.Width(), D.Height())), QRect(56, 40, 53, 53));
    EXPECT_EQ(D.geometry(), QRect(56, 40, 53, 53));
    EXPECT_EQ(D.Radius(), 15);
    EXPECT_EQ(rotaview::TCustomDialButtonPrivate::get(D).FSize, 53);
    EXPECT_EQ(D.Center(), (TPoint{26, 26}));
    // The face is drawn at the paint scale: k canvas pixels per logical one.
    ASSERT_NE(D.Bitmap(), nullptr);
    EXPECT_EQ(D.Bitmap()->Width(), D.PaintScale() * (rotaview::TCustomDialButtonPrivate::get(D).FSize + 1));
    // Writing the bounds again, in logical pixels, changes nothing.
    D.SetBounds(56, 40, 53, 53);
    EXPECT_EQ(D.geometry(), QRect(56, 40, 53, 53));
    EXPECT_EQ(D.Radius(), 15);
}

// The measure: the scaled picture reduced by the ratio with a box filter,
// against the 1x picture, by the mean absolute difference per colour
// channel and the share of pixels with a channel more than 64 apart. A
// picture drawn with 1x metrics at 2x (hairline ticks and outlines) is far
// from it, as is one whose face or pointer lies a logical pixel away.
TEST(ScaledWindow, PictureIsThe1xPictureDrawnFiner)
{
    TShownWindow W;
    const double R = W.Dial->PixelRatio();
    if (qEnvironmentVariableIsSet(PictureRequest)) {
        ASSERT_EQ(R, 1.0);
        for (const TShape& Shape : Shapes)
            ASSERT_TRUE(W.Picture(Shape.Shape).save(QDir(qEnvironmentVariable(PictureRequest)).filePath(PictureName(Shape))));
        return;
    }
    const std::vector<QImage> OneX = PicturesAtOneX();
    // Bounds for the whole picture: at 2x the mean is 9.2 and the share
    // 4.5 %, from ticks and outline steps that fall half a logical pixel
    // apart on the finer grid; at 1.5x Qt's smooth reduction blurs as well
    // (16.1 and 11 %; the 1x picture merely enlarged by 1.5 and reduced again
    // gives 14.9). The 1x picture moved by one logical pixel gives 35.6.
    // Within 12 logical pixels of the centre, where the pointer is, they are
    // tighter: at most 3.7 and 1.8 % at 2x, 5.0 and 2.3 % at 1.5x, over the
    // four shapes.
    const bool Whole = R == std::floor(R);
    for (size_t I = 0; I < std::size(Shapes); ++I) {
        SCOPED_TRACE(testing::Message() << Shapes[I].Name << " at " << R << "x");
        const QImage Picture = W.Picture(Shapes[I].Shape);
        ASSERT_EQ(OneX[I].size(), QSize(53, 53));
        ASSERT_EQ(Picture.width(), int(std::lround(53 * R)));
        const QImage Back = Reduced(Picture, R, 53, 53);
        const TDifference All = Compare(Back, OneX[I]);
        EXPECT_LE(All.MeanChannel, Whole ? 12.0 : 20.0);
        EXPECT_LE(All.ShareOver, Whole ? 0.07 : 0.15);
        const TDifference Pointer = Compare(Back, OneX[I], 12);
        EXPECT_LE(Pointer.MeanChannel, Whole ? 6.0 : 9.0);
        EXPECT_LE(Pointer.ShareOver, Whole ? 0.04 : 0.06);
        if (R == 1.0) {
            EXPECT_EQ(All.MeanChannel, 0.0) << "the 1x picture differs from one run to the next";
        }
    }

    // Long ticks are R times as long and as thick in device pixels.
    const TTickMeasure Here = MeasureLongTick(W.Picture(psLine), R);
    const TTickMeasure There = MeasureLongTick(OneX[0], 1.0);
    EXPECT_EQ(There.Length, 10);
    EXPECT_NEAR(Here.Length, R * There.Length, 1.0) << "at " << R << "x";
    EXPECT_NEAR(Here.Thickness, R * There.Thickness, 0.5) << "at " << R << "x";
}

TEST(ScaledWindow, MouseTurnsTheDialInLogicalPixels)
{
    TShownWindow W;
    TDialButton& D = *W.Dial;
    // A press in the pointer's box, a logical rectangle, takes the capture
    // instead of stepping.
    const TRect P = D.PointerRect();
    const QPoint OnPointer((P.Left + P.Right) / 2, (P.Top + P.Bottom) / 2);
    const int32_t Before = D.Position();
    QTest::mousePress(&D, Qt::LeftButton, Qt::NoModifier, OnPointer);
    EXPECT_TRUE(D.MouseCapture());
    EXPECT_EQ(D.Position(), Before);
    // Dragged to straight right of the centre: the dial turns to 270 degrees.
    const QPoint Right(D.Center().X + 20, D.Center().Y);
    QTest::mouseMove(&D, Right);
    EXPECT_EQ(D.Position(), D.AngleToPosition(2700));
    QTest::mouseRelease(&D, Qt::LeftButton, Qt::NoModifier, Right);
    EXPECT_FALSE(D.MouseCapture());

    // A press beside the pointer steps toward it: left of the centre lies
    // below the angle now, so the value steps down.
    const int32_t Dragged = D.Position();
    QTest::mousePress(&D, Qt::LeftButton, Qt::NoModifier, QPoint(D.Center().X - 12, D.Center().Y));
    QTest::mouseRelease(&D, Qt::LeftButton, Qt::NoModifier, QPoint(D.Center().X - 12, D.Center().Y));
    EXPECT_EQ(D.Position(), Dragged - D.SmallChange());
}

} // namespace
