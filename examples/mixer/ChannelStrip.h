// One channel strip of the mixer: the channel's name, a gain dial, a pan
// dial and a high-pass filter dial, each with a readout of its value under
// it.
#pragma once

#include <QFrame>

class QLabel;
class TDialButton;

class ChannelStrip : public QFrame {
    Q_OBJECT

public:
    // The strip of channel ANumber (from 1), named AName for the eye; screen
    // readers hear its dials as "Gain ANumber", "Pan ANumber" and "High-pass
    // ANumber".
    ChannelStrip(int ANumber, const QString& AName, QWidget* AParent = nullptr);

    TDialButton* Gain() const { return FGain; }
    TDialButton* Pan() const { return FPan; }
    TDialButton* Filter() const { return FFilter; }

private:
    // The dial ADial over the readout that follows its value, centred in the
    // strip.
    void AddWithReadout(TDialButton* ADial, const QString& AAccessibleName);

    TDialButton* FGain;
    TDialButton* FPan;
    TDialButton* FFilter;
};
