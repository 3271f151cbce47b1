// Which changes of focus a control reports as entering and leaving it.
//
// OnEnter and OnExit tell of the focus moving between the controls of a
// window. Each window remembers the control it last entered. When another
// window (or a popup) takes the focus and gives it back, or the control's
// window is re-created, that control stays the entered one and nothing is
// reported; if the focus comes back to another control instead, the one
// left is told then, before the new one is entered. A widget inside the
// control (an editor laid over it) taking the focus is no leaving either:
// the control is left when the focus goes on from there.
//
// The hooks of a focus move that the layer makes itself, and the exit told
// from the application's focus signal, wait until Qt is done with the move
// (TFocusMove, application/internal/FocusMove.h).
#include "platform/control/CustomControl.h"
#include "platform/control/internal/CustomControlPrivate.h"

#include "platform/LivePointer.h"
#include "platform/application/Guarded.h"
#include "platform/application/internal/FocusMove.h"

#include <QApplication>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The widget a window last gave the focus to, kept as a child of the window
// so it goes with it. ExitOwed: it is a control that lost the focus to
// another window and has not been told it was left.
class TEnteredControl : public QObject {
public:
    QPointer<QWidget> Control;
    bool ExitOwed = false;
};

TEnteredControl& EnteredOf(QWidget* AWindow)
{
    for (QObject* Child : AWindow->children())
        if (auto* Record = dynamic_cast<TEnteredControl*>(Child))
            return *Record;
    auto* Record = new TEnteredControl;
    Record->setParent(AWindow);
    return *Record;
}

// A widget of the entered control's own, such as an editor laid over it:
// the focus there is still the control's, and it is left only when the
// focus goes on from there.
bool InsideEntered(const TEnteredControl& AEntered, const QWidget* AWidget)
{
    return dynamic_cast<TCustomControl*>(AEntered.Control.data()) && AEntered.Control->isAncestorOf(AWidget);
}

} // namespace

// Controls see their own focus events; other widgets are followed through
// the application's focus signal, which comes after those events.
void rotaview::TCustomControlPrivate::FollowOtherWidgets()
{
    static QObject* Followed = nullptr;
    if (Followed == qApp || !qApp)
        return;
    Followed = qApp;
    // The widget the signal names as losing the focus may be gone by then
    // (a handler of its focus-out deleted it): it is followed here instead.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* ANow) {
        static QPointer<QWidget> Before;
        static bool BeforeInPopup = false;
        const bool InPopup = ANow && ANow->window()->windowType() == Qt::Popup;
        if (InPopup && !BeforeInPopup)
            PopupTookFocus(Before, true);
        if (BeforeInPopup && !InPopup)
            PopupTookFocus(ANow, false);
        Before = ANow;
        BeforeInPopup = InPopup;
        if (ANow && !dynamic_cast<TCustomControl*>(ANow))
            EnterWidget(ANow);
    });
}

// A popup that gives the focus to a widget of its own (a menu does) sends
// the control it took the focus from no focus-out, and gives it back as
// silently when it closes: the control owes its exit while the popup has the
// focus (ATaken), as it does when it gets a focus-out, and owes none once it
// has the focus back.
void rotaview::TCustomControlPrivate::PopupTookFocus(QWidget* AControl, bool ATaken)
{
    if (!dynamic_cast<TCustomControl*>(AControl))
        return;
    TEnteredControl& Entered = EnteredOf(AControl->window());
    if (Entered.Control == AControl)
        Entered.ExitOwed = ATaken;
}

void rotaview::TCustomControlPrivate::EnterWidget(QWidget* AWidget)
{
    TEnteredControl& Entered = EnteredOf(AWidget->window());
    if (Entered.Control == AWidget || InsideEntered(Entered, AWidget))
        return;
    auto* Left = dynamic_cast<TCustomControl*>(Entered.Control.data());
    const bool Owed = Entered.ExitOwed;
    Entered.Control = AWidget;
    Entered.ExitOwed = false;
    if (!Left || !Owed)
        return;
    // The application's focus signal comes from inside Qt's focus move, and
    // Qt reads the widgets it moves between afterwards: when the move is one
    // of the layer's own, the exit waits for its end like the focus hooks.
    TFocusMove::AfterFocusMove([Left = TLivePointer<TCustomControl>(Left)] {
        if (!Left)
            return;
        if (const TNotifyEvent* OnExit = get(Left)->Handler(&THandlers::OnExit))
            rotaview::Guarded([&] { (*OnExit)(Left); });
    });
}

bool rotaview::TCustomControlPrivate::EntersOnFocus()
{
    FollowOtherWidgets();
    TEnteredControl& Entered = EnteredOf(q->window());
    if (Entered.Control == q) {
        Entered.ExitOwed = false;
        return false;
    }
    EnterWidget(q);
    return true;
}

bool rotaview::TCustomControlPrivate::WindowEntered()
{
    return EnteredOf(q->window()).Control == q;
}

bool rotaview::TCustomControlPrivate::ExitsOnFocusLoss(Qt::FocusReason AReason)
{
    TEnteredControl& Entered = EnteredOf(q->window());
    if (AReason == Qt::ActiveWindowFocusReason || AReason == Qt::PopupFocusReason
        || q->isAncestorOf(QApplication::focusWidget())) {
        if (Entered.Control == q)
            Entered.ExitOwed = true;
        return false;
    }
    if (Entered.Control == q)
        Entered.Control = nullptr;
    return true;
}

// Each hook and handler on the way may delete the control.
void rotaview::TCustomControlPrivate::RunFocusGained()
{
    const TLivePointer<TCustomControl> Self(q);
    const bool Entering = EntersOnFocus();
    if (!Self)
        return;
    FEntering = Entering;
    rotaview::Guarded([this] { q->FocusGained(); });
    if (Self)
        FEntering = false;
}

void rotaview::TCustomControlPrivate::RunFocusLost(Qt::FocusReason AReason)
{
    const TLivePointer<TCustomControl> Self(q);
    FExiting = ExitsOnFocusLoss(AReason);
    rotaview::Guarded([this] { q->FocusLost(); });
    if (Self)
        FExiting = false;
}
