// The mixer example's window (MixerWindow.h).
#include "MixerWindow.h"

#include "ChannelStrip.h"

#include "dial/DialButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Each strip's name and starting levels (tenths of a decibel, pan, the
// filter's cut-off in hertz), so the window opens looking in use.
struct TChannel {
    // The untranslated source text; the constructor's tr() looks it up, so the context in
    // QT_TRANSLATE_NOOP has to be this class's name.
    const char* Name;
    // In the gain dial's units, within its -600 to 120: -35 reads as -3.5 dB.
    int Gain;
    int Pan;
    int Filter;
};
constexpr TChannel Channels[] = {
    {QT_TRANSLATE_NOOP("MixerWindow", "Vocals"), -35, 0, 120},
    {QT_TRANSLATE_NOOP("MixerWindow", "Guitar"), -80, -20, 250},
    {QT_TRANSLATE_NOOP("MixerWindow", "Bass"), -60, 0, 20},
    {QT_TRANSLATE_NOOP("MixerWindow", "Drums"), 0, 20, 60},
};

} // namespace

MixerWindow::MixerWindow(QWidget* AParent)
    : QWidget(AParent)
{
    setWindowTitle(tr("Rotaview mixer example"));
    auto* Strips = new QHBoxLayout;
    int Number = 0;
    for (const TChannel& Channel : Channels) {
        // Counted up before use, so the first strip is channel 1, and its dials are heard as "Gain
        // 1" and so on.
        auto* Strip = new ChannelStrip(++Number, tr(Channel.Name), this);
        // The strip has connected its readouts by now, so they follow these calls. Only the
        // positions are set, not the defaults: a double click on the Guitar strip's pan goes from
        // L20 to C, not back to L20.
        Strip->Gain()->SetPosition(Channel.Gain);
        Strip->Pan()->SetPosition(Channel.Pan);
        Strip->Filter()->SetPosition(Channel.Filter);
        Strips->addWidget(Strip);
    }
    auto* Help = new QLabel(tr("Drag a dial up or down, with Shift for fine steps; double-click to reset. "
                               "Click or Tab to a dial, then use the wheel or the arrow keys, or type a value "
                               "and press Return."),
                            this);
    Help->setWordWrap(true);
    auto* Layout = new QVBoxLayout(this);
    // The stretch of 1 against the help line's 0 gives the strips the spare height.
    Layout->addLayout(Strips, 1);
    Layout->addWidget(Help);
}
