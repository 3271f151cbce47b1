// A window with one dial, built against Rotaview from outside: sets a value,
// reads it back, sees a range error cross from the library into this program,
// lets the dial paint, and exits with 0 when all of it held.
#include "dial/DialButton.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

int Failures = 0;

void Check(bool ACondition, const char* AWhat)
{
    if (!ACondition) {
        std::fprintf(stderr, "consumer: failed: %s\n", AWhat);
        ++Failures;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.resize(200, 120);
    auto* Dial = new TDialButton(&Window);
    Dial->SetBounds(10, 10, 80, 80);
    Dial->SetParams(50, 0, 200);
    int Changes = 0;
    Dial->SetOnChange([&Changes](QObject*) { ++Changes; });
    Dial->SetPosition(120);
    Check(Dial->Position() == 120 && Dial->Min() == 0 && Dial->Max() == 200, "the value written is read back");
    Check(Changes == 1, "the change handler ran once");
    Dial->SetPosition(1000);
    Check(Dial->Position() == 200, "a value past Max is clamped to it");

    bool Raised = false;
    try {
        Dial->SetParams(0, 10, 5);
    } catch (const EInvalidOperation& E) {
        Raised = std::strcmp(E.what(), "TDialButton property out of range") == 0;
    }
    Check(Raised, "crossed range ends raise EInvalidOperation with its text");
    Check(Dial->Position() == 200, "the range error leaves the dial unchanged");

    Window.show();
    App.processEvents();
    const QImage Picture = Dial->grab().toImage();
    QSet<QRgb> Colours;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Colours.insert(Picture.pixel(X, Y));
    Check(Dial->isVisible() && Picture.width() == 80, "the dial is shown at its size");
    // Background, shaded face, ticks and pointer.
    Check(Colours.size() >= 4, "the dial painted its face, ticks and pointer");

    if (Failures == 0)
        std::printf("consumer: the dial works from outside\n");
    return Failures == 0 ? 0 : 1;
}
