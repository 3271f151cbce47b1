// TMemo on QPlainTextEdit: wrapping, no scroll bars, Tab leaving the field,
// and its text as lines (Memo.h).
#include "platform/stock/Memo.h"

TMemo::TMemo(QWidget* AOwner)
    : TControlBounds(AOwner)
{
    setLineWrapMode(WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A single sunken border, the style's own.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Tab leaves the field: it never holds tab characters.
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    // The edit-field colour, not the window's.
    setBackgroundRole(QPalette::Base);
}

QStringList TMemo::Lines() const
{
    if (document()->isEmpty())
        return {};
    return toPlainText().split(QLatin1Char('\n'));
}

void TMemo::SetLines(const QStringList& AValue)
{
    setPlainText(AValue.join(QLatin1Char('\n')));
}

void TMemo::SetReadOnly(bool AValue)
{
    setReadOnly(AValue);
    // Read-only text stays selectable by mouse and keyboard, so it can be copied.
    setTextInteractionFlags(AValue ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                   : Qt::TextEditorInteraction);
}
