// TRadioGroup on QGroupBox: its buttons, the selected item, the click it
// reports and the arrow keys that move the selection (RadioGroup.h).
#include "platform/stock/RadioGroup.h"

#include "platform/application/Guarded.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

struct TRadioGroup::TState {
    QVBoxLayout* FLayout = nullptr;
    QButtonGroup* FGroup = nullptr;
    QStringList FItems;
    int FItemIndex = -1;
    bool FLoading = false;
    bool FShowingSelection = false;
    TNotifyEvent FOnClick;
};

TRadioGroup::TRadioGroup(QWidget* AOwner)
    : TControlBounds(AOwner)
    , d(std::make_unique<TState>())
{
    d->FLayout = new QVBoxLayout(this);
    d->FGroup = new QButtonGroup(this);
    d->FLayout->setSpacing(0);
    d->FGroup->setExclusive(true);
    connect(d->FGroup, &QButtonGroup::idToggled, this, [this](int AId, bool AChecked) {
        if (AChecked && !d->FShowingSelection)
            ButtonChecked(AId);
    });
}

TRadioGroup::~TRadioGroup() = default;

QRadioButton* TRadioGroup::Button(int AIndex) const
{
    return qobject_cast<QRadioButton*>(d->FGroup->button(AIndex));
}

void TRadioGroup::SetItems(const QStringList& AValue)
{
    d->FItems = AValue;
    RebuildButtons();
    if (d->FLoading)
        return;
    // Losing the selected item is no selection of a different one: no click.
    d->FItemIndex = Clamped(d->FItemIndex);
    ShowSelection();
}

int TRadioGroup::Clamped(int AIndex) const
{
    return std::clamp(AIndex, -1, int(d->FItems.size()) - 1);
}

void TRadioGroup::SetItemIndex(int AValue)
{
    if (d->FLoading) {
        d->FItemIndex = AValue;
        return;
    }
    AValue = Clamped(AValue);
    if (AValue == d->FItemIndex)
        return;
    d->FItemIndex = AValue;
    ShowSelection();
    // Raised here, outside the buttons' signals, so that a handler's exception
    // reaches the code that set the index.
    Click();
}

void TRadioGroup::Loaded()
{
    d->FLoading = false;
    d->FItemIndex = Clamped(d->FItemIndex);
    ShowSelection();
}

void TRadioGroup::Click()
{
    if (d->FOnClick)
        d->FOnClick(this);
}

void TRadioGroup::RebuildButtons()
{
    const QList<QAbstractButton*> Old = d->FGroup->buttons();
    for (QAbstractButton* Button : Old) {
        d->FGroup->removeButton(Button);
        delete Button;
    }
    for (int I = 0; I < d->FItems.size(); ++I) {
        auto* Button = new QRadioButton(d->FItems[I], this);
        Button->installEventFilter(this);
        d->FGroup->addButton(Button, I);
        // Evenly spread over the group's height, as one column.
        d->FLayout->addWidget(Button, 1);
    }
    ShowSelection();
}

void TRadioGroup::ShowSelection()
{
    d->FShowingSelection = true;
    if (d->FItemIndex >= 0 && d->FItemIndex < d->FItems.size()) {
        Button(d->FItemIndex)->setChecked(true);
    } else if (QAbstractButton* Checked = d->FGroup->checkedButton()) {
        // An exclusive group keeps one button checked; let go of it briefly.
        d->FGroup->setExclusive(false);
        Checked->setChecked(false);
        d->FGroup->setExclusive(true);
    }
    d->FShowingSelection = false;
    // Tab enters the group at its selected item (the first when none is);
    // the others are reached with the arrow keys.
    const int TabEntry = std::max(d->FItemIndex, 0);
    for (int I = 0; I < d->FItems.size(); ++I)
        Button(I)->setFocusPolicy(I == TabEntry ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::ButtonChecked(int AIndex)
{
    if (AIndex == d->FItemIndex)
        return;
    d->FItemIndex = AIndex;
    ShowSelection();
    // Called from inside the button's own input handling, which cannot be
    // unwound through: a handler's exception is reported here.
    rotaview::Guarded([this] { Click(); });
}

bool TRadioGroup::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() != QEvent::KeyPress || d->FItems.isEmpty())
        return QGroupBox::eventFilter(AWatched, AEvent);
    auto* Button = qobject_cast<QRadioButton*>(AWatched);
    const int From = Button ? d->FGroup->id(Button) : -1;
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
    const int Count = int(d->FItems.size());
    const int To = (From + Step + Count) % Count;
    QRadioButton* Target = this->Button(To);
    Target->setFocus(Qt::TabFocusReason);
    if (!Target->isChecked())
        Target->setChecked(true);
    return true;
}

QStringList TRadioGroup::Items() const
{
    return d->FItems;
}

int TRadioGroup::ItemIndex() const
{
    return d->FItemIndex;
}

TNotifyEvent TRadioGroup::OnClick() const
{
    return d->FOnClick;
}

void TRadioGroup::SetOnClick(TNotifyEvent AHandler)
{
    d->FOnClick = std::move(AHandler);
}

bool TRadioGroup::Loading() const
{
    return d->FLoading;
}

void TRadioGroup::BeginLoading()
{
    d->FLoading = true;
}
