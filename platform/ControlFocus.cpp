// Which changes of focus a control reports as entering and leaving it.
//
// OnEnter and OnExit tell of the focus moving between the controls of a
// window. When another window (or a popup) takes the focus and gives it
// back, or the control's window is re-created, the control stays the one
// its window last entered, and nothing is reported.
#include "CustomControl.h"

#include <QPointer>

namespace {

// The control a window last entered, kept as a child of the window so it
// goes with it.
class TEnteredControl : public QObject {
public:
    QPointer<QWidget> Control;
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

} // namespace

bool TCustomControl::EntersOnFocus()
{
    TEnteredControl& Entered = EnteredOf(window());
    if (Entered.Control == this)
        return false;
    Entered.Control = this;
    return true;
}

bool TCustomControl::ExitsOnFocusLoss(Qt::FocusReason AReason)
{
    if (AReason == Qt::ActiveWindowFocusReason || AReason == Qt::PopupFocusReason)
        return false;
    TEnteredControl& Entered = EnteredOf(window());
    if (Entered.Control == this)
        Entered.Control = nullptr;
    return true;
}
