// Values at the ends of their ranges that the fuzzer and the storm tried:
// bounds at the 32-bit limits, mouse positions beyond them, and a radio group
// with no item selected.
#include "app/Unit1.h"

#include "dial/DialButton.h"
#include "fuzz/DialInvariants.h"
#include "platform/stock/RadioGroup.h"
#include "platform/stock/TrackBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <climits>

namespace {

using rotaview::reliability::BrokenInvariant;

TEST(Limits, BoundsAtTheEndsOfTheCoordinateRangeKeepAWidgetGeometry)
{
    struct Case {
        int Left, Top, Width, Height;
    };
    const Case Cases[] = {
        {INT_MAX, INT_MAX, 100, 100},
        {INT_MAX - 60, INT_MAX - 99, 100, 100},
        {INT_MIN, INT_MIN, 100, 100},
        {INT_MIN, INT_MAX, INT_MIN, INT_MIN},
        {-5, 7, 100, 60},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Left << ", " << C.Top << ", " << C.Width << ", " << C.Height);
        TDialButton Dial;
        Dial.SetBounds(C.Left, C.Top, C.Width, C.Height);
        // Qt keeps the far edge as a coordinate of its own: it must not wrap.
        EXPECT_TRUE(Dial.geometry().isValid());
        EXPECT_LE(int64_t(Dial.Left()) + Dial.Width(), INT_MAX);
        EXPECT_LE(int64_t(Dial.Top()) + Dial.Height(), INT_MAX);
        EXPECT_EQ(Dial.Width(), std::max(C.Width, 53));
        EXPECT_EQ(Dial.Height(), std::max(C.Height, 53));
        // The position gives way only as far as the size needs.
        if (C.Left > INT_MIN && int64_t(C.Left) + Dial.Width() < INT_MAX) {
            EXPECT_EQ(Dial.Left(), C.Left);
        }
        EXPECT_EQ(BrokenInvariant(Dial), "");
    }
}

TEST(Limits, TheLargestSidesAWidgetCanHave)
{
#if defined(__SANITIZE_ADDRESS__)
    // The backing image of a control this large is refused by the
    // allocator; under AddressSanitizer the refusal itself aborts.
    GTEST_SKIP() << "allocation beyond the sanitizer's limit";
#endif
    TDialButton Dial;
    Dial.SetBounds(0, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(Dial.Width(), QWIDGETSIZE_MAX);
    EXPECT_EQ(Dial.Height(), QWIDGETSIZE_MAX);
    EXPECT_EQ(Dial.Radius(), (QWIDGETSIZE_MAX - 1) / 2 - 11);
    EXPECT_EQ(BrokenInvariant(Dial), "");
}

TEST(Limits, MousePositionsBeyondTheCoordinateRangeKeepTheirSide)
{
    // A dial with a border, Position 50 straight up: a press far left steps
    // down, far right steps up, however far away.
    struct Case {
        double X;
        int32_t Expected;
    };
    const Case Cases[] = {
        {double(INT_MIN), 49},
        {-1e12, 49},
        {double(INT_MAX), 51},
        {1e12, 51},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "x " << C.X);
        TDialButton Dial;
        Dial.SetBorderStyle(bsSingle);
        Dial.SetBounds(0, 0, 100, 100);
        Dial.SetPosition(50);
        const QPointF At(C.X, 50);
        QMouseEvent Press(QEvent::MouseButtonPress, At, At, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&Dial, &Press);
        EXPECT_EQ(Dial.Position(), C.Expected);
        QMouseEvent Release(QEvent::MouseButtonRelease, At, At, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&Dial, &Release);
    }
}

TEST(Limits, NoItemSelectedByCodeLeavesTheDialItsTickStyle)
{
    TForm1 Form;
    Form.rg1->SetItemIndex(2);
    ASSERT_EQ(Form.DialButton1->TickStyle(), tsManual);
    Form.rg1->SetItemIndex(-1);
    EXPECT_EQ(Form.rg1->ItemIndex(), -1);
    EXPECT_EQ(Form.DialButton1->TickStyle(), tsManual);
    EXPECT_FALSE(Form.trkbar1->Enabled());
    EXPECT_EQ(BrokenInvariant(*Form.DialButton1), "");
    Form.rg1->SetItemIndex(1);
    EXPECT_EQ(Form.DialButton1->TickStyle(), tsAuto);
    EXPECT_TRUE(Form.trkbar1->Enabled());
}

} // namespace
