// The mixer example: a window of channel strips whose dials use the dial's
// opt-in features. --dark shows it in a dark palette, whatever the desktop's;
// --skins shows a window of dials that wear skins instead.
#include "DarkPalette.h"
#include "MixerWindow.h"
#include "SkinWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>

#include <memory>

int main(int argc, char** argv)
{
    QApplication Application(argc, argv);
    QCommandLineParser Parser;
    Parser.setApplicationDescription(QStringLiteral("Rotaview's dial in a small mixer."));
    Parser.addHelpOption();
    const QCommandLineOption Dark(QStringLiteral("dark"), QStringLiteral("Show the window in a dark Fusion palette."));
    Parser.addOption(Dark);
    const QCommandLineOption Skins(QStringLiteral("skins"), QStringLiteral("Show dials that wear skins."));
    Parser.addOption(Skins);
    Parser.process(Application);
    if (Parser.isSet(Dark)) {
        // Before any window: every widget is made with these colours.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(mixer::DarkPalette());
    }

    const std::unique_ptr<QWidget> Window =
        Parser.isSet(Skins) ? std::unique_ptr<QWidget>(new SkinWindow) : std::make_unique<MixerWindow>();
    Window->show();
    return Application.exec();
}
