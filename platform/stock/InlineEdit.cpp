// TInlineEdit: the in-place editor's keys, its focus and its end.
#include "platform/stock/InlineEdit.h"

#include "platform/application/Guarded.h"
#include "platform/application/internal/FocusMove.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <utility>

namespace {

bool IsEndKey(const QKeyEvent& AEvent)
{
    switch (AEvent.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

TInlineEdit::TInlineEdit(QWidget* AOwner)
    : QLineEdit(AOwner)
{
}

void TInlineEdit::SetOnCommit(TNotifyEvent AHandler)
{
    FOnCommit = std::move(AHandler);
}

void TInlineEdit::SetOnCancel(TNotifyEvent AHandler)
{
    FOnCancel = std::move(AHandler);
}

void TInlineEdit::Start(const QString& AText, const QString& ATyped)
{
    setText(AText);
    selectAll();
    if (!ATyped.isEmpty())
        insert(ATyped);
    show();
    raise();
    const rotaview::TFocusMove Move;
    setFocus(Qt::OtherFocusReason);
}

void TInlineEdit::Close()
{
    FOnCommit = nullptr;
    FOnCancel = nullptr;
    hide();
    setParent(nullptr);
    deleteLater();
}

// A copy runs, as the handler may close the editor, which drops it.
void TInlineEdit::Fire(const TNotifyEvent& AHandler)
{
    if (const TNotifyEvent Handler = AHandler)
        rotaview::Guarded([&] { Handler(this); });
}

bool TInlineEdit::event(QEvent* AEvent)
{
    // Asked first whether a shortcut may have the key: the editor keeps its
    // own.
    if (AEvent->type() == QEvent::ShortcutOverride && IsEndKey(*static_cast<QKeyEvent*>(AEvent))) {
        AEvent->accept();
        return true;
    }
    return QLineEdit::event(AEvent);
}

void TInlineEdit::keyPressEvent(QKeyEvent* AEvent)
{
    if (!IsEndKey(*AEvent)) {
        QLineEdit::keyPressEvent(AEvent);
        return;
    }
    AEvent->accept();
    Fire(AEvent->key() == Qt::Key_Escape ? FOnCancel : FOnCommit);
}

void TInlineEdit::focusOutEvent(QFocusEvent* AEvent)
{
    QLineEdit::focusOutEvent(AEvent);
    if (AEvent->reason() != Qt::PopupFocusReason)
        Fire(FOnCommit);
}
