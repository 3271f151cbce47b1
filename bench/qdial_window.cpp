// The start-up baseline: the least a Qt program needs to show one QDial in a
// window of the main window's client size.
#include <QApplication>
#include <QDial>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle(QStringLiteral("QDialWindow"));
    Window.resize(528, 235);
    QDial Dial(&Window);
    Dial.setGeometry(56, 40, 53, 53);
    Window.show();
    return App.exec();
}
