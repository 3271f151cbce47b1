// The floor of Qt's paint cycle for a value change: a widget whose whole
// paint is one copy of a 12 × 12 rectangle from an image. What a change of
// value costs it is what Qt's update, paint and flush cost and nothing more.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

namespace bench {

class TFloorWidget : public QWidget {
public:
    static constexpr int Patch = 12;

    // A square of ASide at (ALeft, ATop) in AParent, its patch in the middle.
    TFloorWidget(QWidget* AParent, int ALeft, int ATop, int ASide);

    // At each change of value shows the other patch, asking to repaint only
    // the patch, as a dial asks for its pointer's box.
    void SetValue(int AValue);

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    // Two patches side by side, dark then light.
    QImage FPatches;
    QRect FTarget;
    int FValue = 0;
    bool FLight = false;
};

} // namespace bench
