// The rules of the drag-and-drop and pop-up-menu events, checked as they
// fire and after every operation. Shared by the fuzzer and the event storm.
//
// A drag: OnStartDrag while no drag runs; then OnDragOver from that source
// only, dsDragEnter before any dsDragMove or dsDragLeave on a target and
// never two targets entered at once; OnDragDrop only on the target whose
// last answer accepted; then exactly one OnEndDrag on the source, naming the
// target dropped on or none at (0, 0). Between operations the drag in
// progress is the one the events tell of, and the program's cursor is the
// drag's while it runs and nobody's once it is over. A menu: at most one on
// the screen, shown for the control it belongs to, never during a drag, and
// an item chosen only after a menu showed.
#pragma once

#include "platform/control/CustomControl.h"
#include "platform/control/PopupMenu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>

#include <functional>
#include <string>

namespace rotaview::reliability {

class TDragPopupProtocol {
public:
    // AFault runs at the end of every handler and may throw; AAccept gives
    // the answer of the next OnDragOver.
    TDragPopupProtocol(std::function<void()> AFault, std::function<bool()> AAccept)
        : FFault(std::move(AFault))
        , FAccept(std::move(AAccept))
    {
    }

    // Puts the checking handlers on AControl, with AMenu as its pop-up menu
    // (the menu's first item counts the choices).
    void Attach(TCustomControl& AControl, TPopupMenu& AMenu)
    {
        AControl.SetOnStartDrag([this](QObject* S) { StartDrag(S); });
        AControl.SetOnDragOver([this](QObject* S, QObject* Src, int, int, TDragState St, bool& A) { DragOver(S, Src, St, A); });
        AControl.SetOnDragDrop([this](QObject* S, QObject* Src, int, int) { DragDrop(S, Src); });
        AControl.SetOnEndDrag([this](QObject* S, QObject* T, int X, int Y) { EndDrag(S, T, X, Y); });
        AMenu.SetOnPopup([this, &AMenu, &AControl](QObject*) {
            if (FInDrag)
                Broke("a menu shows during a drag");
            if (AMenu.PopupComponent() != &AControl)
                Broke("the menu shows for another control");
            ++FPopups;
            FFault();
        });
        if (AMenu.Count() > 0)
            AMenu.Items(0)->SetOnClick([this](QObject*) {
                if (FPopups == 0)
                    Broke("an item was chosen without a menu");
                FFault();
            });
    }

    // The control was deleted: whatever drag it had went with it.
    void Forget() { FInDrag = false, FSource = FTarget = FDropped = nullptr; }

    // Empty when every rule holds, else the first broken one.
    std::string Broken() const
    {
        if (!FBroken.empty())
            return FBroken;
        const TDragSession& Session = TDragSession::Instance();
        if ((Session.Source() != nullptr) != FInDrag)
            return FInDrag ? "the events tell of a drag that no longer runs" : "a drag runs without OnStartDrag";
        if (FInDrag && Session.Target() != FTarget)
            return "the drag is over another control than OnDragOver said";
        const QCursor* Cursor = QGuiApplication::overrideCursor();
        if (!Session.Running() && Cursor)
            return "the drag's cursor stays after the drag";
        if (Session.Running()) {
            const Qt::CursorShape Want = rotaview::CursorShapeOf(Session.Accepted() ? Session.Source()->DragCursor() : crNoDrop);
            if (!Cursor || Cursor->shape() != Want)
                return "the cursor does not say whether the control under the mouse accepts";
        }
        int Menus = 0;
        for (QWidget* W : QApplication::topLevelWidgets())
            Menus += qobject_cast<QMenu*>(W) && W->isVisible();
        if (Menus > 1)
            return std::to_string(Menus) + " menus on the screen";
        return {};
    }

    long Drags() const { return FDrags; }
    long Popups() const { return FPopups; }

private:
    void Broke(const std::string& AWhat)
    {
        if (FBroken.empty())
            FBroken = AWhat;
    }

    void StartDrag(QObject* ASender)
    {
        if (FInDrag)
            Broke("OnStartDrag during a drag");
        // A start that fails leaves no drag behind.
        FInDrag = false;
        FFault();
        FInDrag = true;
        FSource = ASender;
        FTarget = FDropped = nullptr;
        ++FDrags;
    }

    void DragOver(QObject* ASender, QObject* ASource, TDragState AState, bool& AAccept)
    {
        if (!FInDrag || ASource != FSource)
            Broke("OnDragOver outside the drag of its source");
        if (AState == dsDragEnter && FTarget)
            Broke("dsDragEnter while over another control");
        if (AState != dsDragEnter && FTarget != ASender)
            Broke("dsDragMove or dsDragLeave without dsDragEnter");
        FTarget = AState == dsDragLeave ? nullptr : ASender;
        // What a failing handler answered does not count.
        FAccepted = false;
        AAccept = FAccept();
        FFault();
        FAccepted = AAccept;
    }

    void DragDrop(QObject* ASender, QObject* ASource)
    {
        if (!FInDrag || ASource != FSource || ASender != FTarget || !FAccepted)
            Broke("OnDragDrop on a control that did not accept");
        FDropped = ASender;
        FFault();
    }

    void EndDrag(QObject* ASender, QObject* ATarget, int X, int Y)
    {
        if (!FInDrag || ASender != FSource)
            Broke("OnEndDrag without a drag of its own");
        if (ATarget != FDropped || (!ATarget && (X != 0 || Y != 0)))
            Broke("OnEndDrag names another target than the drop");
        Forget();
        FFault();
    }

    std::function<void()> FFault;
    std::function<bool()> FAccept;
    std::string FBroken;
    bool FInDrag = false;
    bool FAccepted = false;
    QObject* FSource = nullptr;
    QObject* FTarget = nullptr;
    QObject* FDropped = nullptr;
    long FDrags = 0;
    long FPopups = 0;
};

} // namespace rotaview::reliability
