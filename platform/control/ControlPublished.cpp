// A control's cursor, tab order, visibility and enabled state.
#include "platform/control/CustomControl.h"
#include "platform/control/internal/CustomControlPrivate.h"

#include "platform/LivePointer.h"
#include "platform/application/Form.h"
#include "platform/application/Guarded.h"

#include <algorithm>
#include <vector>

namespace {

// The controls of this layer under AParent in their tab order; those never
// given one come last, in creation order.
std::vector<TCustomControl*> TabSiblings(QWidget* AParent, const TCustomControl* AExcept)
{
    std::vector<TCustomControl*> Result;
    for (QObject* Child : AParent->children())
        if (auto* Control = dynamic_cast<TCustomControl*>(Child); Control && Control != AExcept)
            Result.push_back(Control);
    std::stable_sort(Result.begin(), Result.end(), [](const TCustomControl* A, const TCustomControl* B) {
        const unsigned OrderA = unsigned(A->TabOrder()), OrderB = unsigned(B->TabOrder());
        return OrderA < OrderB;
    });
    return Result;
}

} // namespace

void TCustomControl::SetCursor(TCursor AValue)
{
    d->FCursor = AValue;
    if (AValue == crDefault)
        unsetCursor();
    else
        setCursor(QCursor(rotaview::CursorShapeOf(AValue)));
}

// On a form the form keeps the order of all its controls; under any other
// parent the controls of this layer keep it among themselves. A control
// without a parent has none (-1).
int TCustomControl::TabOrder() const
{
    if (const auto* Form = dynamic_cast<const TForm*>(parentWidget()))
        return Form->TabOrder(this);
    return parentWidget() ? d->FTabOrder : -1;
}

void TCustomControl::SetTabOrder(int AValue)
{
    QWidget* Parent = parentWidget();
    if (!Parent)
        return;
    if (auto* Form = dynamic_cast<TForm*>(Parent)) {
        Form->SetTabOrder(this, AValue);
        return;
    }
    std::vector<TCustomControl*> Order = TabSiblings(Parent, this);
    const size_t At = std::min(size_t(std::max(AValue, 0)), Order.size());
    Order.insert(Order.begin() + ptrdiff_t(At), this);
    for (size_t I = 0; I < Order.size(); ++I) {
        rotaview::TCustomControlPrivate::get(Order[I])->FTabOrder = int(I);
        if (I > 0)
            QWidget::setTabOrder(Order[I - 1], Order[I]);
    }
}

void TCustomControl::SetVisible(bool AValue)
{
    setVisible(AValue);
}

// Qt ends a press and moves the focus away inside its setEnabled, and reads
// the control, its children and its window after whatever runs there. The
// control's own press ends here first; inside Qt's call every reaction of
// the layer that runs a handler (the focus hooks, an exit owed since a
// popup, the presses of the controls inside it) waits for the move's end,
// so no handler runs while Qt holds the widgets, whatever it deletes.
void TCustomControl::SetEnabled(bool AValue)
{
    if (!AValue && isEnabled()) {
        const TLivePointer<TCustomControl> Self(this);
        rotaview::Guarded([this] { d->CancelMouseMode(); });
        if (!Self)
            return;
    }
    const rotaview::TFocusMove Move;
    setEnabled(AValue);
}
