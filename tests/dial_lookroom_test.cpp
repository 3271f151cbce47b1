// The room a look takes round the face (scale labels, a wide value arc) and
// the dial's size: the radius whatever the order of the writes, and what a
// layout asks for and gives, pass after pass.
//
// The suite is the look's: CTest runs it at 1x and again on a screen of
// twice the density, where the pictures are compared device pixel by device
// pixel.
#include "dial/DialButton.h"
#include "TestSupport.h"
#include "platform/canvas/Colors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

constexpr TColor ArcColor = 0x2040E0;

using TSetUp = std::function<void(TDialButton&)>;

struct TLook {
    const char* Name;
    TSetUp SetUp;
    TSetUp Off;
    // At 150 x 150, when it does not hang on the font.
    int32_t Radius = 0;
};

const TLook Looks[] = {
    {"a wide arc",
     [](TDialButton& D) {
         D.SetValueArc(vaFromMin);
         D.SetValueArcColor(ArcColor);
         D.SetValueArcWidth(32);
     },
     [](TDialButton& D) { D.SetValueArc(vaNone); },
     // Half of 149 less the ticks' margin and the band's 23 pixels past the
     // ticks.
     40},
    {"labels", [](TDialButton& D) { D.SetScaleLabels(1); }, [](TDialButton& D) { D.SetScaleLabels(0); }},
    {"labels beyond a wide arc",
     [](TDialButton& D) {
         D.SetScaleLabels(2);
         D.SetValueArc(vaFromMin);
         D.SetValueArcWidth(20);
     },
     [](TDialButton& D) {
         D.SetScaleLabels(0);
         D.SetValueArc(vaNone);
     }},
};

// The device pixels the window's store holds for ADial.
QImage Shown(const TDialButton& ADial)
{
    QApplication::processEvents();
    const QWidget& Window = *ADial.window();
    const QImage& Store = *static_cast<const QImage*>(Window.backingStore()->paintDevice());
    const qreal Ratio = Window.devicePixelRatioF();
    const QRectF Device(QPointF(ADial.mapTo(&Window, QPoint(0, 0))) * Ratio, QSizeF(ADial.size()) * Ratio);
    return Store.copy(Device.toAlignedRect()).convertToFormat(QImage::Format_RGB32);
}

void ShowWithFocusElsewhere(QWidget& AWindow)
{
    auto* Focus = new QLineEdit(&AWindow);
    Focus->setGeometry(0, 0, 1, 1);
    AWindow.show();
    AWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AWindow));
    Focus->setFocus();
    QApplication::processEvents();
}

// The bounds before the look, the look before the bounds, and the geometry
// as uic writes it (Qt's setGeometry on a hidden dial, then the look) give
// one radius and one picture; the look turned off gives back the largest
// radius of a classic dial.
TEST(DialLook, TheOrderOfBoundsAndLookChangesNeitherRadiusNorPicture)
{
    for (const TLook& Look : Looks) {
        QWidget Window;
        Window.resize(500, 170);
        auto* BoundsFirst = new TDialButton(&Window);
        BoundsFirst->SetBounds(8, 8, 150, 150);
        Look.SetUp(*BoundsFirst);
        auto* LookFirst = new TDialButton(&Window);
        Look.SetUp(*LookFirst);
        LookFirst->SetBounds(166, 8, 150, 150);
        auto* Form = new TDialButton(&Window);
        Form->setGeometry(324, 8, 150, 150);
        Look.SetUp(*Form);
        for (TDialButton* D : {BoundsFirst, LookFirst, Form})
            D->SetPosition(70);
        ShowWithFocusElsewhere(Window);
        EXPECT_EQ(BoundsFirst->Radius(), LookFirst->Radius()) << Look.Name;
        EXPECT_EQ(Form->Radius(), LookFirst->Radius()) << Look.Name;
        if (Look.Radius) {
            EXPECT_EQ(LookFirst->Radius(), Look.Radius) << Look.Name;
        }
        EXPECT_EQ(Differing(Shown(*BoundsFirst), Shown(*LookFirst)), 0) << Look.Name;
        EXPECT_EQ(Differing(Shown(*Form), Shown(*LookFirst)), 0) << Look.Name;
        Look.Off(*BoundsFirst);
        EXPECT_EQ(BoundsFirst->Radius(), 63) << Look.Name;
    }
}

// A dial set to 145 x 145 and given a look, in a row or a column beside a
// line edit, the dial stretching: the layout asks it for that size, which
// keeps the radius it had; rounds of adjustSize keep it, a larger window gives a larger face
// and the same hint, and adjustSize then brings the face back. Squeezed,
// the face keeps the smallest radius and the look its room: the arc's band
// stays inside the control.
TEST(DialLook, ALayoutAsksForTheFaceAndItsRoomAndSettles)
{
    const TLook Classic{"no look", [](TDialButton&) {}, [](TDialButton&) {}};
    for (const bool Row : {true, false})
        for (const TLook& Look : {Classic, Looks[0], Looks[1], Looks[2]}) {
            SCOPED_TRACE(std::string(Look.Name) + (Row ? " in a row" : " in a column"));
            QWidget Window;
            auto* Layout = Row ? static_cast<QBoxLayout*>(new QHBoxLayout(&Window)) : new QVBoxLayout(&Window);
            auto* Dial = new TDialButton;
            Dial->SetBounds(0, 0, 145, 145);
            Look.SetUp(*Dial);
            Dial->SetPosition(100);
            const int32_t Radius = Dial->Radius();
            Layout->addWidget(Dial, 1);
            // Narrow in a row: adjustSize keeps a window within two thirds
            // of the screen, which at twice the density is 400 x 300.
            auto* Edit = new QLineEdit;
            if (Row)
                Edit->setFixedWidth(40);
            Layout->addWidget(Edit);
            ShowWithFocusElsewhere(Window);
            EXPECT_EQ(Dial->sizeHint(), QSize(145, 145));
            for (int Round = 0; Round < 4; ++Round) {
                Window.adjustSize();
                QApplication::processEvents();
                EXPECT_EQ(Dial->Radius(), Radius) << "round " << Round;
            }
            Window.resize(Window.width() + 200, Window.height() + 200);
            QApplication::processEvents();
            EXPECT_GT(Dial->Radius(), Radius);
            EXPECT_EQ(Dial->sizeHint(), QSize(145, 145));
            Window.adjustSize();
            QApplication::processEvents();
            EXPECT_EQ(Dial->Radius(), Radius);

            Window.resize(1, 1);
            QApplication::processEvents();
            EXPECT_EQ(Dial->Radius(), TCustomDialButton::MinRadius);
            const QImage Picture = Shown(*Dial);
            const QRgb Arc = rotaview::ToQColor(ArcColor).rgb();
            int OnTheEdge = 0;
            for (int X = 0; X < Picture.width(); ++X)
                OnTheEdge += (Picture.pixel(X, 0) == Arc) + (Picture.pixel(X, Picture.height() - 1) == Arc);
            for (int Y = 0; Y < Picture.height(); ++Y)
                OnTheEdge += (Picture.pixel(0, Y) == Arc) + (Picture.pixel(Picture.width() - 1, Y) == Arc);
            EXPECT_EQ(OnTheEdge, 0) << "the band is cut at the control's edge";
        }
}

} // namespace
