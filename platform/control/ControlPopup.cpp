// A control's pop-up menu: shown when the right button comes up over the
// control, or when the context-menu key or F10 pressed with Shift comes up
// while the control has the focus, as the platform shows it on the context-menu
// message that follows those releases. A control without a PopupMenu shows
// its built-in menu, if it has one, the same way.
//
// The press and the release run their full course first (OnMouseDown, the
// dial's step and repeat, OnMouseUp; OnKeyDown, OnKeyUp): the menu shows
// once the release has been handled. A filter on the control sees the
// releases, and also takes Qt's own context-menu event, which comes at the
// right press on this system, so that no parent shows a menu of its own
// for a control that has one.
#include "platform/LivePointer.h"
#include "platform/application/Guarded.h"
#include "platform/control/ControlWatcher.h"
#include "platform/control/CustomControl.h"
#include "platform/control/internal/CustomControlPrivate.h"
#include "platform/control/PopupMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

TPopupMenu* ShownMenu(const TCustomControl* AControl)
{
    return rotaview::TCustomControlPrivate::get(AControl)->ShownMenu();
}

bool IsContextKey(const QKeyEvent* AEvent)
{
    return AEvent->key() == Qt::Key_Menu
           || (AEvent->key() == Qt::Key_F10 && (AEvent->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier);
}

class TPopupWatcher : public TControlWatcher<TPopupWatcher> {
protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        auto* Control = dynamic_cast<TCustomControl*>(AWatched);
        if (!Control || !ShownMenu(Control) || !ShownMenu(Control)->AutoPopup())
            return false;
        switch (AEvent->type()) {
        case QEvent::MouseButtonRelease: MouseReleased(Control, static_cast<QMouseEvent*>(AEvent)); return false;
        case QEvent::KeyPress: KeyPressed(Control, static_cast<QKeyEvent*>(AEvent)); return false;
        case QEvent::KeyRelease: KeyReleased(Control, static_cast<QKeyEvent*>(AEvent)); return false;
        case QEvent::FocusIn:
            // The menu giving the focus back is passed over, as its taking
            // it was (below), unless the control is not its window's entered
            // one yet: given the focus while its window was inactive, with
            // the menu shown before the window was active again, it is
            // entered now, as at any focus-in.
            return static_cast<QFocusEvent*>(AEvent)->reason() == Qt::PopupFocusReason
                   && rotaview::TCustomControlPrivate::get(Control)->WindowEntered();
        case QEvent::FocusOut:
            // Qt tells the focused control that a menu opened or closed; on
            // the platform a menu takes no focus, so the control keeps it
            // without OnExit or OnEnter.
            return static_cast<QFocusEvent*>(AEvent)->reason() == Qt::PopupFocusReason;
        case QEvent::ContextMenu: ContextMenuAsked(Control, static_cast<QContextMenuEvent*>(AEvent)); return true;
        default: return false;
        }
    }

private:
    // The control on which a context key went down, and the key.
    TLivePointer<TCustomControl> FArmed;
    int FArmedKey = 0;

    static void MouseReleased(TCustomControl* AControl, const QMouseEvent* AMouse)
    {
        if (AMouse->button() == Qt::RightButton && AControl->rect().contains(AMouse->position().toPoint()))
            ShowLater(AControl, AMouse->globalPosition().toPoint());
    }

    // Shift counts while the key goes down: it may come up first.
    void KeyPressed(TCustomControl* AControl, const QKeyEvent* AKey)
    {
        if (IsContextKey(AKey) && !AKey->isAutoRepeat()) {
            FArmed = AControl;
            FArmedKey = AKey->key();
        }
    }

    void KeyReleased(TCustomControl* AControl, const QKeyEvent* AKey)
    {
        if (!AKey->isAutoRepeat() && FArmed == AControl && AKey->key() == FArmedKey) {
            FArmed = nullptr;
            ShowLater(AControl, KeyboardPlace(AControl));
        }
    }

    // Taken, so that no parent shows a menu of its own; the mouse and the
    // keyboard come through their releases.
    static void ContextMenuAsked(TCustomControl* AControl, QContextMenuEvent* AMenu)
    {
        if (AMenu->reason() == QContextMenuEvent::Other)
            rotaview::Guarded([&] { AControl->ContextPopup(AMenu->globalPos()); });
        AMenu->accept();
    }

    // Where the built-in menu asks to be, else at the mouse pointer when it
    // rests on the control, else at the control's top-left corner.
    static QPoint KeyboardPlace(const TCustomControl* AControl)
    {
        const auto& Rare = rotaview::TCustomControlPrivate::get(AControl)->Rare();
        if (!Rare.PopupMenu && Rare.BuiltInMenu && Rare.BuiltInKeyPlace)
            return AControl->mapToGlobal(Rare.BuiltInKeyPlace());
        const QPoint Mouse = QCursor::pos();
        if (AControl->rect().contains(AControl->mapFromGlobal(Mouse)))
            return Mouse;
        return AControl->mapToGlobal(QPoint(0, 0));
    }

    static void ShowLater(TCustomControl* AControl, QPoint AGlobal)
    {
        QMetaObject::invokeMethod(
            AControl, [AControl, AGlobal] { rotaview::Guarded([&] { AControl->ContextPopup(AGlobal); }); },
            Qt::QueuedConnection);
    }
};

} // namespace

void TCustomControl::SetPopupMenu(TPopupMenu* AValue)
{
    d->RareToWrite().PopupMenu = AValue;
    if (AValue) {
        TPopupWatcher::Watch(this);
    }
}

void TCustomControl::SetBuiltInMenu(TPopupMenu* AMenu, std::function<QPoint()> AKeyPlace)
{
    if (!AMenu && !d->FRare)
        return;
    auto& Rare = d->RareToWrite();
    Rare.BuiltInMenu = AMenu;
    Rare.BuiltInKeyPlace = AMenu ? std::move(AKeyPlace) : nullptr;
    if (AMenu)
        TPopupWatcher::Watch(this);
}

void TCustomControl::ContextPopup(QPoint AGlobal)
{
    TPopupMenu* Menu = d->ShownMenu();
    if (!Menu || !Menu->AutoPopup() || !isEnabled() || !isVisible())
        return;
    // A menu asked for at a release or a key shows a moment later; a drag
    // begun in between owns the mouse, and the menu is dropped.
    if (TDragSession::Instance().Source())
        return;
    // One menu at a time: input goes to a menu while it shows, so only code
    // or assistive technology asks for another then, and that one takes its
    // place.
    if (QWidget* Open = QApplication::activePopupWidget(); Open && Open != Menu->Showing())
        Open->close();
    // The menu takes the mouse while it shows, and the releases of buttons
    // still down (a drag's left button) go to it: the press ends here, or a
    // drag would follow the bare mouse once the menu is gone.
    if (d->FMouseCapture || d->FButtonsDown) {
        const TLivePointer<TCustomControl> Self(this);
        d->CancelMouseMode();
        if (!Self)
            return;
    }
    Menu->SetPopupComponent(this);
    Menu->Popup(AGlobal.x(), AGlobal.y());
}
