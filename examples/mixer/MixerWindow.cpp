// The mixer example's window (MixerWindow.h).
#include "MixerWindow.h"

#include "ChannelStrip.h"

#include "dial/DialButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Each strip's starting levels, so the window opens looking in use.
struct TChannel {
    const char* Name;
    int Gain;
    int Pan;
};
constexpr TChannel Channels[MixerWindow::StripCount] = {
    {"Vocals", -35, 0},
    {"Guitar", -80, -20},
    {"Bass", -60, 0},
    {"Drums", 0, 20},
};

} // namespace

MixerWindow::MixerWindow(QWidget* AParent)
    : QWidget(AParent)
{
    setWindowTitle(tr("Rotaview mixer example"));
    auto* Strips = new QHBoxLayout;
    for (int I = 0; I < StripCount; ++I) {
        FStrips[I] = new ChannelStrip(I + 1, tr(Channels[I].Name), this);
        FStrips[I]->Gain()->SetPosition(Channels[I].Gain);
        FStrips[I]->Pan()->SetPosition(Channels[I].Pan);
        Strips->addWidget(FStrips[I]);
    }
    auto* Help = new QLabel(tr("Drag a dial up or down, with Shift for fine steps; double-click to reset. "
                               "Click or Tab to a dial, then use the wheel or the arrow keys, or type a value "
                               "and press Return."),
                            this);
    Help->setWordWrap(true);
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Strips, 1);
    Layout->addWidget(Help);
}
