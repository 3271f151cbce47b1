// Start-up placeholder: shows the dial alone until the main window exists.
#include "dial/DialButton.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    TDialButton Dial;
    Dial.SetBounds(0, 0, 120, 120);
    Dial.show();
    return App.exec();
}
