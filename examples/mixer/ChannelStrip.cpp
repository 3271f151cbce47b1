// The mixer's channel strip (ChannelStrip.h).
#include "ChannelStrip.h"

#include "MixerDials.h"

#include "dial/DialButton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The widest text a readout shows, so a strip keeps its width whatever
// its values read.
constexpr const char* WidestReadout = "-60.0 dB";

} // namespace

// Each dial is made with the strip as its parent, which deletes it; the members are plain pointers
// and own nothing.
ChannelStrip::ChannelStrip(int ANumber, const QString& AName, QWidget* AParent)
    : QFrame(AParent)
    , FGain(mixer::NewGainDial(this))
    , FPan(mixer::NewPanDial(this))
    , FFilter(mixer::NewFilterDial(this))
{
    setFrameShape(QFrame::StyledPanel);
    // Must be installed before the first AddWithReadout, which finds it again through layout().
    auto* Layout = new QVBoxLayout(this);
    auto* Name = new QLabel(AName, this);
    Name->setAlignment(Qt::AlignHCenter);
    QFont Bold = Name->font();
    Bold.setBold(true);
    Name->setFont(Bold);
    Layout->addWidget(Name);
    AddWithReadout(FGain, tr("Gain %1").arg(ANumber));
    Layout->addSpacing(8);
    AddWithReadout(FPan, tr("Pan %1").arg(ANumber));
    Layout->addSpacing(8);
    AddWithReadout(FFilter, tr("High-pass %1").arg(ANumber));
    // A taller window gives the room below the dials.
    Layout->addStretch(1);
}

void ChannelStrip::AddWithReadout(TDialButton* ADial, const QString& AAccessibleName)
{
    ADial->setAccessibleName(AAccessibleName);
    auto* Readout = new QLabel(this);
    Readout->setAlignment(Qt::AlignHCenter);
    // Measured in the label's own font; a minimum only, so a longer text would still widen the
    // strip.
    Readout->setMinimumWidth(Readout->fontMetrics().horizontalAdvance(QLatin1String(WidestReadout)));
    const auto Follow = [ADial, Readout] { Readout->setText(ADial->ValueText(ADial->Position())); };
    // Run once by hand, as the signal below reports later changes only and the readout would start
    // empty.
    Follow();
    // With Readout as the context object the connection ends when the label goes, so Follow never
    // writes to a deleted one.
    connect(ADial, &TCustomDialButton::positionChanged, Readout, Follow);
    // The cast is unchecked: it holds because the constructor gives the strip a QVBoxLayout.
    auto* Layout = static_cast<QVBoxLayout*>(layout());
    Layout->addWidget(ADial, 0, Qt::AlignHCenter);
    Layout->addWidget(Readout);
}
