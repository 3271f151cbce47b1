// The pop-up menu on a QMenu built afresh at every Popup.
#include "platform/control/PopupMenu.h"

#include "platform/application/Guarded.h"

#include <QAction>
#include <QMenu>

TMenuItem::TMenuItem(QObject* AOwner)
    : QObject(AOwner)
{
}

void TMenuItem::Click()
{
    if (FOnClick)
        FOnClick(this);
}

TPopupMenu::TPopupMenu(QObject* AOwner)
    : QObject(AOwner)
{
}

TPopupMenu::~TPopupMenu() = default;

TMenuItem* TPopupMenu::Add(const QString& ACaption, TNotifyEvent AOnClick)
{
    auto Item = std::make_unique<TMenuItem>();
    Item->SetCaption(ACaption);
    Item->SetOnClick(std::move(AOnClick));
    FItems.push_back(std::move(Item));
    return FItems.back().get();
}

QMenu* TPopupMenu::Showing() const
{
    return FMenu && FMenu->isVisible() ? FMenu.get() : nullptr;
}

void TPopupMenu::Popup(int X, int Y)
{
    if (FOnPopup)
        FOnPopup(this);
    Build();
    FMenu->popup(QPoint(X, Y));
}

void TPopupMenu::Build()
{
    // A menu still on the screen, perhaps inside its own event handling,
    // goes when the loop comes back to it.
    if (FMenu) {
        FMenu->close();
        FMenu.release()->deleteLater();
    }
    FMenu = std::make_unique<QMenu>();
    for (const auto& Item : FItems) {
        if (Item->Caption() == QLatin1String("-")) {
            FMenu->addSeparator();
            continue;
        }
        QAction* Action = FMenu->addAction(Item->Caption());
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
    }
}
