// The program's entry: the application object, the main window, the event
// loop. Closing the window ends the loop and the program, with exit code 0.
#include "RotaviewIcon.h"
#include "Unit1.h"

#include "platform/application/Application.h"

#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv)
{
    TApplication Application(argc, argv);
    Application.setApplicationVersion(QStringLiteral(ROTAVIEW_VERSION));
    Application.setDesktopFileName(QStringLiteral("io.github.rotaview.Rotaview"));
    Application.setWindowIcon(QIcon(QPixmap::fromImage(RotaviewIcon())));
    Application.CreateForm(Form1);
    return Application.Run();
}
