// The program's icon: the picture the program shows, and the icon theme tree
// (every size and the SVG) that is installed for the desktop.
#include "app/RotaviewIcon.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdlib>

namespace {

const QString IconDir = QStringLiteral(ROTAVIEW_ICON_DIR);
const QString AppId = QStringLiteral(ROTAVIEW_APP_ID);

QImage Loaded(const QString& AFile)
{
    QImage Image(AFile);
    return Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The largest difference of any channel of any pixel.
int LargestDifference(const QImage& A, const QImage& B)
{
    int Largest = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X) {
            const QRgb P = A.pixel(X, Y);
            const QRgb Q = B.pixel(X, Y);
            for (int Shift : {0, 8, 16, 24})
                Largest = std::max(Largest, std::abs(int((P >> Shift) & 0xFF) - int((Q >> Shift) & 0xFF)));
        }
    return Largest;
}

TEST(ProgramIcon, IsTheDialAt32PixelsWithTransparentCornersAndAnOpaqueFace)
{
    const QImage Icon = RotaviewIcon();
    ASSERT_EQ(Icon.size(), QSize(32, 32));
    EXPECT_EQ(Icon, RotaviewIcon(32));
    for (QPoint Corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_EQ(qAlpha(Icon.pixel(Corner)), 0);
    // The face between the centre and the rim, away from the pointer.
    EXPECT_EQ(qAlpha(Icon.pixel(20, 20)), 255);
}

// Each size of the theme is drawn afresh at that size, so it is as sharp as
// the size allows, and the file holds exactly that drawing.
TEST(ProgramIcon, EveryThemeSizeHoldsTheDrawingAtThatSize)
{
    for (int Side : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(Side);
        const QString File = IconDir + QStringLiteral("/%1x%1/apps/").arg(Side) + AppId + QStringLiteral(".png");
        const QImage Png = Loaded(File);
        ASSERT_FALSE(Png.isNull()) << File.toStdString();
        ASSERT_EQ(Png.size(), QSize(Side, Side));
        EXPECT_EQ(Png, RotaviewIcon(Side));
        EXPECT_EQ(qAlpha(Png.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(Png.pixel(Side / 2, Side / 2)), 255);
    }
}

// The SVG is the same picture: rendered at 32 pixels it matches the icon
// the program shows (both go through QPainter; the margin allows for a
// renderer that rounds a gradient stop differently).
TEST(ProgramIcon, TheScalableIconIsTheSamePicture)
{
    QSvgRenderer Svg(IconDir + QStringLiteral("/scalable/apps/") + AppId + QStringLiteral(".svg"));
    ASSERT_TRUE(Svg.isValid());
    EXPECT_EQ(Svg.viewBoxF(), QRectF(0, 0, 32, 32));
    QImage Rendered(32, 32, QImage::Format_ARGB32_Premultiplied);
    Rendered.fill(Qt::transparent);
    QPainter P(&Rendered);
    P.setRenderHint(QPainter::Antialiasing);
    Svg.render(&P);
    P.end();
    EXPECT_LE(LargestDifference(Rendered, RotaviewIcon()), 2);
}

} // namespace
