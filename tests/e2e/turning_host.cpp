// A small window for the end-to-end test of the dial's turning under real
// input: a scroll area, its content taller than the view, holds dial N
// (WheelPolicy wpNever), A (wpAlways), F (wpFocused), V (a vertical fine
// turn that resets on a double click), W (wrapping under the wheel), H (a
// drag that holds its ends) and D (a vertical turn with a detent). Every event is written to standard
// output, one line each, for the test script to read; the first lines say
// where each dial's centre is in the window once it is shown.
#include "dial/DialButton.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <cstdio>
#include <string>

namespace {

void Say(const std::string& ALine)
{
    std::printf("%s\n", ALine.c_str());
    std::fflush(stdout);
}

std::string NameOf(QObject* AObject)
{
    return AObject && !AObject->objectName().isEmpty() ? AObject->objectName().toStdString() : "none";
}

TDialButton* NewDial(QWidget* AContent, const char* AName, int ALeft, int ATop)
{
    auto* Dial = new TDialButton(AContent);
    Dial->setObjectName(AName);
    Dial->SetBounds(ALeft, ATop, 100, 100);
    Dial->SetPosition(50);
    const std::string Name = AName;
    Dial->SetOnChange([Dial, Name](QObject*) { Say("change " + Name + " " + std::to_string(Dial->Position())); });
    QObject::connect(Dial, &TCustomDialButton::turnStarted, [Name] { Say("turnStarted " + Name); });
    QObject::connect(Dial, &TCustomDialButton::turnFinished, [Name] { Say("turnFinished " + Name); });
    return Dial;
}

// The whole range 0..100 in 100 pixels up, a step a pixel, a tenth of one
// with Shift; a double click goes back to 20.
void TurnsUpFinely(TDialButton* ADial)
{
    ADial->SetTurnMode(TDialButton::tmVertical);
    ADial->SetTurnDistance(100);
    ADial->SetFineTurn(true);
    ADial->SetResetOnDoubleClick(true);
    ADial->SetDefaultPos(20);
}

// W wraps at 99 under the wheel; H holds the ends of a drag from 50; D turns
// 0..100 in 100 pixels up with a detent at 50 that holds for 10 pixels.
void TurnsOtherWays(TDialButton* AWrapping, TDialButton* AHolding, TDialButton* ADetent)
{
    AWrapping->SetWheelPolicy(TDialButton::wpAlways);
    AWrapping->SetWrapping(true);
    AWrapping->SetPosition(99);
    AHolding->SetHoldEnds(true);
    ADetent->SetPosition(0);
    ADetent->SetTurnMode(TDialButton::tmVertical);
    ADetent->SetTurnDistance(100);
    ADetent->SetDetents({50});
    ADetent->SetDetentHold(10);
}

void SayCentre(QWidget* AWindow, TDialButton* ADial)
{
    const TPoint Centre = ADial->Center();
    const QPoint InWindow = ADial->mapTo(AWindow, QPoint(Centre.X, Centre.Y));
    Say("centre " + NameOf(ADial) + " " + std::to_string(InWindow.x()) + " " + std::to_string(InWindow.y()));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    // A notch scrolls ten pixels whatever the desktop's settings say: the
    // dial under the mouse stays under it.
    QApplication::setWheelScrollLines(1);
    QWidget Window;
    Window.setWindowTitle("DialTurning");
    Window.resize(470, 300);

    auto* Area = new QScrollArea(&Window);
    Area->setGeometry(0, 0, 470, 300);
    // Tab goes from dial to dial only.
    Area->setFocusPolicy(Qt::NoFocus);
    auto* Content = new QWidget;
    Content->resize(440, 1000);
    TDialButton* const Dials[] = {
        NewDial(Content, "N", 10, 10),
        NewDial(Content, "A", 120, 10),
        NewDial(Content, "F", 230, 10),
        NewDial(Content, "V", 340, 150),
        NewDial(Content, "W", 10, 150),
        NewDial(Content, "H", 120, 150),
        NewDial(Content, "D", 230, 150),
    };
    Dials[0]->SetWheelPolicy(TDialButton::wpNever);
    Dials[1]->SetWheelPolicy(TDialButton::wpAlways);
    Dials[2]->SetWheelPolicy(TDialButton::wpFocused);
    TurnsUpFinely(Dials[3]);
    TurnsOtherWays(Dials[4], Dials[5], Dials[6]);
    Area->setWidget(Content);
    Area->verticalScrollBar()->setSingleStep(10);
    QObject::connect(Area->verticalScrollBar(), &QScrollBar::valueChanged, [](int Value) { Say("scroll " + std::to_string(Value)); });
    QObject::connect(&App, &QApplication::focusChanged, [](QWidget*, QWidget* Now) { Say("focus " + NameOf(Now)); });

    // Tab then goes from here to A and F, whatever the window manager
    // focuses first.
    Dials[0]->setFocus();
    Window.show();
    for (TDialButton* Dial : Dials)
        SayCentre(&Window, Dial);
    Say("ready");
    return App.exec();
}
