// The mixer example: a window of channel strips whose dials use the dial's
// opt-in features. --dark shows it in a dark palette, whatever the desktop's.
#include "DarkPalette.h"
#include "MixerWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication Application(argc, argv);
    QCommandLineParser Parser;
    Parser.setApplicationDescription(QStringLiteral("Rotaview's dial in a small mixer."));
    Parser.addHelpOption();
    const QCommandLineOption Dark(QStringLiteral("dark"), QStringLiteral("Show the window in a dark Fusion palette."));
    Parser.addOption(Dark);
    Parser.process(Application);
    if (Parser.isSet(Dark)) {
        // Before any window: every widget is made with these colours.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(mixer::DarkPalette());
    }

    MixerWindow Window;
    Window.show();
    return Application.exec();
}
