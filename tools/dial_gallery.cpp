// dial_gallery: writes PNG images of the dial, to look at how it draws.
//
//   dial_gallery [folder]      (default: ./gallery)
//
// One image per pointer shape, state (on/off) and focus, in the themed and the
// classic style, for the main window's dial (radius 15, ButtonEdge 20,
// PointerSize 40) and for the same dial at radius 60. Each image is what the
// dial shows on the screen, taken from a shown window after the property
// changes reached it, the way they reach it in a running program.
//
// Beside them one contact sheet per radius, sheet-r15.png and sheet-r60.png,
// enlarged without smoothing so single pixels can be told apart: a row per
// shape and state, a column per style and focus.
#include "dial/DialButton.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

struct TSize {
    const char* Name;
    int Side;
    int Zoom;
};

const TSize Sizes[] = {{"r15", 53, 4}, {"r60", 143, 2}};

struct TShape {
    const char* Name;
    TDialPointerShape Shape;
};

const TShape Shapes[] = {{"line", psLine}, {"triangle", psTriangle}, {"dot", psDot}, {"ownerdraw", psOwnerDraw}};

struct TStyle {
    const char* Name;
    const char* QtStyle;
};

const TStyle Styles[] = {{"themed", "Fusion"}, {"classic", "Windows"}};

// The owner-drawn pointer: a cross wider than its box, so the round clip
// shows, on a filled box.
void DrawCrossPointer(TCustomDialButton* Sender, TRect ARect)
{
    TCanvas& C = *Sender->Canvas();
    C.FillRect(ARect);
    C.Pen.Color = clBtnHighlight;
    C.MoveTo(ARect.Left - 2, ARect.Top - 2);
    C.LineTo(ARect.Right + 2, ARect.Bottom + 2);
    C.MoveTo(ARect.Right + 1, ARect.Top - 2);
    C.LineTo(ARect.Left - 3, ARect.Bottom + 2);
}

// The main window's dial, as its stored layout sets it up.
void SetUpLikeTheMainWindow(TDialButton& D, int ASide)
{
    D.SetBounds(16, 16, ASide, ASide);
    D.SetButtonEdge(20);
    D.SetFrequency(100);
    D.SetMax(1000);
    D.SetMin(-30);
    D.SetPointerSize(40);
    D.SetPosition(500);
    D.SetTickStyle(tsAuto);
    D.SetOnDrawPointer(DrawCrossPointer);
}

struct TShot {
    QImage Image;
    int Row;
    int Column;
};

bool Shoot(const TSize& ASize, const TStyle& AStyle, int AColumn, const QDir& AFolder, std::vector<TShot>& AShots)
{
    QWidget Host;
    Host.resize(ASize.Side + 32, ASize.Side + 64);
    auto* Dial = new TDialButton(&Host);
    SetUpLikeTheMainWindow(*Dial, ASize.Side);
    auto* Neighbour = new QLineEdit(&Host);
    Neighbour->setGeometry(16, ASize.Side + 28, ASize.Side, 24);
    Host.show();
    Host.activateWindow();
    if (!QTest::qWaitForWindowActive(&Host)) {
        std::fprintf(stderr, "dial_gallery: the window did not become active\n");
        return false;
    }

    bool Saved = true;
    int Row = 0;
    for (const TShape& Shape : Shapes) {
        Dial->SetPointerShape(Shape.Shape);
        for (const bool On : {true, false}) {
            Dial->SetState(On);
            for (const bool Focus : {false, true}) {
                if (Focus)
                    Dial->SetFocus();
                else
                    Neighbour->setFocus();
                QApplication::processEvents();
                const QImage Image = Dial->grab().toImage();
                const QString Name = QString("dial-%1-%2-%3-%4-%5.png")
                                         .arg(ASize.Name, AStyle.Name, Shape.Name, On ? "on" : "off",
                                              Focus ? "focus" : "nofocus");
                if (!Image.save(AFolder.filePath(Name))) {
                    std::fprintf(stderr, "dial_gallery: cannot write %s\n", qPrintable(AFolder.filePath(Name)));
                    Saved = false;
                }
                AShots.push_back({Image, Row, AColumn + (Focus ? 1 : 0)});
            }
            ++Row;
        }
    }
    return Saved;
}

bool WriteSheet(const TSize& ASize, const std::vector<TShot>& AShots, const QDir& AFolder)
{
    constexpr int Gap = 8;
    const int Cell = ASize.Side * ASize.Zoom + Gap;
    QImage Sheet(4 * Cell + Gap, 8 * Cell + Gap, QImage::Format_RGB32);
    Sheet.fill(Qt::darkGray);
    QPainter P(&Sheet);
    for (const TShot& Shot : AShots)
        P.drawImage(QRect(Gap + Shot.Column * Cell, Gap + Shot.Row * Cell, ASize.Side * ASize.Zoom, ASize.Side * ASize.Zoom),
                    Shot.Image);
    P.end();
    const QString Path = AFolder.filePath(QString("sheet-%1.png").arg(ASize.Name));
    if (!Sheet.save(Path)) {
        std::fprintf(stderr, "dial_gallery: cannot write %s\n", qPrintable(Path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const QString FolderName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("gallery");
    QDir Folder(FolderName);
    if (!Folder.mkpath(".")) {
        std::fprintf(stderr, "dial_gallery: cannot make %s\n", qPrintable(FolderName));
        return 1;
    }

    bool Ok = true;
    for (const TSize& Size : Sizes) {
        std::vector<TShot> Shots;
        int Column = 0;
        for (const TStyle& Style : Styles) {
            QApplication::setStyle(Style.QtStyle);
            Ok = Shoot(Size, Style, Column, Folder, Shots) && Ok;
            Column += 2;
        }
        Ok = WriteSheet(Size, Shots, Folder) && Ok;
    }
    std::printf("dial_gallery: images in %s\n", qPrintable(Folder.absolutePath()));
    return Ok ? 0 : 1;
}
