/// \file
/// TPopupMenu and TMenuItem: a context menu that a control shows on a right
/// click or the context-menu key.
///
/// The menu owns its items. Popup shows it at a point on the screen and
/// returns at once; choosing an enabled item runs its OnClick. A caption of
/// "-" makes a separator line. The items are read afresh at every Popup, so
/// changes made in OnPopup show.
#pragma once

#include "platform/Events.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMenu;

/// An item of a pop-up menu.
class TMenuItem : public QObject {
public:
    /// An enabled, unchecked item without a caption or handler.
    explicit TMenuItem(QObject* AOwner = nullptr);

    ///@{
    /// The item's text; "-" makes a separator line.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& AValue) { FCaption = AValue; }
    ///@}
    ///@{
    /// Whether the item can be chosen; default true.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }
    ///@}
    ///@{
    /// Whether the item shows a check mark; default false.
    bool Checked() const { return FChecked; }
    void SetChecked(bool AValue) { FChecked = AValue; }
    ///@}

    ///@{
    /// What choosing the item runs, once the menu has closed; default none.
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent AHandler) { FOnClick = std::move(AHandler); }
    ///@}

    /// What choosing the item does: runs OnClick.
    virtual void Click();

private:
    QString FCaption;
    bool FEnabled = true;
    bool FChecked = false;
    TNotifyEvent FOnClick;
};

/// A context menu that a control shows on a right click or the
/// context-menu key.
class TPopupMenu : public QObject {
public:
    /// An empty menu that pops up by itself (AutoPopup).
    explicit TPopupMenu(QObject* AOwner = nullptr);
    ~TPopupMenu() override;

    /// Adds an item at the end; the menu owns it from then on.
    TMenuItem* Add(const QString& ACaption, TNotifyEvent AOnClick = nullptr);
    /// The number of items.
    int Count() const { return int(FItems.size()); }
    /// The item at AIndex, 0..Count() - 1; another index throws
    /// std::out_of_range.
    TMenuItem* Items(int AIndex) const { return FItems.at(size_t(AIndex)).get(); }

    ///@{
    /// Whether a right click or the context-menu key on a control shows the
    /// menu by itself; default true.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool AValue) { FAutoPopup = AValue; }
    ///@}

    ///@{
    /// The control the menu was last shown for.
    QObject* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(QObject* AValue) { FPopupComponent = AValue; }
    ///@}

    ///@{
    /// Runs just before the menu shows.
    TNotifyEvent OnPopup() const { return FOnPopup; }
    void SetOnPopup(TNotifyEvent AHandler) { FOnPopup = std::move(AHandler); }
    ///@}

    /// Shows the menu with its top-left corner at (X, Y) on the screen, in
    /// logical pixels, and returns at once. A menu already showing closes.
    void Popup(int X, int Y);

    /// The menu on the screen while it shows, else none: for tests and tools.
    QMenu* Showing() const;

private:
    void Build();

    std::vector<std::unique_ptr<TMenuItem>> FItems;
    bool FAutoPopup = true;
    QPointer<QObject> FPopupComponent;
    TNotifyEvent FOnPopup;
    std::unique_ptr<QMenu> FMenu;
};
