// What the window shows of a dial that drew outside a paint: the pointer's
// redraw at a new value, a repaint asked for before the next paint, and a
// caller's drawing on the canvas. Read from the window's own backing store,
// device pixel by device pixel, against a twin painted afresh at the value.
//
// CTest runs the suite once per screen density (1, 1.25, 1.5 and 2); the
// dials stand where every one of those ratios lands on whole device pixels.
#include "dial/DialButton.h"
#include "platform/canvas/Colors.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <QApplication>
#include <QBackingStore>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr TColor Background = 0x906030;
constexpr int Side = 56;

using TDialSetUp = std::function<void(TDialButton&)>;

// Two like dials at Position 20 side by side in a shown window, the focus on
// a line edit beside them: Changed is painted and then changed, Fresh is
// painted only as AFresh leaves it, the change made before it is shown.
struct TTwinDials {
    QWidget Host;
    TDialButton* Changed;
    TDialButton* Fresh;

    TTwinDials(const TDialSetUp& ASetUp, const TDialSetUp& AFresh)
    {
        QPalette P = Host.palette();
        P.setColor(QPalette::Window, rotaview::ToQColor(Background));
        Host.setPalette(P);
        Host.resize(220, 80);
        Changed = MakeDial(8, ASetUp);
        Fresh = MakeDial(72, ASetUp);
        AFresh(*Fresh);
        auto* Focus = new QLineEdit(&Host);
        Focus->setGeometry(136, 8, 76, 24);
        Host.show();
        Host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        Focus->setFocus();
        QApplication::processEvents();
    }

    // The device pixels the window's store holds for ADial.
    QImage Shown(const TDialButton& ADial)
    {
        const QImage& Store = *static_cast<const QImage*>(Host.backingStore()->paintDevice());
        const qreal Ratio = Host.devicePixelRatioF();
        const QRectF Device(QPointF(ADial.pos()) * Ratio, QSizeF(ADial.size()) * Ratio);
        return Store.copy(Device.toAlignedRect()).convertToFormat(QImage::Format_RGB32);
    }

    // The device pixels where Changed shows otherwise than Fresh.
    int Differing()
    {
        const QImage A = Shown(*Changed);
        const QImage B = Shown(*Fresh);
        int Count = 0;
        for (int Y = 0; Y < A.height(); ++Y)
            for (int X = 0; X < A.width(); ++X)
                Count += A.pixel(X, Y) != B.pixel(X, Y);
        return Count;
    }

private:
    TDialButton* MakeDial(int ALeft, const TDialSetUp& ASetUp)
    {
        auto* Dial = new TDialButton(&Host);
        Dial->SetBounds(ALeft, 8, Side, Side);
        Dial->SetButtonEdge(20);
        Dial->SetPointerSize(40);
        Dial->SetPosition(20);
        ASetUp(*Dial);
        return Dial;
    }
};

// An owner-drawn pointer: a square of its own colour in the dot box.
void SquarePointer(TCustomDialButton* ASender, TRect ARect)
{
    ASender->Canvas()->Brush.Color = clLime;
    ASender->Canvas()->FillRect(ARect);
}

struct TShapeCase {
    const char* Name;
    TDialSetUp SetUp;
};

const TShapeCase Shapes[] = {
    {"line", [](TDialButton& D) { D.SetPointerShape(psLine); }},
    {"triangle", [](TDialButton& D) { D.SetPointerShape(psTriangle); }},
    {"dot", [](TDialButton& D) { D.SetPointerShape(psDot); }},
    {"owner drawn",
     [](TDialButton& D) {
         D.SetPointerShape(psOwnerDraw);
         D.SetOnDrawPointer(SquarePointer);
     }},
    // The face away from the control's corner: its bitmap, the pointer and
    // the wipe of the pointer all stand where Alignment puts them.
    {"line, the face at the bottom of a taller control",
     [](TDialButton& D) {
         D.SetBounds(D.Left(), D.Top(), Side, Side + 16);
         D.SetAlignment(Qt::AlignHCenter | Qt::AlignBottom);
     }},
    {"line with a value arc", [](TDialButton& D) { D.SetValueArc(vaFromMin); }},
};

struct TChangeCase {
    const char* Name;
    // Made on the shown dial; then the window repaints what it was asked to.
    TDialSetUp Change;
    // What the twin is given before it is shown.
    TDialSetUp Fresh;
};

const auto ToSeventy = [](TDialButton& D) { D.SetPosition(70); };

// A repaint asked for before the window's next paint reads the dial's own
// image, not a fresh paint.
const TChangeCase Changes[] = {
    {"a new value", ToSeventy, ToSeventy},
    {"a new value, a repaint pending",
     [](TDialButton& D) {
         D.SetPosition(70);
         D.update();
     },
     ToSeventy},
    {"a Max below the value", [](TDialButton& D) { D.SetMax(10); }, [](TDialButton& D) { D.SetMax(10); }},
    {"two values, the second after the first is shown",
     [](TDialButton& D) {
         D.SetPosition(90);
         QApplication::processEvents();
         D.SetPosition(35);
     },
     [](TDialButton& D) { D.SetPosition(35); }},
};

TEST(ShownPicture, ADialChangedOnTheWindowShowsWhatAFreshPaintShows)
{
    struct TCase {
        const TShapeCase& Shape;
        const TChangeCase& Change;
        std::unique_ptr<TTwinDials> Twins;
    };
    std::vector<TCase> Cases;
    for (const TShapeCase& Shape : Shapes)
        for (const TChangeCase& Change : Changes)
            Cases.push_back({Shape, Change, std::make_unique<TTwinDials>(Shape.SetUp, Change.Fresh)});
    // Until every dial gave back the image it took for drawing before it was
    // shown: a change then draws on what the window shows.
    QTest::qWait(HeldImageGone);
    for (TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Shape.Name << " pointer, " << C.Change.Name);
        C.Change.Change(*C.Twins->Changed);
        QApplication::processEvents();
        ASSERT_EQ(C.Twins->Changed->Position(), C.Twins->Fresh->Position());
        EXPECT_EQ(C.Twins->Differing(), 0) << "at pixel ratio " << C.Twins->Host.devicePixelRatioF();
    }
}

// A caller's drawing on the canvas outside a paint lands on the device
// pixels of its canvas pixels, which are the device pixels themselves at a
// whole ratio, and nowhere else. (At a fractional ratio the window's pixels
// cannot be handed back to the control: its next paint draws it whole.)
TEST(ShownPicture, ACallersDrawingLandsOnItsOwnPixels)
{
    for (const bool Pending : {false, true}) {
        SCOPED_TRACE(Pending ? "a repaint pending" : "no repaint pending");
        const auto Nothing = [](TDialButton&) {};
        TTwinDials Twins(Nothing, Nothing);
        QTest::qWait(HeldImageGone);
        const qreal Ratio = Twins.Host.devicePixelRatioF();
        if (Ratio != Twins.Changed->PaintScale())
            GTEST_SKIP() << "a fractional ratio, " << Ratio;
        TCanvas* Canvas = Twins.Changed->Canvas();
        Canvas->Brush.Color = clRed;
        Canvas->FillRect(rotaview::Rect(4, 4, 12, 12));
        if (Pending)
            Twins.Changed->update();
        QApplication::processEvents();
        const QImage Shown = Twins.Shown(*Twins.Changed);
        const QColor Red = rotaview::ToQColor(ColorToRGB(clRed, Twins.Changed->palette()));
        const auto At = [&](int ACanvas) { return Shown.pixelColor(ACanvas, ACanvas); };
        EXPECT_EQ(At(4), Red) << "at pixel ratio " << Ratio;
        EXPECT_EQ(At(11), Red) << "at pixel ratio " << Ratio;
        EXPECT_NE(At(12), Red) << "at pixel ratio " << Ratio;
        EXPECT_NE(At(23), Red) << "at pixel ratio " << Ratio;
    }
}

} // namespace
