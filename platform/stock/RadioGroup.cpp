// TRadioGroup on QGroupBox: its buttons, the selected item, the click it
// reports and the arrow keys that move the selection (RadioGroup.h).
#include "platform/stock/RadioGroup.h"

#include "platform/application/Guarded.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TRadioGroup::TRadioGroup(QWidget* AOwner)
    : TControlBounds(AOwner)
    , FLayout(new QVBoxLayout(this))
    , FGroup(new QButtonGroup(this))
{
    FLayout->setSpacing(0);
    FGroup->setExclusive(true);
    connect(FGroup, &QButtonGroup::idToggled, this, [this](int AId, bool AChecked) {
        if (AChecked && !FShowingSelection)
            ButtonChecked(AId);
    });
}

QRadioButton* TRadioGroup::Button(int AIndex) const
{
    return qobject_cast<QRadioButton*>(FGroup->button(AIndex));
}

void TRadioGroup::SetItems(const QStringList& AValue)
{
    FItems = AValue;
    RebuildButtons();
    if (FLoading)
        return;
    // Losing the selected item is no selection of a different one: no click.
    FItemIndex = Clamped(FItemIndex);
    ShowSelection();
}

int TRadioGroup::Clamped(int AIndex) const
{
    return std::clamp(AIndex, -1, int(FItems.size()) - 1);
}

void TRadioGroup::SetItemIndex(int AValue)
{
    if (FLoading) {
        FItemIndex = AValue;
        return;
    }
    AValue = Clamped(AValue);
    if (AValue == FItemIndex)
        return;
    FItemIndex = AValue;
    ShowSelection();
    // Raised here, outside the buttons' signals, so that a handler's exception
    // reaches the code that set the index.
    Click();
}

void TRadioGroup::Loaded()
{
    FLoading = false;
    FItemIndex = Clamped(FItemIndex);
    ShowSelection();
}

void TRadioGroup::Click()
{
    if (FOnClick)
        FOnClick(this);
}

void TRadioGroup::RebuildButtons()
{
    const QList<QAbstractButton*> Old = FGroup->buttons();
    for (QAbstractButton* Button : Old) {
        FGroup->removeButton(Button);
        delete Button;
    }
    for (int I = 0; I < FItems.size(); ++I) {
        auto* Button = new QRadioButton(FItems[I], this);
        Button->installEventFilter(this);
        FGroup->addButton(Button, I);
        // Evenly spread over the group's height, as one column.
        FLayout->addWidget(Button, 1);
    }
    ShowSelection();
}

void TRadioGroup::ShowSelection()
{
    FShowingSelection = true;
    if (FItemIndex >= 0 && FItemIndex < FItems.size()) {
        Button(FItemIndex)->setChecked(true);
    } else if (QAbstractButton* Checked = FGroup->checkedButton()) {
        // An exclusive group keeps one button checked; let go of it briefly.
        FGroup->setExclusive(false);
        Checked->setChecked(false);
        FGroup->setExclusive(true);
    }
    FShowingSelection = false;
    // Tab enters the group at its selected item (the first when none is);
    // the others are reached with the arrow keys.
    const int TabEntry = std::max(FItemIndex, 0);
    for (int I = 0; I < FItems.size(); ++I)
        Button(I)->setFocusPolicy(I == TabEntry ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::ButtonChecked(int AIndex)
{
    if (AIndex == FItemIndex)
        return;
    FItemIndex = AIndex;
    ShowSelection();
    // Called from inside the button's own input handling, which cannot be
    // unwound through: a handler's exception is reported here.
    rotaview::Guarded([this] { Click(); });
}

bool TRadioGroup::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() != QEvent::KeyPress || FItems.isEmpty())
        return QGroupBox::eventFilter(AWatched, AEvent);
    auto* Button = qobject_cast<QRadioButton*>(AWatched);
    const int From = Button ? FGroup->id(Button) : -1;
    if (From < 0)
        return QGroupBox::eventFilter(AWatched, AEvent);
    int Step = 0;
    switch (static_cast<QKeyEvent*>(AEvent)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: Step = -1; break;
    case Qt::Key_Down:
    case Qt::Key_Right: Step = 1; break;
    default: return QGroupBox::eventFilter(AWatched, AEvent);
    }
    // The arrows select as they go and wrap around at either end.
    const int Count = int(FItems.size());
    const int To = (From + Step + Count) % Count;
    QRadioButton* Target = this->Button(To);
    Target->setFocus(Qt::TabFocusReason);
    if (!Target->isChecked())
        Target->setChecked(true);
    return true;
}
