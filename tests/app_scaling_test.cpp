// The main window on a screen of another density: the dial gets the scaled
// bounds and fits its radius to them. CTest runs this once more with
// QT_SCALE_FACTOR=2.
#include "app/Unit1.h"

#include "dial/DialButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

TEST(ScaledWindow, DialGetsScaledBoundsAndTheLargestRadiusThatFits)
{
    auto Form = std::make_unique<TForm1>();
    Form1 = Form.get();
    TDialButton& D = *Form->DialButton1;
    const double R = D.PixelRatio();
    const auto Scaled = [R](int AValue) { return int(std::lround(AValue * R)); };
    EXPECT_EQ(D.Left(), Scaled(56));
    EXPECT_EQ(D.Top(), Scaled(40));
    EXPECT_EQ(D.Width(), Scaled(53));
    EXPECT_EQ(D.Height(), Scaled(53));
    EXPECT_EQ(D.Radius(), (Scaled(53) - 1) / 2 - 11);
    EXPECT_EQ(D.Size(), 2 * D.Radius() + 23);
    // On the window the dial still covers the stored logical box.
    EXPECT_EQ(D.geometry(), QRect(56, 40, 53, 53));

    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    QApplication::processEvents();
    ASSERT_NE(D.Bitmap(), nullptr);
    EXPECT_EQ(D.Bitmap()->Width(), D.Size() + 1);
    // A press on the pointer's painted box, in logical coordinates, lands on
    // it in device pixels: it takes the capture instead of stepping.
    const TRect P = D.PointerRect();
    const QPoint OnPointer(int((P.Left + P.Right) / 2 / R), int((P.Top + P.Bottom) / 2 / R));
    const int32_t Before = D.Position();
    QTest::mousePress(&D, Qt::RightButton, Qt::NoModifier, OnPointer);
    EXPECT_TRUE(D.MouseCapture());
    EXPECT_EQ(D.Position(), Before);
    QTest::mouseRelease(&D, Qt::RightButton, Qt::NoModifier, OnPointer);
    Form1 = nullptr;
}

} // namespace
