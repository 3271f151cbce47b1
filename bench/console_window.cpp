// A console: a window of many dials of one size in a grid, built, shown and
// painted once, timed and weighed in a process of its own.
//
//   rotaview_bench_console ours|ours-arc|qdial|bare COUNT SIDE
//
// Ours is TDialButton with SetParams(i % 100, 0, 100), ours-arc the same
// with a value arc from Min (ValueArc vaFromMin); QDial has the range
// 0..100, the value i % 100 and its notches shown. Bare is a plain QWidget
// that draws nothing of its own: what every kind pays for being a widget in
// a laid-out window (its QWidget, its layout item, its share of the
// window's backing store, which the window's background fills), and so the
// floor under every kind: what a console costs above it is what its
// dials themselves cost. Each sits at SIDE × SIDE
// logical pixels in a QGridLayout. A first window with one dial of the same
// kind is shown, painted and closed before the count starts, so what Qt
// loads on first use (the platform, the style, fonts) is nobody's cost.
// Then the time runs from the first `new` until the window is exposed and
// every dial has been painted once, and the memory is the growth of the
// resident size over that time. Prints one JSON object:
// {"startup_ms": ..., "rss_growth_kib": ..., "kib_per_dial": ...}.
// The timed part is MeasureConsole and nothing else, so callgrind can count
// its instructions alone (--toggle-collect=*MeasureConsole*, bench/console.sh).
// The scale comes from the environment (QT_SCALE_FACTOR), as for any Qt
// program; the platform defaults to offscreen.
#include "dial/DialButton.h"

#include <QApplication>
#include <QDial>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace {

enum class TKind { Ours, OursArc, QtDial, Bare };

// The kinds by the names the command line gives them.
constexpr struct {
    const char* Name;
    TKind Kind;
} Kinds[] = {{"ours", TKind::Ours}, {"ours-arc", TKind::OursArc}, {"qdial", TKind::QtDial}, {"bare", TKind::Bare}};


int64_t ResidentBytes()
{
    std::ifstream Statm("/proc/self/statm");
    int64_t Size = 0;
    int64_t Resident = 0;
    Statm >> Size >> Resident;
    return Resident * sysconf(_SC_PAGESIZE);
}

QWidget* NewDial(TKind AKind, int AIndex, QWidget* AParent)
{
    if (AKind == TKind::Bare)
        return new QWidget(AParent);
    if (AKind != TKind::QtDial) {
        auto* Dial = new TDialButton(AParent);
        Dial->SetParams(AIndex % 100, 0, 100);
        if (AKind == TKind::OursArc)
            Dial->SetValueArc(vaFromMin);
        return Dial;
    }
    auto* Dial = new QDial(AParent);
    Dial->setRange(0, 100);
    Dial->setValue(AIndex % 100);
    Dial->setNotchesVisible(true);
    return Dial;
}

// Counts the dials that have had their first paint.
class TFirstPaints : public QObject {
public:
    int Painted = 0;

    void Watch(QWidget* AWidget) { AWidget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint) {
            ++Painted;
            AObject->removeEventFilter(this);
        }
        return false;
    }
};

// Builds the console of ACount dials, shows it and returns once the window is
// exposed and every dial painted; false when that takes over a minute.
bool ShowConsole(TKind AKind, int ACount, int ASide, std::unique_ptr<QWidget>& AWindow)
{
    TFirstPaints Paints;
    AWindow = std::make_unique<QWidget>();
    AWindow->setWindowTitle(QStringLiteral("Console"));
    auto* Grid = new QGridLayout(AWindow.get());
    Grid->setSpacing(0);
    Grid->setContentsMargins(0, 0, 0, 0);
    const int Columns = int(std::ceil(std::sqrt(double(ACount))));
    for (int I = 0; I < ACount; ++I) {
        QWidget* Dial = NewDial(AKind, I, AWindow.get());
        Dial->setFixedSize(ASide, ASide);
        Grid->addWidget(Dial, I / Columns, I % Columns);
        Paints.Watch(Dial);
    }
    AWindow->show();
    QElapsedTimer Waited;
    Waited.start();
    while (!(AWindow->windowHandle()->isExposed() && Paints.Painted == ACount)) {
        if (Waited.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The timed part: builds and shows the console and prints its figures.
// Kept out of line under a name of its own, which callgrind's collection
// follows.
[[gnu::noinline]] bool MeasureConsole(TKind AKind, int ACount, int ASide, std::unique_ptr<QWidget>& AWindow)
{
    const int64_t Before = ResidentBytes();
    QElapsedTimer Timer;
    Timer.start();
    if (!ShowConsole(AKind, ACount, ASide, AWindow)) {
        std::fprintf(stderr, "the console was not shown and painted within a minute\n");
        return false;
    }
    const double Ms = double(Timer.nsecsElapsed()) / 1e6;
    const double GrowthKiB = double(ResidentBytes() - Before) / 1024;
    std::printf("{\"startup_ms\": %.2f, \"rss_growth_kib\": %.0f, \"kib_per_dial\": %.2f}\n", Ms, GrowthKiB,
                GrowthKiB / ACount);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const auto Named = std::find_if(std::begin(Kinds), std::end(Kinds),
                                    [&](const auto& AKind) { return argc == 4 && std::strcmp(argv[1], AKind.Name) == 0; });
    if (Named == std::end(Kinds)) {
        std::fprintf(stderr, "usage: %s ours|ours-arc|qdial|bare COUNT SIDE\n", argv[0]);
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TKind Kind = Named->Kind;
    const int Count = std::max(1, std::atoi(argv[2]));
    const int Side = std::max(1, std::atoi(argv[3]));
    QApplication App(argc, argv);

    std::unique_ptr<QWidget> Window;
    if (!ShowConsole(Kind, 1, Side, Window))
        return 1;
    Window.reset();
    QCoreApplication::processEvents();

    return MeasureConsole(Kind, Count, Side, Window) ? 0 : 1;
}
