/// \file
/// TRadioGroup: a framed group of radio buttons, one of which is selected.
///
/// The caption is the frame's title and the items are laid out in one column.
/// OnClick fires whenever a different item becomes the selected one, whether by
/// the mouse, the keyboard or code; selecting the item that is already selected
/// fires nothing. While the control is loading (between BeginLoading and
/// Loaded) ItemIndex is only remembered, since the items may not exist yet, and
/// no click fires.
#pragma once

#include "platform/Events.h"
#include "platform/Export.h"
#include "platform/control/ControlBounds.h"

#include <QGroupBox>
#include <QStringList>

#include <functional>
#include <memory>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

/// A framed group of radio buttons, one item of which is selected.
class ROTAVIEW_PLATFORM_EXPORT TRadioGroup : public TControlBounds<QGroupBox> {
public:
    /// An empty group without a caption; no item selected.
    explicit TRadioGroup(QWidget* AOwner = nullptr);
    /// Deletes the group with its buttons.
    ~TRadioGroup() override;

    ///@{
    /// The frame's title.
    QString Caption() const { return title(); }
    void SetCaption(const QString& AValue) { setTitle(AValue); }
    ///@}

    ///@{
    /// The items' texts, one radio button each, top to bottom. A new list
    /// keeps ItemIndex where it still fits, else clamps it, without a click.
    QStringList Items() const;
    void SetItems(const QStringList& AValue);
    ///@}

    ///@{
    /// -1 when no item is selected. Out-of-range values are clamped to
    /// -1..Items().size() - 1.
    int ItemIndex() const;
    void SetItemIndex(int AValue);
    ///@}

    ///@{
    /// Whether the group takes input; a disabled group is drawn greyed.
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool AValue) { setEnabled(AValue); }
    ///@}

    ///@{
    /// Runs whenever a different item becomes the selected one; default
    /// none.
    TNotifyEvent OnClick() const;
    void SetOnClick(TNotifyEvent AHandler);
    ///@}

    /// Whether the group is loading: between BeginLoading and Loaded.
    bool Loading() const;
    /// Starts loading: ItemIndex is only remembered until Loaded.
    void BeginLoading();
    /// Ends loading: the remembered ItemIndex takes effect without a click.
    virtual void Loaded();

    /// The radio button of an item, for the window's tab order and for tests.
    QRadioButton* Button(int AIndex) const;

protected:
    /// Fires OnClick; runs when a different item becomes the selected one.
    virtual void Click();
    /// The arrow keys on a button select the next or previous item, round
    /// at either end.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void RebuildButtons();
    void ShowSelection();
    void ButtonChecked(int AIndex);
    int Clamped(int AIndex) const;

    // What the TRadioGroup keeps, behind one pointer.
    struct TState;
    std::unique_ptr<TState> d;
};
