// A small window for the end-to-end test of the dial's value menu under real
// input and over AT-SPI: dial A ("Level", 0..100 at 50, DefaultPos 0) with
// ValueMenu and Editable on and a handler that adds an item of the program's
// own, "Learn MIDI controller". Its events are written to standard output,
// one line each, for the test script to read: "menu" as the value menu is
// about to show, "change A N" at each change of value, "learn" when the
// program's item is chosen, and "ready" once the window shows.
#include "dial/DialButton.h"
#include "platform/control/PopupMenu.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <string>

namespace {

void Say(const std::string& ALine)
{
    std::printf("%s\n", ALine.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle("DialValueMenu");
    Window.resize(240, 130);

    auto* A = new TDialButton(&Window);
    A->setObjectName("A");
    A->setAccessibleName("Level");
    A->SetBounds(10, 10, 100, 100);
    A->SetPosition(50);
    A->SetValueMenu(true);
    A->SetEditable(true);
    A->SetOnChange([A](QObject*) { Say("change A " + std::to_string(A->Position())); });
    A->SetOnValueMenu([](QObject*, TPopupMenu* Menu) {
        Say("menu");
        Menu->Add("-");
        Menu->Add("Learn MIDI controller", [](QObject*) { Say("learn"); });
    });

    Window.show();
    Say("ready");
    return App.exec();
}
