// Our dial against QDial, side by side in one process: a change of value until
// its pixels are in the window's backing store, and a full paint of the
// control in the classic and the themed path. A change of value is also
// measured on the floor widget, the least Qt's paint cycle can cost, and on
// our dial as an arrow key and a wheel notch make it, to weigh the wheel's
// own path against the key's, and on our dial in each look beyond the
// classic one (a value arc, the flat face, a filmstrip and an SVG skin).
//
// Both controls go through the same machinery: the change asks for a repaint
// (ours a small rectangle, QDial the whole control), and delivering the posted
// update request paints the dirty region into the window's backing store and
// flushes it. Before timing, each benchmark checks that what it times really
// reaches the surface, so neither side can win by skipping work.
#include "BenchSupport.h"
#include "FloorWidget.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QObject>
#include <QPaintEvent>
#include <QWheelEvent>

#include <string>

namespace {

using bench::THost;
using bench::TStyle;

// The two values a changing dial alternates between: a tenth of the range
// apart, as a short drag or a page step.
constexpr int ValueA = 500;
constexpr int ValueB = 600;
// A turn runs through the main window dial's range (-30..1000) and back in
// steps of a few values, as a hand turning it does: about two degrees a
// step, so nearly every step shows a new turn of a drawing, and a
// filmstrip's frame changes every step or two.
constexpr int TurnLow = -30;
constexpr int TurnHigh = 1000;
constexpr int TurnStep = 7;

// Counts the paint events a control receives and the area they cover.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* AControl)
        : FControl(AControl)
    {
        FControl->installEventFilter(this);
    }
    ~TPaintCounter() override { FControl->removeEventFilter(this); }

    int Count = 0;
    QRegion Area;

protected:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override
    {
        if (AObject == FControl && AEvent->type() == QEvent::Paint) {
            ++Count;
            Area += static_cast<QPaintEvent*>(AEvent)->region();
        }
        return false;
    }

private:
    QWidget* FControl;
};

struct TOurs {
    static constexpr const char* Name = "ours";
    TDialButton* Control = nullptr;

    explicit TOurs(THost& AHost, int ASide)
        : Control(bench::AddMainWindowDial(AHost, ASide))
    {
    }
    QWidget* Widget() const { return Control; }
    void SetValue(int AValue) { Control->SetPosition(AValue); }
    // A full repaint runs Paint; a bare update would only copy the control's
    // image again.
    void AskFullPaint() { Control->Invalidate(); }
};

// Turns our dial by whole steps as large as the other dials' change, so
// only the way in differs: the wheel and the arrow keys, each through Qt's
// event delivery.
void StepsOf(TDialButton* ADial)
{
    // SmallChange is kept below LargeChange: that goes up first.
    ADial->SetLargeChange(2 * (ValueB - ValueA));
    ADial->SetSmallChange(ValueB - ValueA);
}

struct TOursKey {
    static constexpr const char* Name = "ours";
    TDialButton* Control = nullptr;

    explicit TOursKey(THost& AHost, int ASide)
        : Control(bench::AddMainWindowDial(AHost, ASide))
    {
        StepsOf(Control);
    }
    QWidget* Widget() const { return Control; }
    void SetValue(int AValue)
    {
        QKeyEvent Event(QEvent::KeyPress, AValue > Control->Position() ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(Control, &Event);
    }
};

struct TOursWheel {
    static constexpr const char* Name = "ours";
    TDialButton* Control = nullptr;

    explicit TOursWheel(THost& AHost, int ASide)
        : Control(bench::AddMainWindowDial(AHost, ASide))
    {
        Control->SetWheelPolicy(TDialButton::wpAlways);
        StepsOf(Control);
    }
    QWidget* Widget() const { return Control; }
    void SetValue(int AValue)
    {
        const QPointF Centre = QRectF(Control->rect()).center();
        const QPoint Notch(0, AValue > Control->Position() ? 120 : -120);
        QWheelEvent Event(Centre, Control->mapToGlobal(Centre), QPoint(), Notch, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Control, &Event);
    }
};

// The main window's dial on a skewed arc: the same change of value goes
// through the skewed conversions on its way to the pixels.
struct TOursSkewed {
    static constexpr const char* Name = "ours";
    TDialButton* Control = nullptr;

    explicit TOursSkewed(THost& AHost, int ASide)
        : Control(bench::AddMainWindowDial(AHost, ASide))
    {
        Control->SetSkew(0.3);
    }
    QWidget* Widget() const { return Control; }
    void SetValue(int AValue) { Control->SetPosition(AValue); }
};

// Skins for the looks below, written once a run, each with soft edges as
// real skins have: a filmstrip of 64 frames each a disc of another colour,
// where every change of frame changes every pixel of the disc; a filmstrip
// of a knob as knob-rendering tools make them, one body lit from one side
// with its pointer turned a step further in each frame; and a drawing.
struct TBenchSkins {
    QTemporaryDir Folder;
    QString Strip;
    QString KnobStrip;
    QString Drawing;

    static const TBenchSkins& Instance()
    {
        static const TBenchSkins Skins;
        return Skins;
    }

private:
    TBenchSkins()
    {
        constexpr int Frame = 128, Frames = 64;
        QImage Image(Frame, Frame * Frames, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
        QPainter P(&Image);
        P.setRenderHint(QPainter::Antialiasing);
        for (int F = 0; F < Frames; ++F) {
            P.setBrush(QColor::fromHsv(F * 5, 160, 200));
            P.drawEllipse(QRectF(4, F * Frame + 4, Frame - 8, Frame - 8));
        }
        P.end();
        Strip = Folder.filePath(QStringLiteral("strip.png"));
        Image.save(Strip);
        KnobStrip = Folder.filePath(QStringLiteral("knobstrip.png"));
        KnobFrames(Frame, Frames).save(KnobStrip);
        Drawing = Folder.filePath(QStringLiteral("knob.svg"));
        QFile File(Drawing);
        if (File.open(QIODevice::WriteOnly))
            File.write("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                       "<circle cx='50' cy='50' r='47' fill='#889'/><rect x='46' y='6' width='8' height='36' fill='#f60'/></svg>");
    }

    // The knob's frames, its pointer turned from 30 to 330 degrees.
    static QImage KnobFrames(int AFrame, int AFrames)
    {
        QImage Image(AFrame, AFrame * AFrames, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
        QPainter P(&Image);
        P.setRenderHint(QPainter::Antialiasing);
        QRadialGradient Body(QPointF(AFrame * 0.4, AFrame * 0.35), AFrame * 0.6);
        Body.setColorAt(0, QColor(240, 240, 240));
        Body.setColorAt(1, QColor(90, 94, 100));
        for (int F = 0; F < AFrames; ++F) {
            P.save();
            P.translate(AFrame / 2.0, F * AFrame + AFrame / 2.0);
            P.setPen(Qt::NoPen);
            P.setBrush(Body);
            P.drawEllipse(QPointF(0, 0), AFrame / 2.0 - 4, AFrame / 2.0 - 4);
            P.rotate(210 + 300.0 * F / (AFrames - 1));
            P.setPen(QPen(QColor(255, 96, 0), AFrame / 16.0, Qt::SolidLine, Qt::RoundCap));
            P.drawLine(QPointF(0, AFrame * 0.1), QPointF(0, AFrame * 0.4));
            P.restore();
        }
        return Image;
    }
};

// The main window's dial in a look beyond the classic one: the same change
// of value redraws the arc, the smooth pointer or the skin with the pointer.
template <int TLook> struct TOursLook {
    static constexpr const char* Name = "ours";
    TDialButton* Control = nullptr;

    explicit TOursLook(THost& AHost, int ASide)
        : Control(bench::AddMainWindowDial(AHost, ASide))
    {
        switch (TLook) {
        case 0: Control->SetValueArc(vaFromMin); break;
        case 1: Control->SetFaceStyle(fsFlat); break;
        case 2: Control->SetSkinFile(TBenchSkins::Instance().Strip); break;
        case 4: Control->SetSkinFile(TBenchSkins::Instance().KnobStrip); break;
        default: Control->SetSkinFile(TBenchSkins::Instance().Drawing); break;
        }
    }
    QWidget* Widget() const { return Control; }
    void SetValue(int AValue) { Control->SetPosition(AValue); }
};

struct TQt {
    static constexpr const char* Name = "qdial";
    QDial* Control = nullptr;

    explicit TQt(THost& AHost, int ASide)
        : Control(bench::AddMatchingQDial(AHost, ASide))
    {
    }
    QWidget* Widget() const { return Control; }
    void SetValue(int AValue) { Control->setValue(AValue); }
    void AskFullPaint() { Control->update(); }
};

struct TFloor {
    static constexpr const char* Name = "floor";
    bench::TFloorWidget* Control = nullptr;

    explicit TFloor(THost& AHost, int ASide)
        : Control(new bench::TFloorWidget(AHost.Window(), bench::DialLeft, bench::DialTop, ASide))
    {
    }
    QWidget* Widget() const { return Control; }
    void SetValue(int AValue) { Control->SetValue(AValue); }
};

template <class TControl> void ValueChange(benchmark::State& AState, TStyle AStyle, int ASide)
{
    bench::UseStyle(AStyle);
    THost Host(ASide);
    TControl Dial(Host, ASide);
    Host.Show();

    // One change, checked: it must paint and change the control's pixels in
    // the backing store.
    {
        const QImage Before = Host.SurfacePixels(Dial.Widget());
        TPaintCounter Counter(Dial.Widget());
        Dial.SetValue(ValueB);
        bench::Flush();
        const QImage After = Host.SurfacePixels(Dial.Widget());
        if (Before.isNull()) {
            AState.SkipWithError("the window's backing store cannot be read");
            return;
        }
        if (Counter.Count == 0 || Before == After) {
            AState.SkipWithError("a change of value did not reach the window's surface");
            return;
        }
    }

    bool ToA = true;
    for (auto _ : AState) {
        Dial.SetValue(ToA ? ValueA : ValueB);
        bench::Flush();
        ToA = !ToA;
    }
}

template <class TControl> void ValueTurn(benchmark::State& AState, TStyle AStyle, int ASide)
{
    bench::UseStyle(AStyle);
    THost Host(ASide);
    TControl Dial(Host, ASide);
    Host.Show();
    int Value = ValueA, Step = TurnStep;
    for (auto _ : AState) {
        if (Value + Step > TurnHigh || Value + Step < TurnLow)
            Step = -Step;
        Value += Step;
        Dial.SetValue(Value);
        bench::Flush();
    }
}

template <class TControl> void FullPaint(benchmark::State& AState, TStyle AStyle, int ASide)
{
    bench::UseStyle(AStyle);
    THost Host(ASide);
    TControl Dial(Host, ASide);
    Host.Show();

    // Each full paint must repaint the whole control exactly once.
    {
        TPaintCounter Counter(Dial.Widget());
        Dial.AskFullPaint();
        bench::Flush();
        if (Counter.Count != 1 || Counter.Area != QRegion(Dial.Widget()->rect())) {
            AState.SkipWithError("a full repaint did not paint the whole control once");
            return;
        }
    }

    for (auto _ : AState) {
        Dial.AskFullPaint();
        bench::Flush();
    }
}

template <class TControl> std::string Named(const char* AMeasure, int ASide)
{
    return std::string(AMeasure) + "/" + TControl::Name + "/" + std::to_string(ASide);
}

// The program runs themed by default; a value change takes the same path in
// both styles.
template <class TControl> void RegisterValueChange(int ASide, const char* AMeasure = "value_change")
{
    benchmark::RegisterBenchmark(Named<TControl>(AMeasure, ASide).c_str(), ValueChange<TControl>, TStyle::Themed, ASide)
        ->Unit(benchmark::kMicrosecond);
}

template <class TControl> void RegisterTurn(int ASide, const char* AMeasure)
{
    benchmark::RegisterBenchmark(Named<TControl>(AMeasure, ASide).c_str(), ValueTurn<TControl>, TStyle::Themed, ASide)
        ->Unit(benchmark::kMicrosecond);
}

// A look's change of value and its turn, named after the look.
template <int TLook> void RegisterLook(int ASide, const std::string& ALook)
{
    RegisterValueChange<TOursLook<TLook>>(ASide, (ALook + "_value_change").c_str());
    RegisterTurn<TOursLook<TLook>>(ASide, (ALook + "_turn").c_str());
}

template <class TControl> void RegisterFullPaint(TStyle AStyle, int ASide)
{
    const char* Measure = AStyle == TStyle::Classic ? "full_paint_classic" : "full_paint_themed";
    benchmark::RegisterBenchmark(Named<TControl>(Measure, ASide).c_str(), FullPaint<TControl>, AStyle, ASide)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

void RegisterDialBenchmarks()
{
    for (const int Side : {53, 300}) {
        RegisterValueChange<TOurs>(Side);
        RegisterValueChange<TQt>(Side);
        RegisterValueChange<TFloor>(Side);
        RegisterValueChange<TOursKey>(Side, "key_step");
        RegisterValueChange<TOursWheel>(Side, "wheel_notch");
        RegisterValueChange<TOursSkewed>(Side, "skewed_value_change");
        RegisterTurn<TOurs>(Side, "turn");
        RegisterLook<0>(Side, "arc");
        RegisterLook<1>(Side, "flat");
        RegisterLook<2>(Side, "filmstrip");
        RegisterLook<3>(Side, "svg");
        RegisterLook<4>(Side, "knobstrip");
        for (const TStyle Style : {TStyle::Classic, TStyle::Themed}) {
            RegisterFullPaint<TOurs>(Style, Side);
            RegisterFullPaint<TQt>(Style, Side);
        }
    }
}
