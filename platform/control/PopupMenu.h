/// \file
/// TPopupMenu and TMenuItem: a context menu that a control shows on a right
/// click or the context-menu key.
///
/// The menu owns its items. Popup shows it at a point on the screen and
/// returns at once; choosing an enabled item runs its OnClick. A caption of
/// "-" makes a separator line. The items are read afresh at every Popup, so
/// changes made in OnPopup show, items added or cleared there among them.
#pragma once

#include "platform/Events.h"
#include "platform/Export.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QMenu;

/// An item of a pop-up menu.
class ROTAVIEW_PLATFORM_EXPORT TMenuItem : public QObject {
public:
    /// An enabled, unchecked item without a caption or handler.
    explicit TMenuItem(QObject* AOwner = nullptr);
    /// Deletes the item.
    ~TMenuItem() override;

    ///@{
    /// The item's text; "-" makes a separator line.
    QString Caption() const;
    void SetCaption(const QString& AValue);
    ///@}
    ///@{
    /// Whether the item can be chosen; default true.
    bool Enabled() const;
    void SetEnabled(bool AValue);
    ///@}
    ///@{
    /// Whether the item shows a check mark; default false.
    bool Checked() const;
    void SetChecked(bool AValue);
    ///@}

    ///@{
    /// What choosing the item runs, once the menu has closed; default none.
    TNotifyEvent OnClick() const;
    void SetOnClick(TNotifyEvent AHandler);
    ///@}

    /// What choosing the item does: runs OnClick, which may delete the item
    /// (its menu cleared or deleted) or the control it was shown for.
    virtual void Click();

private:

    // What the TMenuItem keeps, behind one pointer.
    struct TState;
    std::unique_ptr<TState> d;
};

/// A context menu that a control shows on a right click or the
/// context-menu key.
class ROTAVIEW_PLATFORM_EXPORT TPopupMenu : public QObject {
public:
    /// An empty menu that pops up by itself (AutoPopup).
    explicit TPopupMenu(QObject* AOwner = nullptr);
    ~TPopupMenu() override;

    /// Adds an item at the end; the menu owns it from then on.
    TMenuItem* Add(const QString& ACaption, TNotifyEvent AOnClick = nullptr);
    /// Deletes every item; a menu on the screen keeps showing them, and
    /// choosing one there does nothing.
    void Clear();
    /// The number of items.
    int Count() const;
    /// The item at AIndex, 0..Count() - 1; another index throws
    /// std::out_of_range.
    TMenuItem* Items(int AIndex) const;
    ///@{
    /// Whether a right click or the context-menu key on a control shows the
    /// menu by itself; default true.
    bool AutoPopup() const;
    void SetAutoPopup(bool AValue);
    ///@}

    ///@{
    /// The control the menu was last shown for.
    QObject* PopupComponent() const;
    void SetPopupComponent(QObject* AValue);
    ///@}

    ///@{
    /// Runs just before the menu shows; a handler that deletes the menu
    /// keeps it from showing.
    TNotifyEvent OnPopup() const;
    void SetOnPopup(TNotifyEvent AHandler);
    ///@}

    /// Shows the menu with its top-left corner at (X, Y) on the screen, in
    /// logical pixels, and returns at once. A menu already showing closes.
    void Popup(int X, int Y);

    /// The menu on the screen while it shows, else none: for tests and tools.
    QMenu* Showing() const;

private:
    void Build();

    // What the TPopupMenu keeps, behind one pointer.
    struct TState;
    std::unique_ptr<TState> d;
};
