// The mixer example's window: four channel strips side by side and a line
// on how to turn their dials.
#pragma once

#include <QWidget>

class MixerWindow : public QWidget {
    Q_OBJECT

public:
    explicit MixerWindow(QWidget* AParent = nullptr);
};
