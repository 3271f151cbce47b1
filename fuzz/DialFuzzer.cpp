// A fuzzer of the dial: each input is read as a sequence of operations on
// one dial in a shown window (every property write, SetParams,
// SetAngleParams, SetTick, SetBounds, style, colour and shape changes,
// paints, mouse, key, focus and timer events, handlers that fail or write
// back into the dial, the dial destroyed mid-way, a handler or signal that
// deletes the dial when it next runs, the opt-in turning ways with wheel
// deltas up to the ends of the int range, the value's text, readout and
// editor, opened, filled, committed and cancelled, and the dial deleted
// while its editor is open) with extreme values. After each
// operation the dial's invariants are checked; a range error must come
// exactly when the arguments call for it and leave the dial as it was; every
// failure of a handler must reach either the caller or the error report,
// once, and never cross Qt's event delivery. The dial is gone after an
// operation only when a deleting handler was armed, and then it took its
// mouse capture, drag and drag cursor with it; a new dial goes on.
//
// Built with libFuzzer and the sanitizers by clang, and as a plain program
// that replays a corpus (ReplayMain.cpp). A broken rule aborts with a line
// that says which.
#include "fuzz/FuzzSession.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

#include <cstdio>
#include <cstdlib>

namespace rotaview::fuzz {

bool Tracing()
{
    static const bool On = qEnvironmentVariableIntValue("ROTAVIEW_FUZZ_TRACE") != 0;
    return On;
}

void Fail(const std::string& AWhat)
{
    std::fprintf(stderr, "dial fuzzer: %s\n", AWhat.c_str());
    std::fflush(stderr);
    std::abort();
}

TWorld& World()
{
    static TWorld W;
    return W;
}

TTotals& Totals()
{
    static TTotals T;
    return T;
}

namespace {

void PrintTotals()
{
    const TTotals& T = Totals();
    std::printf("dial fuzzer: %ld inputs, %ld operations, %ld range errors, %ld handler failures injected "
                "(%ld reported, %ld passed to the caller)\n",
                T.Inputs, T.Operations, T.RangeErrors, T.FailuresInjected, T.FailuresReported, T.FailuresToCaller);
}

} // namespace

} // namespace rotaview::fuzz

using namespace rotaview::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_HASH_SEED", "0");
    static int Argc = 1;
    static char Name[] = "dial_fuzzer";
    static char* Argv[] = {Name, nullptr};
    // Lives as long as the process: the fuzzer never returns to tear it down.
    static QApplication* App = new QApplication(Argc, Argv);
    Q_UNUSED(App);

    TWorld& W = World();
    W.DefaultStyle = QApplication::style()->name();
    W.DefaultPalette = QApplication::palette();
    // What Qt builds once per process (the font database, each style's
    // caches) is built here, so that every input starts from the same state.
    for (const char* Style : {"Windows", "Fusion"}) {
        QApplication::setStyle(QString::fromLatin1(Style));
        QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("0"));
    }
    QApplication::setStyle(W.DefaultStyle);
    W.Host = new QWidget;
    W.Host->resize(400, 300);
    W.Other = new QLineEdit(W.Host);
    W.Other->setGeometry(300, 10, 80, 24);
    W.Host->show();
    QApplication::setActiveWindow(W.Host);
    QCoreApplication::processEvents();
    std::atexit(PrintTotals);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    TSession Session(AData, ASize);
    Session.Run();
    return 0;
}
