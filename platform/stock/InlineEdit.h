/// \file
/// TInlineEdit: a one-line editor laid over a control, to type in place what
/// the control otherwise shows or is turned to.
///
/// Return (or Enter) and leaving the editor by a focus move end it with
/// OnCommit, Escape with OnCancel; these keys go no further (no default button
/// or shortcut of the window takes them). A focus move to its own pop-up menu
/// is no leaving.
#pragma once

#include "platform/Events.h"
#include "platform/Export.h"

#include <QLineEdit>

/// A one-line editor laid over a control, ended by OnCommit or OnCancel.
class ROTAVIEW_PLATFORM_EXPORT TInlineEdit : public QLineEdit {
public:
    /// A hidden editor, a child of AOwner.
    explicit TInlineEdit(QWidget* AOwner);

    ///@{
    /// Runs when Return or Enter, or a focus move away, ends the editor;
    /// default none.
    TNotifyEvent OnCommit() const { return FOnCommit; }
    void SetOnCommit(TNotifyEvent AHandler);
    ///@}
    ///@{
    /// Runs when Escape ends the editor; default none.
    TNotifyEvent OnCancel() const { return FOnCancel; }
    void SetOnCancel(TNotifyEvent AHandler);
    ///@}

    /// Shows the editor holding AText, all of it selected, with ATyped (when
    /// not empty) typed over it, and gives it the focus. The focus hooks of
    /// the control it leaves run once Qt is done with the move.
    void Start(const QString& AText, const QString& ATyped);

    /// Hides the editor and takes it from its owner at once, and deletes it
    /// once the event loop is back: a handler run from one of its own events
    /// may delete the owner, and the editor is still in that event. No
    /// event of it fires afterwards.
    void Close();

protected:
    /// Keeps Return, Enter and Escape from the window's shortcuts.
    bool event(QEvent* AEvent) override;
    /// Return and Enter commit, Escape cancels; other keys edit.
    void keyPressEvent(QKeyEvent* AEvent) override;
    /// A focus move away, other than to the editor's own pop-up menu,
    /// commits.
    void focusOutEvent(QFocusEvent* AEvent) override;

private:
    void Fire(const TNotifyEvent& AHandler);

    TNotifyEvent FOnCommit;
    TNotifyEvent FOnCancel;
};
