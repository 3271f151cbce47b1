// A control's hint: a tool tip while the mouse rests on the control.
//
// ShowHint follows the parent's ShowHint while ParentShowHint holds; writing
// ShowHint ends that. A form keeps its ShowHint (false unless set) where its
// controls find it; a parent of any other kind shows hints, as Qt widgets
// show their tool tips. A control with an empty Hint leaves the mouse to its
// parent, whose hint then shows, as on the platform.
#include "platform/control/ControlWatcher.h"
#include "platform/control/CustomControl.h"
#include "platform/control/internal/CustomControlPrivate.h"

#include <QHelpEvent>
#include <QToolTip>

namespace {

bool ParentShowsHints(const QWidget* AParent)
{
    if (const auto* Control = dynamic_cast<const TCustomControl*>(AParent))
        return Control->ShowHint();
    const QVariant Stored = AParent->property("ShowHint");
    return Stored.isValid() ? Stored.toBool() : true;
}

// Qt asks the widget under the mouse with a tool-tip event once the mouse
// has rested there.
class THintWatcher : public TControlWatcher<THintWatcher> {
protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        auto* Control = dynamic_cast<TCustomControl*>(AWatched);
        if (AEvent->type() != QEvent::ToolTip || !Control || Control->Hint().isEmpty())
            return false;
        const auto* Help = static_cast<QHelpEvent*>(AEvent);
        if (Control->ShowHint())
            QToolTip::showText(Help->globalPos(), Control->Hint(), Control);
        else
            QToolTip::hideText();
        AEvent->accept();
        return true;
    }
};

} // namespace

void TCustomControl::SetHint(const QString& AValue)
{
    d->RareToWrite().Hint = AValue;
    THintWatcher::Watch(this);
}

bool TCustomControl::ShowHint() const
{
    if (d->FParentShowHint && parentWidget())
        return ParentShowsHints(parentWidget());
    return d->FShowHint;
}

void TCustomControl::SetShowHint(bool AValue)
{
    d->FShowHint = AValue;
    d->FParentShowHint = false;
}

void TCustomControl::SetParentShowHint(bool AValue)
{
    // Leaving the parent keeps what was shown until now.
    if (d->FParentShowHint && !AValue)
        d->FShowHint = ShowHint();
    d->FParentShowHint = AValue;
}
