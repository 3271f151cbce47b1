// A small window for the end-to-end test of the dial's pop-up menu and
// drag and drop under real input: dial A starts a drag at a left press
// (dmAutomatic), dial B accepts drops and has a pop-up menu with one item,
// "Reset", dial C starts a drag by hand in its OnMouseDown. Every event is
// written to standard output, one line each, for the test script to read;
// the first line says where C's pointer is once the window is shown.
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

std::string NameOf(QObject* AObject)
{
    return AObject ? AObject->objectName().toStdString() : "none";
}

std::string ButtonName(TMouseButton AButton)
{
    return AButton == mbLeft ? "left" : AButton == mbRight ? "right" : "middle";
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle("DialDragPopup");
    Window.resize(430, 130);

    auto* A = new TDialButton(&Window);
    A->setObjectName("A");
    A->SetBounds(10, 10, 100, 100);
    A->SetDragMode(dmAutomatic);
    A->SetDragCursor(crHandPoint);
    A->SetOnStartDrag([](QObject* S) { Say("start " + NameOf(S)); });
    A->SetOnEndDrag([](QObject* S, QObject* T, int, int) { Say("end " + NameOf(S) + " on " + NameOf(T)); });

    auto* B = new TDialButton(&Window);
    B->setObjectName("B");
    B->SetBounds(150, 10, 100, 100);
    B->SetOnDragOver([](QObject* S, QObject* Src, int, int, TDragState State, bool&) {
        static const char* const States[] = {"enter", "leave", "move"};
        // Moves come many to a drag; one line for all of them.
        static bool SaidMove = false;
        if (State == dsDragMove && SaidMove)
            return;
        SaidMove = State == dsDragMove;
        Say("over " + NameOf(S) + " " + States[State] + " from " + NameOf(Src));
    });
    B->SetOnDragDrop([](QObject* S, QObject* Src, int, int) { Say("drop on " + NameOf(S) + " from " + NameOf(Src)); });
    B->SetOnMouseDown([](QObject* S, TMouseButton Button, TShiftState, int, int) {
        Say("down " + NameOf(S) + " " + ButtonName(Button));
    });
    B->SetOnMouseUp([](QObject* S, TMouseButton Button, TShiftState, int, int) {
        Say("up " + NameOf(S) + " " + ButtonName(Button));
    });
    auto* Menu = new TPopupMenu(&Window);
    Menu->SetOnPopup([](QObject*) { Say("popup"); });
    Menu->Add("Reset", [B](QObject*) {
        B->SetPosition(0);
        Say("click Reset");
    });
    B->SetPopupMenu(Menu);

    auto* C = new TDialButton(&Window);
    C->setObjectName("C");
    C->SetBounds(300, 10, 100, 100);
    C->SetPosition(50);
    C->SetOnMouseDown([C](QObject*, TMouseButton, TShiftState, int, int) { C->BeginDrag(true); });
    C->SetOnChange([C](QObject*) { Say("change C " + std::to_string(C->Position())); });
    C->SetOnClick([](QObject*) { Say("click C"); });
    C->SetOnEndDrag([](QObject* S, QObject* T, int, int) { Say("end " + NameOf(S) + " on " + NameOf(T)); });

    Window.show();
    C->repaint();
    const TRect Pointer = C->PointerRect();
    const QPoint OnPointer = C->mapTo(&Window, QPoint((Pointer.Left + Pointer.Right) / 2, (Pointer.Top + Pointer.Bottom) / 2));
    Say("pointer C " + std::to_string(OnPointer.x()) + " " + std::to_string(OnPointer.y()));
    Say("ready");
    return App.exec();
}
