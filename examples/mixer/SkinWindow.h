// The skins example's window: dials that wear a picture of their own in
// place of the drawn face, a filmstrip and an SVG drawing that come with
// the example.
#pragma once

#include <QWidget>

class SkinWindow : public QWidget {
    Q_OBJECT

public:
    explicit SkinWindow(QWidget* AParent = nullptr);
};
