// Writes the program's icon as a hicolor icon theme tree, for installation:
// OUTPUT_DIR/<n>x<n>/apps/NAME.png at each size the desktop asks for, and
// OUTPUT_DIR/scalable/apps/NAME.svg. Every picture is drawn by the same code
// as the icon the program shows.
#include "RotaviewIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int Sizes[] = {16, 24, 32, 48, 64, 128, 256};

bool WriteSvg(const QString& AFile)
{
    QSvgGenerator Svg;
    Svg.setFileName(AFile);
    Svg.setSize(QSize(32, 32));
    Svg.setViewBox(QRect(0, 0, 32, 32));
    Svg.setTitle(QStringLiteral("Rotaview"));
    Svg.setDescription(QStringLiteral("A rotary dial with tick marks around its rim"));
    DrawRotaviewIcon(Svg, 32);
    return QFileInfo(AFile).size() > 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    // Text in the SVG's title needs no font, but the generator's paint
    // engine wants an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    const QString Name = QString::fromLocal8Bit(argv[1]);
    const QDir Out(QString::fromLocal8Bit(argv[2]));
    bool Written = true;
    for (int Side : Sizes) {
        const QString Folder = QStringLiteral("%1x%1/apps").arg(Side);
        Written = Out.mkpath(Folder) && RotaviewIcon(Side).save(Out.filePath(Folder + '/' + Name + ".png"), "PNG") && Written;
    }
    Written = Out.mkpath(QStringLiteral("scalable/apps")) && WriteSvg(Out.filePath("scalable/apps/" + Name + ".svg")) && Written;
    if (!Written) {
        std::fprintf(stderr, "%s: cannot write the icons into %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
