// A control's own tool tip (ToolTip.h), on Qt's tool tip window.
//
// Qt keeps one tip window at a time and makes it a child of the widget it is
// shown for, so the widget's children tell whether the tip on the screen is
// its own, and the tip is deleted with it.
#include "platform/control/ToolTip.h"

#include <QToolTip>
#include <QWidget>

namespace {

// Qt's tip windows among AOwner's children: the one shown, and one that Qt
// closed and has yet to delete.
QList<QWidget*> TipWindowsOf(const QWidget* AOwner)
{
    QList<QWidget*> Tips;
    if (AOwner)
        for (QWidget* Child : AOwner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (Child->windowType() == Qt::ToolTip)
                Tips << Child;
    return Tips;
}

} // namespace

void rotaview::ShowToolTip(QWidget* AOwner, QPoint AGlobal, const QString& AText)
{
    QToolTip::showText(AGlobal, AText, AOwner);
}

void rotaview::HideToolTip(QWidget* AOwner)
{
    // QToolTip::hideText fades the tip out over a while; a tip hidden here
    // is gone at once, and Qt shows a new one when asked again.
    for (QWidget* Tip : TipWindowsOf(AOwner))
        Tip->hide();
}

bool rotaview::ToolTipShown(const QWidget* AOwner)
{
    for (const QWidget* Tip : TipWindowsOf(AOwner))
        if (Tip->isVisible())
            return true;
    return false;
}
