// The mixer example's window: four channel strips side by side and a line
// on how to turn their dials.
#pragma once

#include <QWidget>

class ChannelStrip;

class MixerWindow : public QWidget {
    Q_OBJECT

public:
    explicit MixerWindow(QWidget* AParent = nullptr);

    ChannelStrip* Strip(int AIndex) const { return FStrips[AIndex]; }
    static constexpr int StripCount = 4;

private:
    ChannelStrip* FStrips[StripCount];
};
