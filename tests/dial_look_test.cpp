// The dial's look beyond the classic one, as the window shows it: the value
// arc from Min and from DefaultPos on a plain and a skewed arc, the labels on
// the scale and their new font or palette, the flat face, filmstrip and SVG
// skins, inverted ones too; a change of value drawn outside a paint against
// a twin painted afresh; broken skins and drawings that name other files;
// and every default drawing the classic dial.
//
// The pictures are read from the window's backing store, device pixel by
// device pixel. CTest runs the suite at 1x and again on a screen of twice
// the density, where every canvas pixel is a device pixel too.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialLook.h"
#include "platform/canvas/Colors.h"
#include "platform/canvas/Skin.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include "ReportLog.h"
#include "TestSupport.h"

#include <QApplication>
#include <QBackingStore>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

namespace {

constexpr TColor Background = 0x906030;
constexpr TColor ArcColor = 0x2040E0;

using TSetUp = std::function<void(TDialButton&)>;

// Dials in a shown window on a plain background, the focus on a line edit
// beside them so no dial draws its focus frame.
struct TLookWindow {
    QWidget Host;

    TLookWindow()
    {
        QPalette P = Host.palette();
        P.setColor(QPalette::Window, rotaview::ToQColor(Background));
        Host.setPalette(P);
        Host.resize(640, 200);
    }

    TDialButton* Add(int ALeft, int ASide, const TSetUp& ASetUp, int ATop = 8)
    {
        auto* Dial = new TDialButton(&Host);
        Dial->SetBounds(ALeft, ATop, ASide, ASide);
        Dial->SetPosition(20);
        ASetUp(*Dial);
        return Dial;
    }

    QLineEdit* Focus = nullptr;

    void Show()
    {
        Focus = new QLineEdit(&Host);
        Focus->setGeometry(8, 170, 60, 24);
        Host.show();
        Host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
        Focus->setFocus();
        QApplication::processEvents();
    }

    // The device pixels the window's store holds for ADial.
    QImage Shown(const TDialButton& ADial)
    {
        QApplication::processEvents();
        const QImage& Store = *static_cast<const QImage*>(Host.backingStore()->paintDevice());
        const qreal Ratio = Host.devicePixelRatioF();
        const QRectF Device(QPointF(ADial.pos()) * Ratio, QSizeF(ADial.size()) * Ratio);
        return Store.copy(Device.toAlignedRect()).convertToFormat(QImage::Format_RGB32);
    }
};

QRgb Rgb(TColor AColor, const QWidget& AWidget)
{
    return rotaview::ToQColor(ColorToRGB(AColor, AWidget.palette())).rgb();
}

// The pixel ARadius logical pixels from the dial's centre at AnAngle, in a
// picture of the dial taken at its paint scale.
QRgb At(const QImage& APicture, const TDialButton& ADial, TDialAngle AnAngle, double ARadius)
{
    const int K = ADial.PaintScale();
    const double A = ADial.AngleToRad(AnAngle);
    const double X = K * ADial.Center().X + K / 2.0 - std::sin(A) * K * ARadius;
    const double Y = K * ADial.Center().Y + K / 2.0 + std::cos(A) * K * ARadius;
    return APicture.pixel(int(std::floor(X)), int(std::floor(Y)));
}

// How far apart two colours are: the largest difference of a channel.
int Distance(QRgb A, QRgb B)
{
    return std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)), std::abs(qBlue(A) - qBlue(B))});
}

// Skins written for the tests: a filmstrip of frames each one solid colour,
// stacked down or across, and an SVG drawing of a bar pointing up from the
// middle on a transparent ground.
struct TSkins {
    QTemporaryDir Folder;
    static inline const QColor FrameColors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};

    QString Strip(bool AAcross)
    {
        const int Side = 16, Count = int(std::size(FrameColors));
        QImage Image(AAcross ? Side * Count : Side, AAcross ? Side : Side * Count, QImage::Format_RGB32);
        for (int I = 0; I < Count; ++I) {
            QPainter P(&Image);
            P.fillRect(AAcross ? QRect(I * Side, 0, Side, Side) : QRect(0, I * Side, Side, Side), FrameColors[I]);
        }
        const QString Path = Folder.filePath(AAcross ? QStringLiteral("across.png") : QStringLiteral("down.png"));
        EXPECT_TRUE(Image.save(Path));
        return Path;
    }

    // Frames of a soft grey knob whose white lamp goes round it, frame by
    // frame: neighbouring frames differ only about the lamp.
    QString Lamps()
    {
        const int Side = 32, Count = 12;
        QImage Image(Side, Side * Count, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
        QPainter P(&Image);
        P.setRenderHint(QPainter::Antialiasing);
        P.setPen(Qt::NoPen);
        for (int I = 0; I < Count; ++I) {
            const QPointF Middle(Side / 2.0, I * Side + Side / 2.0);
            P.setBrush(QColor(90, 90, 100));
            P.drawEllipse(Middle, 14.5, 14.5);
            const double A = (30 + 300.0 * I / (Count - 1)) * std::numbers::pi / 180;
            P.setBrush(Qt::white);
            P.drawEllipse(Middle + QPointF(-std::sin(A), std::cos(A)) * 10, 2.5, 2.5);
        }
        P.end();
        const QString Path = Folder.filePath(QStringLiteral("lamps.png"));
        EXPECT_TRUE(Image.save(Path));
        return Path;
    }

    QString Bar()
    {
        return Write(QStringLiteral("bar.svg"),
                     "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                     "<rect x='44' y='4' width='12' height='46' fill='#ff0000'/></svg>");
    }

    QString Write(const QString& AName, const QByteArray& ABytes)
    {
        const QString Path = Folder.filePath(AName);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(ABytes);
        return Path;
    }
};

// ---- The value arc.

struct TArcCase {
    const char* Name;
    TSetUp SetUp;
    int32_t From;
    int32_t To;
};

const TArcCase ArcCases[] = {
    {"from Min", [](TDialButton& D) { D.SetValueArc(vaFromMin), D.SetPosition(70); }, 0, 70},
    {"from Min, at Min", [](TDialButton& D) { D.SetValueArc(vaFromMin), D.SetPosition(0); }, 0, 0},
    {"from the default, clockwise",
     [](TDialButton& D) { D.SetValueArc(vaFromDefault), D.SetDefaultPos(50), D.SetPosition(85); }, 50, 85},
    {"from the default, counter-clockwise",
     [](TDialButton& D) { D.SetValueArc(vaFromDefault), D.SetDefaultPos(50), D.SetPosition(15); }, 50, 15},
    {"from a default beyond Max, clamped",
     [](TDialButton& D) { D.SetValueArc(vaFromDefault), D.SetDefaultPos(5000), D.SetPosition(40); }, 100, 40},
    {"on a skewed arc",
     [](TDialButton& D) { D.SetValueArc(vaFromMin), D.SetSkew(0.3), D.SetPosition(10); }, 0, 10},
    {"without ticks",
     [](TDialButton& D) { D.SetValueArc(vaFromMin), D.SetTickStyle(tsNone), D.SetPosition(60); }, 0, 60},
};

// Along the middle of the band, a few degrees clear of its ends: the arc's
// colour between its start and the pointer, and nowhere else on the scale.
TEST(DialLook, TheValueArcRunsFromItsStartToThePointer)
{
    TLookWindow Window;
    std::vector<TDialButton*> Dials;
    int Left = 8;
    for (const TArcCase& Case : ArcCases) {
        Dials.push_back(Window.Add(Left, 80, [&](TDialButton& D) {
            D.SetValueArcColor(ArcColor);
            D.SetValueArcWidth(5);
            Case.SetUp(D);
        }));
        Left += 88;
    }
    Window.Show();
    for (size_t I = 0; I < Dials.size(); ++I) {
        const TDialButton& Dial = *Dials[I];
        SCOPED_TRACE(ArcCases[I].Name);
        const QImage Picture = Window.Shown(Dial);
        const int Low = std::min(Dial.PositionToAngle(ArcCases[I].From), Dial.PositionToAngle(ArcCases[I].To));
        const int High = std::max(Dial.PositionToAngle(ArcCases[I].From), Dial.PositionToAngle(ArcCases[I].To));
        const double Middle = Dial.Radius() + 1 + 2.5;
        for (int A = Dial.MinAngle(); A <= Dial.MaxAngle(); A += 25) {
            const bool Inside = A > Low + 30 && A < High - 30;
            const bool Outside = A < Low - 30 || A > High + 30;
            if (!Inside && !Outside)
                continue;
            EXPECT_EQ(At(Picture, Dial, TDialAngle(A), Middle) == Rgb(ArcColor, Dial), Inside) << "at angle " << A;
        }
    }
}

// ---- A change drawn outside a paint, against a twin painted afresh.

struct TLookCase {
    const char* Name;
    TSetUp SetUp;
};

struct TTwins {
    TDialButton* Changed;
    TDialButton* Fresh;
};

// Each look on a dial in a row of AWindow and on its twin below it, the
// twin at AFreshPosition, the window shown until every dial gave back the
// image it took for drawing before it was shown: a change then draws on
// what the window shows.
std::vector<TTwins> ShowTwins(TLookWindow& AWindow, const std::vector<TLookCase>& ALooks, int32_t AFreshPosition)
{
    std::vector<TTwins> Twins;
    int Left = 8;
    for (const TLookCase& Look : ALooks) {
        TDialButton* Changed = AWindow.Add(Left, 72, Look.SetUp);
        TDialButton* Fresh = AWindow.Add(Left, 72, Look.SetUp, 88);
        Fresh->SetPosition(AFreshPosition);
        Twins.push_back({Changed, Fresh});
        Left += 80;
    }
    AWindow.Host.resize(Left, 180);
    AWindow.Show();
    QTest::qWait(HeldImageGone);
    return Twins;
}

TEST(DialLook, AChangeOfValueShowsWhatAFreshPaintShows)
{
    TSkins Skins;
    const QString Strip = Skins.Strip(false);
    const QString Bar = Skins.Bar();
    const QString Lamps = Skins.Lamps();
    const std::vector<TLookCase> Looks = {
        {"arc from Min", [](TDialButton& D) { D.SetValueArc(vaFromMin); }},
        {"wide arc from the default",
         [](TDialButton& D) { D.SetValueArc(vaFromDefault), D.SetDefaultPos(45), D.SetValueArcWidth(9); }},
        {"flat face, arc", [](TDialButton& D) { D.SetFaceStyle(fsFlat), D.SetValueArc(vaFromMin); }},
        {"flat face, triangle", [](TDialButton& D) { D.SetFaceStyle(fsFlat), D.SetPointerShape(psTriangle); }},
        {"labels, arc", [](TDialButton& D) { D.SetRadius(20), D.SetScaleLabels(5), D.SetValueArc(vaFromMin); }},
        {"filmstrip, arc", [&](TDialButton& D) { D.SetSkinFile(Strip), D.SetValueArc(vaFromMin); }},
        {"drawing", [&](TDialButton& D) { D.SetSkinFile(Bar); }},
        {"lamps", [&](TDialButton& D) { D.SetSkinFile(Lamps); }},
        {"drawing, wide arc", [&](TDialButton& D) { D.SetSkinFile(Bar), D.SetValueArc(vaFromMin), D.SetValueArcWidth(12); }},
    };
    const auto Change = [](TDialButton& D) {
        D.SetPosition(90);
        QApplication::processEvents();
        D.SetPosition(55);
    };
    TLookWindow Window;
    const std::vector<TTwins> Twins = ShowTwins(Window, Looks, 55);
    for (size_t I = 0; I < Twins.size(); ++I) {
        SCOPED_TRACE(Looks[I].Name);
        Change(*Twins[I].Changed);
        EXPECT_FALSE(Twins[I].Changed->BitmapInvalid()) << "the value's change made the face stale";
        EXPECT_EQ(Differing(Window.Shown(*Twins[I].Changed), Window.Shown(*Twins[I].Fresh)), 0)
            << "at pixel ratio " << Window.Host.devicePixelRatioF();
    }
}

// A skin turned value by value, up and back down, so frames and turns come
// again, some steps keep the frame and the arc's start moves on the way:
// at every step the dial shows what painting it afresh shows.
TEST(DialLook, ASkinTurnedStepByStepShowsWhatAFreshPaintShowsAtEveryStep)
{
    TSkins Skins;
    const QString Lamps = Skins.Lamps();
    const QString Bar = Skins.Bar();
    const std::vector<TLookCase> Looks = {
        {"lamps", [&](TDialButton& D) { D.SetSkinFile(Lamps); }},
        {"lamps, arc from the default",
         [&](TDialButton& D) { D.SetSkinFile(Lamps), D.SetValueArc(vaFromDefault), D.SetDefaultPos(40); }},
        {"drawing", [&](TDialButton& D) { D.SetSkinFile(Bar); }},
        {"drawing, wide arc", [&](TDialButton& D) { D.SetSkinFile(Bar), D.SetValueArc(vaFromMin), D.SetValueArcWidth(12); }},
    };
    TLookWindow Window;
    std::vector<TDialButton*> Dials;
    for (const TLookCase& Look : Looks)
        Dials.push_back(Window.Add(8 + 130 * int(Dials.size()), 120, Look.SetUp));
    Window.Host.resize(8 + 130 * int(Dials.size()), 200);
    Window.Show();
    QTest::qWait(HeldImageGone);
    std::vector<int32_t> Steps;
    for (int32_t P = 0; P <= 100; P += 3)
        Steps.push_back(P);
    for (int32_t P = 99; P >= 0; P -= 11)
        Steps.push_back(P);
    for (const int32_t Position : Steps) {
        for (TDialButton* Dial : Dials) {
            Dial->SetPosition(Position);
            if (Position == 51)
                Dial->SetDefaultPos(70);
        }
        for (size_t I = 0; I < Dials.size(); ++I) {
            SCOPED_TRACE(testing::Message() << Looks[I].Name << " at " << Position);
            const QImage Changed = Window.Shown(*Dials[I]);
            Dials[I]->Invalidate();
            ASSERT_EQ(Differing(Changed, Window.Shown(*Dials[I])), 0);
        }
    }
}

// A dial that does not track, turned ahead of its value: the value arc, a
// filmstrip and a drawing show the pointer's value, pixel for pixel as a
// dial at that value shows it, also when painted afresh; the value stays.
TEST(DialLook, WithoutTrackingTheLookFollowsThePointer)
{
    TSkins Skins;
    const QString Strip = Skins.Strip(false);
    const QString Bar = Skins.Bar();
    const QString Lamps = Skins.Lamps();
    const std::vector<TLookCase> Looks = {
        {"arc from Min", [](TDialButton& D) { D.SetValueArc(vaFromMin); }},
        {"filmstrip, arc", [&](TDialButton& D) { D.SetSkinFile(Strip), D.SetValueArc(vaFromMin); }},
        {"lamps, arc from the default",
         [&](TDialButton& D) { D.SetSkinFile(Lamps), D.SetValueArc(vaFromDefault), D.SetDefaultPos(40); }},
        {"drawing, wide arc", [&](TDialButton& D) { D.SetSkinFile(Bar), D.SetValueArc(vaFromMin), D.SetValueArcWidth(12); }},
    };
    TLookWindow Window;
    const std::vector<TTwins> Twins = ShowTwins(Window, Looks, 75);
    for (size_t I = 0; I < Twins.size(); ++I) {
        SCOPED_TRACE(Looks[I].Name);
        TDialButton& Ahead = *Twins[I].Changed;
        Ahead.setTracking(false);
        Ahead.setSliderDown(true);
        Ahead.setSliderPosition(75);
        ASSERT_EQ(Ahead.Position(), 20);
        EXPECT_EQ(Differing(Window.Shown(Ahead), Window.Shown(*Twins[I].Fresh)), 0)
            << "at pixel ratio " << Window.Host.devicePixelRatioF();
        Ahead.Invalidate();
        EXPECT_EQ(Differing(Window.Shown(Ahead), Window.Shown(*Twins[I].Fresh)), 0) << "painted afresh";
    }
}

// The focus frame, drawn outside a paint as the focus comes and goes, takes
// nothing of the arc or the pointer into the face: a later change of value
// wipes back to the face alone.
TEST(DialLook, AFocusFrameBetweenChangesLeavesNoTraceOfTheArc)
{
    TLookWindow Window;
    const TSetUp SetUp = [](TDialButton& D) { D.SetValueArc(vaFromMin), D.SetFaceStyle(fsFlat), D.SetPosition(70); };
    TDialButton* Changed = Window.Add(8, 72, SetUp);
    TDialButton* Fresh = Window.Add(88, 72, SetUp);
    Fresh->SetPosition(30);
    Window.Show();
    QTest::qWait(HeldImageGone);
    Changed->setFocus();
    QApplication::processEvents();
    Window.Focus->setFocus();
    QApplication::processEvents();
    Changed->SetPosition(30);
    EXPECT_EQ(Differing(Window.Shown(*Changed), Window.Shown(*Fresh)), 0);
}

// A new DefaultPos moves the start of an arc from it at once.
TEST(DialLook, ANewDefaultMovesTheArcsStart)
{
    TLookWindow Window;
    const TSetUp SetUp = [](TDialButton& D) { D.SetValueArc(vaFromDefault), D.SetDefaultPos(80), D.SetPosition(40); };
    TDialButton* Changed = Window.Add(8, 72, SetUp);
    TDialButton* Fresh = Window.Add(88, 72, SetUp);
    Fresh->SetDefaultPos(10);
    Window.Show();
    QTest::qWait(HeldImageGone);
    Changed->SetDefaultPos(10);
    EXPECT_EQ(Differing(Window.Shown(*Changed), Window.Shown(*Fresh)), 0);
}

// ---- Labels.

// The values whose words a dial asked for while it painted.
std::vector<int32_t> LabelledValues(const TSetUp& ASetUp)
{
    TLookWindow Window;
    std::vector<int32_t> Asked;
    TDialButton* Dial = Window.Add(8, 150, ASetUp);
    Dial->SetRadius(30);
    Window.Show();
    Dial->SetOnValueText([&](QObject*, int32_t AValue, QString&) { Asked.push_back(AValue); });
    Dial->repaint();
    Dial->SetOnValueText(nullptr);
    return Asked;
}

TEST(DialLook, LabelsGoToEveryNthTickInTheOrderOfTheirValues)
{
    struct TCase {
        const char* Name;
        TSetUp SetUp;
        std::set<int32_t> Labelled;
    };
    const TCase Cases[] = {
        {"every third automatic tick", [](TDialButton& D) { D.SetScaleLabels(3); }, {0, 30, 60, 90, 100}},
        {"every tick", [](TDialButton& D) { D.SetScaleLabels(1), D.SetFrequency(25); }, {0, 25, 50, 75, 100}},
        {"manual ticks added out of order",
         [](TDialButton& D) {
             D.SetTickStyle(tsManual);
             D.SetTick(70, tlShort);
             D.SetTick(20, tlShort);
             D.SetTick(45, tlShort);
             D.SetScaleLabels(2);
         },
         {0, 45, 100}},
        {"ticks added around the automatic ones",
         [](TDialButton& D) {
             D.SetMax(60);
             D.SetFrequency(20);
             D.SetTick(5, tlShort);
             D.SetTick(50, tlShort);
             D.SetScaleLabels(2);
         },
         {0, 20, 50, 60}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::vector<int32_t> Asked = LabelledValues(Case.SetUp);
        EXPECT_EQ(std::set<int32_t>(Asked.begin(), Asked.end()), Case.Labelled);
    }
}

// A million ticks and a label at each: the ends are labelled and every
// value tried is a tick's, without the dial walking every tick.
TEST(DialLook, ALongListIsLabelledAtItsEnds)
{
    const std::vector<int32_t> Asked = LabelledValues([](TDialButton& D) {
        D.SetMax(1000000);
        D.SetFrequency(1);
        D.SetScaleLabels(1);
    });
    const std::set<int32_t> Values(Asked.begin(), Asked.end());
    EXPECT_TRUE(Values.count(0) && Values.count(1000000));
    EXPECT_LT(Values.size(), 2000u);
}

// In the text colour, the labels stand beyond the ticks where the control
// has room, each whole: none touches the frame's edge, where one cut off
// would end; a dial with no room beyond its ticks shows none.
TEST(DialLook, LabelsStandWholeWhereTheControlHasRoom)
{
    TLookWindow Window;
    QPalette P = Window.Host.palette();
    P.setColor(QPalette::Text, Qt::red);
    Window.Host.setPalette(P);
    const TSetUp Labels = [](TDialButton& D) {
        D.SetScaleLabels(2);
        D.SetValueSuffix(QStringLiteral("dB"));
    };
    TDialButton* Roomy = Window.Add(8, 150, Labels);
    Roomy->SetRadius(30);
    // The radius gives way to the labels' room, down to the smallest one,
    // and 80 pixels still hold no label whole.
    TDialButton* Tight = Window.Add(170, 80, Labels);
    Window.Show();
    const QRgb Red = QColor(Qt::red).rgb();
    const auto RedPixels = [&](const TDialButton& D, int AMargin) {
        const QImage Picture = Window.Shown(D);
        const int K = D.PaintScale();
        int Count = 0;
        for (int Y = 0; Y < Picture.height(); ++Y)
            for (int X = 0; X < Picture.width(); ++X) {
                const bool InMargin = X < K * AMargin || Y < K * AMargin || X >= Picture.width() - K * AMargin
                                      || Y >= Picture.height() - K * AMargin;
                Count += Picture.pixel(X, Y) == Red && (AMargin == 0 || InMargin);
            }
        return Count;
    };
    EXPECT_GT(RedPixels(*Roomy, 0), 0);
    EXPECT_EQ(RedPixels(*Tight, 0), 0);
    EXPECT_EQ(RedPixels(*Roomy, 3), 0) << "a label reaches the frame";
    // The Min label, below left of the face, and the Max label, below right,
    // beyond the ticks.
    const QImage Picture = Window.Shown(*Roomy);
    const int K = Roomy->PaintScale();
    const TPoint C{K * Roomy->Center().X, K * Roomy->Center().Y};
    const int Beyond = K * (Roomy->Radius() + 12);
    const auto RedBelow = [&](bool ALeft) {
        for (int Y = C.Y; Y < Picture.height(); ++Y)
            for (int X = ALeft ? 0 : C.X; X < (ALeft ? C.X : Picture.width()); ++X)
                if (Picture.pixel(X, Y) == Red && std::hypot(X - C.X, Y - C.Y) > Beyond)
                    return true;
        return false;
    };
    EXPECT_TRUE(RedBelow(true));
    EXPECT_TRUE(RedBelow(false));
}

// A shown labelled dial whose value changed, then given another font or
// palette, shows what a twin given it before it was shown does: the
// labels drawn in the old font or colour go at once, with no full repaint
// asked for.
TEST(DialLook, ANewFontOrPaletteRedrawsTheLabels)
{
    QFont Large = QApplication::font();
    Large.setPixelSize(17);
    QPalette RedText;
    RedText.setColor(QPalette::Text, Qt::red);
    const std::vector<TLookCase> Changes = {
        {"font", [&](TDialButton& D) { D.setFont(Large); }},
        {"palette", [&](TDialButton& D) { D.setPalette(RedText); }},
    };
    const TSetUp Labels = [](TDialButton& D) { D.SetRadius(20), D.SetScaleLabels(5); };
    TLookWindow Window;
    std::vector<TTwins> Twins;
    int Left = 8;
    for (const TLookCase& Change : Changes) {
        TDialButton* Changed = Window.Add(Left, 120, Labels);
        TDialButton* Fresh = Window.Add(Left + 130, 120, Labels);
        Change.SetUp(*Fresh);
        Fresh->SetPosition(60);
        Twins.push_back({Changed, Fresh});
        Left += 260;
    }
    Window.Host.resize(Left, 200);
    Window.Show();
    QTest::qWait(HeldImageGone);
    for (size_t I = 0; I < Twins.size(); ++I) {
        SCOPED_TRACE(Changes[I].Name);
        TDialButton& Changed = *Twins[I].Changed;
        Changed.SetPosition(60);
        QApplication::processEvents();
        ASSERT_GT(Differing(Window.Shown(Changed), Window.Shown(*Twins[I].Fresh)), 0) << "the change shows nothing";
        Changes[I].SetUp(Changed);
        EXPECT_EQ(Differing(Window.Shown(Changed), Window.Shown(*Twins[I].Fresh)), 0)
            << "at pixel ratio " << Window.Host.devicePixelRatioF();
    }
}

// ---- The flat face.

// The face is one colour from its rim to its middle, away from the pointer
// and the ticks, whatever ButtonEdge says; its rim is the palette's mid
// colour; the pointer's edges are soft, with colours between the pointer's
// and the face's, which the classic face never draws.
TEST(DialLook, TheFlatFaceIsUnshadedAndItsPointerSmooth)
{
    TLookWindow Window;
    constexpr TColor Face = 0x30C0F0;
    const auto Flat = [](int AnEdge) {
        return [AnEdge](TDialButton& D) {
            D.SetColor(Face);
            D.SetFaceStyle(fsFlat);
            D.SetButtonEdge(AnEdge);
            D.SetPosition(40);
        };
    };
    TDialButton* Thin = Window.Add(8, 80, Flat(5));
    TDialButton* Wide = Window.Add(96, 80, Flat(40));
    TDialButton* Classic = Window.Add(184, 80, [](TDialButton& D) {
        D.SetColor(Face);
        D.SetPosition(40);
    });
    Window.Show();
    const QImage Picture = Window.Shown(*Thin);
    EXPECT_EQ(Differing(Picture, Window.Shown(*Wide)), 0) << "ButtonEdge changed the flat face";
    const int32_t R = Thin->Radius();
    // Straight down lies in the scale's gap, clear of the ticks; the rim's
    // pixel there is the mid colour, but for the smoothing of its edges.
    EXPECT_LT(Distance(At(Picture, *Thin, 0, R), Rgb(clMid, *Thin)), 24) << "the rim";
    for (int A = 2000; A <= 3400; A += 100)
        for (double Out = 0; Out < R - 1.5; Out += 2)
            ASSERT_EQ(At(Picture, *Thin, TDialAngle(A), Out), Rgb(Face, *Thin)) << "at angle " << A << ", " << Out;
    const auto SoftPixels = [&](const TDialButton& D) {
        const QImage Shown = Window.Shown(D);
        std::set<QRgb> Colors;
        const TDialAngle Pointer = D.PositionToAngle(D.Position());
        for (double Out = 4; Out < R - 4; Out += 0.25)
            for (const int Across : {-30, -15, 0, 15, 30})
                Colors.insert(At(Shown, D, TDialAngle(Pointer + Across), Out));
        Colors.erase(Rgb(Face, D));
        Colors.erase(Rgb(clBtnText, D));
        return Colors.size();
    };
    EXPECT_GT(SoftPixels(*Thin), 0u);
    EXPECT_EQ(SoftPixels(*Classic), 0u);
}

// ---- Skins.

// The middle of the face shows the frame of the pointer's share of the
// arc, rounded: frames are 0..4 here. Inverted, Min stands at the arc's end
// and shows the last frame.
TEST(DialLook, AFilmstripShowsTheFrameOfThePosition)
{
    struct TCase {
        bool Across;
        int32_t Position;
        double Skew;
        int Frame;
        bool Inverted = false;
    };
    const TCase Cases[] = {
        {false, 0, 1, 0},        {false, 100, 1, 4},      {false, 50, 1, 2},      {false, 60, 1, 2},
        {false, 65, 1, 3},       {true, 87, 1, 3},        {true, 88, 1, 4},       {true, 50, 2, 1},
        {false, 0, 1, 4, true},  {false, 100, 1, 0, true}, {true, 65, 1, 1, true}, {true, 50, 2, 3, true},
    };
    TSkins Skins;
    TLookWindow Window;
    std::vector<TDialButton*> Dials;
    int Left = 8;
    for (const TCase& Case : Cases) {
        Dials.push_back(Window.Add(Left, 60, [&](TDialButton& D) {
            D.SetSkinFile(Skins.Strip(Case.Across));
            D.SetSkew(Case.Skew);
            D.SetPosition(Case.Position);
            D.setInvertedAppearance(Case.Inverted);
        }));
        Left += 70;
    }
    Window.Host.resize(Left, 200);
    Window.Show();
    for (size_t I = 0; I < Dials.size(); ++I) {
        SCOPED_TRACE(testing::Message() << "position " << Cases[I].Position << ", skew " << Cases[I].Skew
                                        << (Cases[I].Inverted ? ", inverted" : ""));
        const QImage Picture = Window.Shown(*Dials[I]);
        EXPECT_EQ(QColor(At(Picture, *Dials[I], 0, 0)), TSkins::FrameColors[Cases[I].Frame]);
    }
}

// A WebP filmstrip is read as a PNG one is, frame by frame; lossless here,
// so each frame keeps its colour. Qt reads WebP through an image plugin
// that a system may lack.
TEST(DialLook, AWebPFilmstripGivesItsFrames)
{
    if (!QImageReader::supportedImageFormats().contains("webp") || !QImageWriter::supportedImageFormats().contains("webp"))
        GTEST_SKIP() << "Qt's WebP image plugin is not installed (qt6-image-formats-plugins)";
    TSkins Skins;
    const QImage Png(Skins.Strip(true));
    const QString Path = Skins.Folder.filePath(QStringLiteral("across.webp"));
    QImageWriter Writer(Path, "webp");
    Writer.setQuality(100);
    ASSERT_TRUE(Writer.write(Png)) << Writer.errorString().toStdString();
    const std::shared_ptr<const TSkin> Skin = TSkin::Load(Path);
    EXPECT_FALSE(Skin->Vector());
    ASSERT_EQ(Skin->Frames(), int(std::size(TSkins::FrameColors)));
    for (int Frame = 0; Frame < Skin->Frames(); ++Frame)
        EXPECT_EQ(QColor(Skin->Picture(24, Frame).pixel(12, 12)), TSkins::FrameColors[Frame]) << "frame " << Frame;
}

// The drawing's bar, drawn pointing up, points where the pointer stands;
// the opposite side of the face stays clear.
TEST(DialLook, ADrawingTurnsWithThePointer)
{
    TSkins Skins;
    const QString Bar = Skins.Bar();
    TLookWindow Window;
    std::vector<TDialButton*> Dials;
    for (const int32_t Position : {0, 30, 50, 100})
        Dials.push_back(Window.Add(8 + 90 * int(Dials.size()), 80, [&](TDialButton& D) {
            D.SetSkinFile(Bar);
            D.SetPosition(Position);
        }));
    Window.Show();
    const QRgb Red = QColor(Qt::red).rgb();
    for (const TDialButton* Dial : Dials) {
        SCOPED_TRACE(testing::Message() << "position " << Dial->Position());
        const QImage Picture = Window.Shown(*Dial);
        const TDialAngle Pointer = Dial->PositionToAngle(Dial->Position());
        const double Along = Dial->Radius() * 0.6;
        EXPECT_EQ(At(Picture, *Dial, Pointer, Along), Red);
        EXPECT_NE(At(Picture, *Dial, TDialAngle(Pointer + 1800), Along), Red);
        EXPECT_NE(At(Picture, *Dial, TDialAngle(Pointer + 900), Along), Red);
    }
}

// A dial wearing the skin Good beside a twin wearing it too: a file that
// cannot be used raises, naming it and why, and the dial shows and keeps the
// skin it had; the Qt writer reports the failure instead.
struct TRefusal {
    const char* Name;
    QString Path;
    const char* Reason;
};

void ExpectRefused(TLookWindow& AWindow, TDialButton& ADial, const TDialButton& ATwin, const TRefusal& ACase)
{
    SCOPED_TRACE(ACase.Name);
    const QString Good = ADial.SkinFile();
    try {
        ADial.SetSkinFile(ACase.Path);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidOperation& E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(ACase.Path)) << E.what();
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(QLatin1String(ACase.Reason))) << E.what();
    }
    TReportLog Log;
    ADial.setSkinFile(ACase.Path);
    EXPECT_EQ(Log.Texts.size(), 1);
    EXPECT_EQ(ADial.SkinFile(), Good);
    EXPECT_FALSE(ADial.BitmapInvalid());
    EXPECT_EQ(Differing(AWindow.Shown(ADial), AWindow.Shown(ATwin)), 0);
}

// The empty name brings the drawn face back.
TEST(DialLook, ASkinThatCannotBeUsedLeavesTheDialAsItWas)
{
    TSkins Skins;
    const QString Good = Skins.Strip(false);
    // Qt reads GIF but does not write it: one pixel, by its bytes.
    const QString Gif = Skins.Write(QStringLiteral("picture.gif"),
                                    QByteArray::fromHex("474946383961010001008000000000"
                                                        "00ffffff2c00000000010001000002024401003b"));
    const TRefusal Cases[] = {
        {"a missing file", Skins.Folder.filePath(QStringLiteral("none.png")), "No such file"},
        {"garbage", Skins.Write(QStringLiteral("garbage.png"), QByteArray(300, '\x07')), "not a PNG, JPEG, WebP or SVG"},
        {"an empty file", Skins.Write(QStringLiteral("empty.png"), QByteArray()), "not a PNG, JPEG, WebP or SVG"},
        {"a broken drawing", Skins.Write(QStringLiteral("broken.svg"), "<svg><rect"), "not a valid SVG"},
        {"a GIF", Gif, "not a PNG, JPEG, WebP or SVG"},
        {"a folder", Skins.Folder.path(), ""},
    };
    TLookWindow Window;
    TDialButton* Dial = Window.Add(8, 60, [&](TDialButton& D) { D.SetSkinFile(Good); });
    TDialButton* Twin = Window.Add(80, 60, [&](TDialButton& D) { D.SetSkinFile(Good); });
    Window.Show();
    for (const TRefusal& Case : Cases)
        ExpectRefused(Window, *Dial, *Twin, Case);
    TDialButton* Classic = Window.Add(152, 60, [](TDialButton&) {});
    Classic->show();
    Dial->SetSkinFile(QString());
    EXPECT_EQ(Differing(Window.Shown(*Dial), Window.Shown(*Classic)), 0);
}

// ABytes compressed as a .svgz file is: one gzip member.
QByteArray Gzipped(const QByteArray& ABytes)
{
    z_stream Stream{};
    EXPECT_EQ(deflateInit2(&Stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray Out(int(deflateBound(&Stream, uLong(ABytes.size()))), '\0');
    Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ABytes.constData()));
    Stream.avail_in = uInt(ABytes.size());
    Stream.next_out = reinterpret_cast<Bytef*>(Out.data());
    Stream.avail_out = uInt(Out.size());
    EXPECT_EQ(deflate(&Stream, Z_FINISH), Z_STREAM_END);
    Out.resize(qsizetype(Stream.total_out));
    deflateEnd(&Stream);
    return Out;
}

// The bar drawing with ABody in place of its bar.
QByteArray BarDrawing(const QByteArray& ABody, const QByteArray& ABefore = {})
{
    return ABefore + "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                     "width='100' height='100'>" + ABody + "</svg>";
}

// A drawing draws only what its file holds. One that names anything outside
// its bytes (an <image>, a <use>, a style sheet, the file itself, a
// picture elsewhere, a drawing embedded that names one) is refused before
// anything it names is read; its own parts and embedded pictures draw, and
// a compressed drawing draws as the plain one.
TEST(DialLook, ADrawingThatNamesAnotherFileIsRefused)
{
    TSkins Skins;
    const QString Bar = Skins.Bar();
    const QString Strip = Skins.Strip(false);
    const QString Self = Skins.Folder.filePath(QStringLiteral("self.svg"));
    const QString SelfZ = Skins.Folder.filePath(QStringLiteral("self.svgz"));
    const QByteArray Image = "<image x='0' y='0' width='100' height='100' xlink:href='%1'/>";
    const auto Naming = [&](const QString& ATarget) { return BarDrawing(QString::fromLatin1(Image).arg(ATarget).toUtf8()); };
    const QByteArray Inner = Naming(Strip);
    const TRefusal Cases[] = {
        {"an image of the file itself", Skins.Write(QStringLiteral("self.svg"), Naming(Self)), "refers to"},
        {"a compressed drawing naming itself", Skins.Write(QStringLiteral("self.svgz"), Gzipped(Naming(SelfZ))), "refers to"},
        {"an image of a picture elsewhere", Skins.Write(QStringLiteral("picture.svg"), Naming(Strip)), "refers to"},
        {"an image by URL", Skins.Write(QStringLiteral("url.svg"), Naming(QStringLiteral("file://") + Strip)), "refers to"},
        {"an SVG 2 href", Skins.Write(QStringLiteral("href.svg"), BarDrawing("<image width='9' height='9' href='" + Strip.toUtf8() + "'/>")), "refers to"},
        {"a use of another file", Skins.Write(QStringLiteral("use.svg"), BarDrawing("<use xlink:href='bar.svg#a'/>")), "refers to"},
        {"a style sheet's url", Skins.Write(QStringLiteral("style.svg"), BarDrawing("<style>rect { fill: url(bar.svg#g) }</style>")), "refers to"},
        {"an imported style sheet", Skins.Write(QStringLiteral("import.svg"), BarDrawing("<style><![CDATA[@import 'look.css';]]></style>")), "refers to"},
        {"a style attribute's url", Skins.Write(QStringLiteral("attribute.svg"), BarDrawing("<rect width='5' height='5' style='fill:url(\"/x.svg#g\")'/>")), "refers to"},
        {"a style sheet instruction", Skins.Write(QStringLiteral("sheet.svg"), BarDrawing("", "<?xml-stylesheet type='text/css' href='look.css'?>")), "refers to"},
        {"an embedded drawing naming a picture",
         Skins.Write(QStringLiteral("nested.svg"), Naming(QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(Inner.toBase64()))),
         "refers to"},
    };
    TLookWindow Window;
    TDialButton* Dial = Window.Add(8, 60, [&](TDialButton& D) { D.SetSkinFile(Bar); });
    TDialButton* Twin = Window.Add(80, 60, [&](TDialButton& D) { D.SetSkinFile(Bar); });
    QImage Red(12, 46, QImage::Format_RGB32);
    Red.fill(Qt::red);
    QByteArray Png;
    QBuffer Buffer(&Png);
    Red.save(&Buffer, "PNG");
    const QByteArray BarItself = "<rect x='44' y='4' width='12' height='46' fill='#ff0000'/>";
    const QString Alike[] = {
        Skins.Write(QStringLiteral("own.svg"), BarDrawing("<defs>" + BarItself.left(5) + " id='bar'" + BarItself.mid(5) + "</defs><use xlink:href='#bar'/>")),
        Skins.Write(QStringLiteral("bar.svgz"), Gzipped(BarDrawing(BarItself))),
    };
    std::vector<TDialButton*> Drawn;
    for (const QString& Path : Alike)
        Drawn.push_back(Window.Add(152 + 72 * int(Drawn.size()), 60, [&](TDialButton& D) { D.SetSkinFile(Path); }));
    const QString Embedded = Skins.Write(QStringLiteral("embedded.svg"),
                                         BarDrawing("<image x='44' y='4' width='12' height='46' xlink:href='data:image/png;base64,"
                                                    + Png.toBase64() + "'/>"));
    TDialButton* Picture = Window.Add(296, 60, [&](TDialButton& D) { D.SetSkinFile(Embedded); });
    Window.Show();
    for (const TRefusal& Case : Cases)
        ExpectRefused(Window, *Dial, *Twin, Case);
    for (const TDialButton* D : Drawn) {
        SCOPED_TRACE(D->SkinFile().toStdString());
        EXPECT_EQ(Differing(Window.Shown(*D), Window.Shown(*Twin)), 0);
    }
    const TDialAngle Pointer = Picture->PositionToAngle(Picture->Position());
    EXPECT_EQ(At(Window.Shown(*Picture), *Picture, Pointer, Picture->Radius() * 0.6), QColor(Qt::red).rgb());
}

// Dials that show one file at one size share its pictures.
TEST(DialLook, ASkinIsDecodedOnceAndShared)
{
    TSkins Skins;
    const QString Strip = Skins.Strip(true);
    const std::shared_ptr<const TSkin> First = TSkin::Load(Strip);
    EXPECT_EQ(TSkin::Load(Strip), First);
    EXPECT_EQ(First->Frames(), 5);
    EXPECT_EQ(First->Picture(40, 2).cacheKey(), First->Picture(40, 2).cacheKey());
    EXPECT_NE(First->Picture(40, 2).cacheKey(), First->Picture(41, 2).cacheKey());
    TDialButton A, B;
    A.SetSkinFile(Strip);
    B.SetSkinFile(Strip);
    EXPECT_EQ(rotaview::TCustomDialButtonPrivate::get(A).Painter().LookIfAny()->FSkin, First);
    EXPECT_EQ(rotaview::TCustomDialButtonPrivate::get(B).Painter().LookIfAny()->FSkin, First);
}

// ---- The defaults, and faces shared between dials.

// A dial given every look property at its default draws the classic dial,
// pixel for pixel, and keeps nothing for the look.
TEST(DialLook, EveryDefaultDrawsTheClassicDial)
{
    TLookWindow Window;
    TDialButton* Classic = Window.Add(8, 80, [](TDialButton&) {});
    TDialButton* Defaults = Window.Add(96, 80, [](TDialButton& D) {
        D.SetValueArc(vaNone);
        D.SetValueArcColor(clHighlight);
        D.SetValueArcWidth(3);
        D.SetScaleLabels(0);
        D.SetFaceStyle(fsClassic);
        D.SetSkinFile(QString());
        D.setProperty("ValueArc", QStringLiteral("vaNone"));
        D.setProperty("FaceStyle", QStringLiteral("fsClassic"));
    });
    Window.Show();
    EXPECT_EQ(rotaview::TCustomDialButtonPrivate::get(*Defaults).Painter().LookIfAny(), nullptr);
    EXPECT_EQ(Differing(Window.Shown(*Classic), Window.Shown(*Defaults)), 0);
}

// Faces are shared between like dials only: a flat dial painted after a
// classic one of the same size and colours draws a flat face, and the
// classic one painted after it a shaded face.
TEST(DialLook, OnlyDialsOfOneLookShareAFace)
{
    TLookWindow Window;
    TDialButton* Classic = Window.Add(8, 80, [](TDialButton&) {});
    TDialButton* Flat = Window.Add(96, 80, [](TDialButton& D) { D.SetFaceStyle(fsFlat); });
    TDialButton* Classic2 = Window.Add(184, 80, [](TDialButton&) {});
    TDialButton* Flat2 = Window.Add(272, 80, [](TDialButton& D) { D.SetFaceStyle(fsFlat); });
    Window.Show();
    EXPECT_EQ(Differing(Window.Shown(*Classic), Window.Shown(*Classic2)), 0);
    EXPECT_EQ(Differing(Window.Shown(*Flat), Window.Shown(*Flat2)), 0);
    EXPECT_GT(Differing(Window.Shown(*Classic), Window.Shown(*Flat)), 0);
    EXPECT_EQ(Flat->Bitmap()->Image().cacheKey(), Flat2->Bitmap()->Image().cacheKey());
    EXPECT_NE(Flat->Bitmap()->Image().cacheKey(), Classic->Bitmap()->Image().cacheKey());
}

// ---- The Qt face: the properties by name, as Designer and forms write them.

TEST(DialLook, ThePropertiesAreQtPropertiesClampedAsTheSetters)
{
    TDialButton D;
    struct TCase {
        const char* Name;
        QVariant Written;
        QVariant Read;
    };
    const TCase Cases[] = {
        {"ValueArc", QStringLiteral("vaFromDefault"), int(vaFromDefault)},
        {"ValueArcWidth", 0, 1},
        {"ValueArcWidth", 99, 32},
        {"ValueArcWidth", 7, 7},
        {"ScaleLabels", -4, 0},
        {"ScaleLabels", 5, 5},
        {"FaceStyle", QStringLiteral("fsFlat"), int(fsFlat)},
        {"ValueArcColor", QColor(10, 20, 30), QColor(10, 20, 30)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Name << " " << Case.Written.toString().toStdString());
        EXPECT_TRUE(D.setProperty(Case.Name, Case.Written));
        const QVariant Read = D.property(Case.Name);
        if (Case.Read.typeId() == QMetaType::QColor)
            EXPECT_EQ(Read.value<QColor>(), Case.Read.value<QColor>());
        else
            EXPECT_EQ(Read.toInt(), Case.Read.toInt());
    }
    EXPECT_EQ(D.ValueArcColor(), TColor(0x1E140A));
    D.resetValueArcColor();
    EXPECT_EQ(D.ValueArcColor(), clHighlight);
}

} // namespace
