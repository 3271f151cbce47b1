// The shaded face kept on a layer: a dial paints the same bitmap whatever
// sizes and colours it went through before, and the same bitmap as drawing
// the face wedge by wedge straight onto it, in the classic and the themed
// style.
#include "dial/DialButton.h"
#include "dial/internal/DialFace.h"
#include "dial/internal/DialButtonPrivate.h"
#include "platform/canvas/Colors.h"
#include "platform/canvas/Themes.h"

#include <gtest/gtest.h>

#include "StyleScope.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using rotaview::BlendColors;

constexpr long double HalfPi = 1.570796326794896619231321691639751442L;

// The host's plain background, $00BBGGRR.
constexpr TColor Background = 0x906030;

// The face as the dial drew it before it kept a layer: every wedge and both
// ellipses straight onto the bitmap.
class TDirectFaceDial : public TDialButton {
public:
    using TDialButton::TDialButton;

protected:
    void PaintFace() override
    {
        TCanvas& C = *Bitmap()->Canvas();
        const int32_t R = Radius();
        const int32_t W = 2 * R + 1;
        const int32_t Size = rotaview::TCustomDialButtonPrivate::get(*this).FSize;

        C.Brush.Color = ParentBrushColor();
        C.Brush.Style = bsSolid;
        if (!rotaview::ThemeServicesEnabled())
            C.FillRect(rotaview::Rect(0, 0, Size + 1, Size + 1));

        const TPoint Saved = C.SetViewportOrg(Size / 2 - R, Size / 2 - R);
        C.Pen.Style = psClear;
        const TColor Highlight = ColorToRGB(clBtnHighlight, palette());
        const TColor Face = ColorToRGB(Color(), palette());
        const TColor Shadow = (Face & 0x00FEFEFE) >> 1;
        for (int32_t I = 0; I <= W; ++I) {
            const long double X = I * HalfPi / W;
            C.Brush.Color = BlendColors(Highlight, Face, double(std::cos(X)));
            C.Pie(0, 0, W, W, I + 1, 0, I - 1, 0);
            C.Pie(0, 0, W, W, 0, I - 1, 0, I + 1);
        }
        for (int32_t I = 0; I <= W; ++I) {
            const long double X = I * HalfPi / W;
            C.Brush.Color = BlendColors(Face, Shadow, double(1.0L - std::sin(X)));
            C.Pie(0, 0, W, W, W, I + 1, W, I - 1);
            C.Pie(0, 0, W, W, I - 1, W, I + 1, W);
        }
        C.Pen.Style = psSolid;
        C.Pen.Color = Color();
        C.Brush.Color = Color();
        const int32_t E = (ButtonEdge() * R) / 100 + 1;
        C.Ellipse(E, E, W - E, W - E);
        C.Pen.Color = clBtnText;
        C.Brush.Style = bsClear;
        C.Ellipse(0, 0, W, W);
        C.SetViewportOrg(Saved.X, Saved.Y);
    }
};

// Everything the shaded face depends on; colours left out are the host's.
struct TFaceSettings {
    const char* What;
    int Side;
    int32_t ButtonEdge;
    std::optional<TColor> Color; // none: the parent's
    std::optional<TColor> Button;
    std::optional<TColor> Light;
    std::optional<TColor> ButtonText;
};

const TFaceSettings Settings[] = {
    {"the main window's", 53, 5, {}, {}, {}, {}},
    {"no ring", 53, 0, 0x808080, {}, {}, {}},
    {"all ring", 53, 100, 0x808080, {}, {}, {}},
    {"system face colour", 53, 20, clBtnFace, 0x3366CC, {}, {}},
    {"system face colour, another palette", 53, 20, clBtnFace, 0xCC6633, {}, {}},
    {"own highlight", 53, 20, clBtnFace, 0xCC6633, 0x00FFFF, {}},
    {"own outline", 53, 20, clBtnFace, 0xCC6633, 0x00FFFF, 0x00FF00},
    {"own outline, radius 18", 60, 20, clBtnFace, 0xCC6633, 0x00FFFF, 0x00FF00},
    {"radius 18", 60, 20, 0x0000FF, {}, 0xFFFFFF, 0x000000},
    {"radius 38, white", 100, 5, 0xFFFFFF, {}, 0x000000, {}},
    {"radius 48, nearly black", 120, 100, 0x010203, {}, {}, 0xFFFFFF},
    {"radius 139", 301, 20, 0x30A050, {}, {}, {}},
    {"radius 139, no ring", 301, 0, 0x30A050, {}, {}, {}},
};

void Apply(TDialButton& ADial, const TFaceSettings& ASettings)
{
    ADial.SetBounds(ADial.Left(), ADial.Top(), ASettings.Side, ASettings.Side);
    ADial.SetButtonEdge(ASettings.ButtonEdge);
    if (ASettings.Color)
        ADial.SetColor(*ASettings.Color);
    else
        ADial.SetParentColor(true);
    QPalette P = ADial.parentWidget()->palette();
    if (ASettings.Button)
        P.setColor(QPalette::Button, rotaview::ToQColor(*ASettings.Button));
    if (ASettings.Light)
        P.setColor(QPalette::Light, rotaview::ToQColor(*ASettings.Light));
    if (ASettings.ButtonText)
        P.setColor(QPalette::ButtonText, rotaview::ToQColor(*ASettings.ButtonText));
    ADial.setPalette(P);
}

// A shown window on a plain background.
struct THost : QWidget {
    THost()
    {
        QPalette P = palette();
        P.setColor(QPalette::Window, rotaview::ToQColor(Background));
        setPalette(P);
        resize(640, 320);
    }

    // A dial that never takes the focus, so no focus frame differs.
    template <class TDial> TDial* Add(int ALeft)
    {
        auto* Dial = new TDial(this);
        Dial->SetTabStop(false);
        Dial->SetBounds(ALeft, 0, 53, 53);
        return Dial;
    }

    void Show()
    {
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        QApplication::processEvents();
    }
};

class DialFaceCache : public TStyleTest {};

INSTANTIATE_TEST_SUITE_P(Styles, DialFaceCache, StylePaths(), StyleName);

// The count of pixels in which two bitmaps differ, over the whole bitmap or
// over the part of it within the client area; -1 when their sizes differ.
int Differences(const TDialButton& A, const TDialButton& B, bool AClientOnly = false)
{
    if (!A.Bitmap() || !B.Bitmap())
        return -1;
    const QImage& X = A.Bitmap()->Image();
    const QImage& Y = B.Bitmap()->Image();
    if (X.size() != Y.size() || X.format() != Y.format())
        return -1;
    const int Width = AClientOnly ? std::min(X.width(), A.ClientWidth()) : X.width();
    const int Height = AClientOnly ? std::min(X.height(), A.ClientHeight()) : X.height();
    int Count = 0;
    for (int Row = 0; Row < Height; ++Row)
        for (int Column = 0; Column < Width; ++Column)
            Count += X.pixel(Column, Row) != Y.pixel(Column, Row);
    return Count;
}

TEST_P(DialFaceCache, SameBitmapAsDrawingTheFaceStraightOntoIt)
{
    for (const TFaceSettings& S : Settings) {
        THost Host;
        auto* Ours = Host.Add<TDialButton>(0);
        auto* Direct = Host.Add<TDirectFaceDial>(320);
        Apply(*Ours, S);
        Apply(*Direct, S);
        Host.Show();
        EXPECT_EQ(Ours->Bitmap()->Width(), rotaview::TCustomDialButtonPrivate::get(*Ours).FSize + 1) << S.What;
        EXPECT_EQ(Differences(*Ours, *Direct), 0) << S.What;
    }
}

// One dial goes from each face to each other and back, and after every step
// paints what a fresh dial with those settings paints. The table holds pairs
// that differ in one colour, the ring or the size alone.
// At odd sides the bitmap is a pixel wider and taller than the client area;
// under themes that last row and column take no background, so they keep
// what an earlier, larger bitmap had there, with or without a layer. They
// are never shown, and left out there.
TEST_P(DialFaceCache, BitmapDoesNotDependOnTheFacesBefore)
{
    std::vector<std::unique_ptr<THost>> FreshHosts;
    std::vector<TDialButton*> Fresh;
    for (const TFaceSettings& S : Settings) {
        FreshHosts.push_back(std::make_unique<THost>());
        Fresh.push_back(FreshHosts.back()->Add<TDialButton>(0));
        Apply(*Fresh.back(), S);
        FreshHosts.back()->Show();
    }
    THost Host;
    auto* Travelled = Host.Add<TDialButton>(0);
    Host.Show();
    const auto Visit = [&](size_t AIndex, size_t AFrom) {
        Apply(*Travelled, Settings[AIndex]);
        QApplication::processEvents();
        EXPECT_EQ(Differences(*Travelled, *Fresh[AIndex], rotaview::ThemeServicesEnabled()), 0)
            << Settings[AIndex].What << ", after " << Settings[AFrom].What;
    };
    for (size_t Target = 0; Target < std::size(Settings); ++Target)
        for (size_t Other = 0; Other < std::size(Settings); ++Other) {
            if (Other == Target)
                continue;
            Visit(Other, Target);
            Visit(Target, Other);
        }
}

// The bitmap's canvas is in reach of any caller through Bitmap(): its pen
// width and its origin reach the face as they did when it was drawn there.
TEST_P(DialFaceCache, CanvasSettingsOfTheBitmapAreHonoured)
{
    struct {
        const char* What;
        void (*Change)(TCanvas&);
    } const Cases[] = {
        {"a wide pen", [](TCanvas& C) { C.Pen.Width = 3; }},
        {"a pen of width 2", [](TCanvas& C) { C.Pen.Width = 2; }},
        {"a moved origin", [](TCanvas& C) { C.SetViewportOrg(2, 3); }},
    };
    for (const auto& Case : Cases) {
        THost Host;
        auto* Ours = Host.Add<TDialButton>(0);
        auto* Direct = Host.Add<TDirectFaceDial>(320);
        Apply(*Ours, Settings[3]);
        Apply(*Direct, Settings[3]);
        Host.Show();
        const TPoint Origin = Ours->Bitmap()->Canvas()->ViewportOrg();
        Case.Change(*Ours->Bitmap()->Canvas());
        Case.Change(*Direct->Bitmap()->Canvas());
        const TPoint Changed = Ours->Bitmap()->Canvas()->ViewportOrg();
        // A new colour marks the face stale and asks for a repaint.
        Ours->SetColor(0x4080C0);
        Direct->SetColor(0x4080C0);
        QApplication::processEvents();
        EXPECT_EQ(Differences(*Ours, *Direct), 0) << Case.What;
        EXPECT_EQ(Ours->Bitmap()->Canvas()->ViewportOrg(), Changed) << Case.What;
        Ours->Bitmap()->Canvas()->SetViewportOrg(Origin.X, Origin.Y);
    }
}

TEST_P(DialFaceCache, FacePaintLeavesTheOutlinePenForTheTicks)
{
    THost Host;
    auto* Dial = Host.Add<TDialButton>(0);
    Dial->SetTickStyle(tsNone);
    Dial->SetColor(0x123456);
    Host.Show();
    ASSERT_FALSE(Dial->BitmapInvalid());
    const TCanvas& C = *Dial->Bitmap()->Canvas();
    EXPECT_EQ(C.Pen.Style, psSolid);
    EXPECT_EQ(C.Pen.Color, clBtnText);
    EXPECT_EQ(C.Brush.Style, bsClear);
    EXPECT_EQ(C.Brush.Color, TColor(0x123456));
    EXPECT_EQ(C.ViewportOrg(), (TPoint{0, 0}));
}

} // namespace

namespace {

// Faces drawn once and shared: like dials hold one face image between them
// until one of them draws on its own bitmap.
class DialSharedFace : public TStyleTest {};

INSTANTIATE_TEST_SUITE_P(Styles, DialSharedFace, StylePaths(), StyleName);

bool SamePixels(const TDialButton& A, const TDialButton& B)
{
    return A.Bitmap()->Image().constBits() == B.Bitmap()->Image().constBits();
}

TEST_P(DialSharedFace, LikeDialsHoldOneFaceImage)
{
    THost Host;
    auto* First = Host.Add<TDialButton>(0);
    auto* Second = Host.Add<TDialButton>(100);
    auto* Unlike = Host.Add<TDialButton>(200);
    First->SetParams(10, 0, 100);
    Second->SetParams(70, 0, 100);
    Unlike->SetButtonEdge(30);
    Host.Show();
    ASSERT_TRUE(First->Bitmap() && Second->Bitmap() && Unlike->Bitmap());
    EXPECT_TRUE(SamePixels(*First, *Second));
    EXPECT_EQ(First->Bitmap()->Image().cacheKey(), Second->Bitmap()->Image().cacheKey());
    EXPECT_FALSE(SamePixels(*First, *Unlike));
}

// Each way of drawing on a dial's own bitmap gives that dial a copy of its
// own, with the drawing; its like neighbour keeps the face as it was.
TEST_P(DialSharedFace, DrawingOnTheBitmapDetachesFromTheSharedFace)
{
    constexpr TColor Mark = 0x00FF00;
    struct {
        const char* What;
        void (*Draw)(TDialButton&);
        TPoint Where;
    } const Cases[] = {
        {"a tick added", [](TDialButton& D) { D.SetTick(50, tlLong); }, TPoint{26, 6}},
        {"a pixel set", [](TDialButton& D) { D.Bitmap()->Canvas()->SetPixel(26, 26, Mark); }, TPoint{26, 26}},
        {"an owner-draw handler",
         [](TDialButton& D) {
             D.SetOnDrawPointer([&D](TCustomDialButton*, TRect) { D.Bitmap()->Canvas()->SetPixel(26, 26, Mark); });
             D.SetPointerShape(psOwnerDraw);
             D.SetPosition(40);
         },
         TPoint{26, 26}},
    };
    for (const auto& Case : Cases) {
        THost Host;
        auto* Drawn = Host.Add<TDialButton>(0);
        auto* Neighbour = Host.Add<TDialButton>(100);
        Drawn->SetTickStyle(tsManual);
        Neighbour->SetTickStyle(tsManual);
        Host.Show();
        ASSERT_TRUE(SamePixels(*Drawn, *Neighbour)) << Case.What;
        const QImage Before = Neighbour->Bitmap()->Image().copy();
        const TColor Under = Drawn->Bitmap()->Canvas()->Pixel(Case.Where.X, Case.Where.Y);

        Case.Draw(*Drawn);
        QApplication::processEvents();
        EXPECT_FALSE(SamePixels(*Drawn, *Neighbour)) << Case.What;
        EXPECT_NE(Drawn->Bitmap()->Canvas()->Pixel(Case.Where.X, Case.Where.Y), Under) << Case.What;
        EXPECT_EQ(Neighbour->Bitmap()->Image(), Before) << Case.What;
    }
}

} // namespace
