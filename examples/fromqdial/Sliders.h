// Qt's sliders example as a QDial program writes it (Sliders.cpp): a dial,
// a slider and a scroll bar kept in step, with spin boxes for the range and
// the value, built with TDialButton given QDial's feel, or with QDial itself
// for a side-by-side look.
#pragma once

class QWidget;

// Fills AWindow with the example; AWithQDial builds it with QDial.
void BuildSliders(QWidget& AWindow, bool AWithQDial);
