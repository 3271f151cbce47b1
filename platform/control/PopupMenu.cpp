// The pop-up menu on a QMenu built afresh at every Popup.
#include "platform/control/PopupMenu.h"

#include "platform/application/Guarded.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <vector>

struct TMenuItem::TState {
    QString FCaption;
    bool FEnabled = true;
    bool FChecked = false;
    TNotifyEvent FOnClick;
};

struct TPopupMenu::TState {
    std::vector<std::unique_ptr<TMenuItem>> FItems;
    bool FAutoPopup = true;
    QPointer<QObject> FPopupComponent;
    TNotifyEvent FOnPopup;
    std::unique_ptr<QMenu> FMenu;
};

TMenuItem::TMenuItem(QObject* AOwner)
    : QObject(AOwner)
    , d(std::make_unique<TState>())
{
}

TMenuItem::~TMenuItem() = default;

// A copy runs: the handler may delete the item, and its handler with it.
void TMenuItem::Click()
{
    if (const TNotifyEvent Handler = d->FOnClick)
        Handler(this);
}

TPopupMenu::TPopupMenu(QObject* AOwner)
    : QObject(AOwner)
    , d(std::make_unique<TState>())
{
}

TPopupMenu::~TPopupMenu() = default;

TMenuItem* TPopupMenu::Add(const QString& ACaption, TNotifyEvent AOnClick)
{
    auto Item = std::make_unique<TMenuItem>();
    Item->SetCaption(ACaption);
    Item->SetOnClick(std::move(AOnClick));
    d->FItems.push_back(std::move(Item));
    return d->FItems.back().get();
}

void TPopupMenu::Clear()
{
    d->FItems.clear();
}

QMenu* TPopupMenu::Showing() const
{
    return d->FMenu && d->FMenu->isVisible() ? d->FMenu.get() : nullptr;
}

void TPopupMenu::Popup(int X, int Y)
{
    const QPointer<TPopupMenu> Alive(this);
    if (const TNotifyEvent Handler = d->FOnPopup)
        Handler(this);
    if (!Alive)
        return;
    Build();
    d->FMenu->popup(QPoint(X, Y));
}

void TPopupMenu::Build()
{
    // A menu still on the screen, perhaps inside its own event handling,
    // goes when the loop comes back to it.
    if (d->FMenu) {
        d->FMenu->close();
        d->FMenu.release()->deleteLater();
    }
    d->FMenu = std::make_unique<QMenu>();
    for (const auto& Item : d->FItems) {
        if (Item->Caption() == QLatin1String("-")) {
            d->FMenu->addSeparator();
            continue;
        }
        QAction* Action = d->FMenu->addAction(Item->Caption());
        Action->setEnabled(Item->Enabled());
        Action->setCheckable(Item->Checked());
        Action->setChecked(Item->Checked());
        // The choice is carried out once the menu has closed, as a command
        // that follows the menu: a handler may then delete the menu, its
        // items or the control without pulling the open menu from under Qt.
        QObject::connect(Action, &QAction::triggered, this,
                         [Chosen = QPointer<TMenuItem>(Item.get())] {
                             if (Chosen)
                                 rotaview::Guarded([&] { Chosen->Click(); });
                         },
                         Qt::QueuedConnection);
        // A choice closes the menu however it came: assistive technology
        // presses an item without Qt's menu closing itself.
        QObject::connect(Action, &QAction::triggered, d->FMenu.get(), [Menu = d->FMenu.get()] {
            if (Menu->isVisible())
                Menu->close();
        });
    }
}

int TPopupMenu::Count() const
{
    return int(d->FItems.size());
}

TMenuItem* TPopupMenu::Items(int AIndex) const
{
    return d->FItems.at(size_t(AIndex)).get();
}

bool TPopupMenu::AutoPopup() const
{
    return d->FAutoPopup;
}

void TPopupMenu::SetAutoPopup(bool AValue)
{
    d->FAutoPopup = AValue;
}

QObject* TPopupMenu::PopupComponent() const
{
    return d->FPopupComponent;
}

void TPopupMenu::SetPopupComponent(QObject* AValue)
{
    d->FPopupComponent = AValue;
}

TNotifyEvent TPopupMenu::OnPopup() const
{
    return d->FOnPopup;
}

void TPopupMenu::SetOnPopup(TNotifyEvent AHandler)
{
    d->FOnPopup = std::move(AHandler);
}

QString TMenuItem::Caption() const
{
    return d->FCaption;
}

void TMenuItem::SetCaption(const QString& AValue)
{
    d->FCaption = AValue;
}

bool TMenuItem::Enabled() const
{
    return d->FEnabled;
}

void TMenuItem::SetEnabled(bool AValue)
{
    d->FEnabled = AValue;
}

bool TMenuItem::Checked() const
{
    return d->FChecked;
}

void TMenuItem::SetChecked(bool AValue)
{
    d->FChecked = AValue;
}

TNotifyEvent TMenuItem::OnClick() const
{
    return d->FOnClick;
}

void TMenuItem::SetOnClick(TNotifyEvent AHandler)
{
    d->FOnClick = std::move(AHandler);
}
