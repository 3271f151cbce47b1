// The readout: while the user turns the dial, its value text in a tool tip
// beside it, following every change.
//
// Qt hides a tool tip at any click, wheel turn or focus change, before the
// dial sees the event; the change that follows shows it again, and the end
// of a mouse turn that changed the value shows it again for the rest of its
// time.
#include "dial/internal/DialReadout.h"

#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialValueEditor.h"
#include "dial/internal/DialValueWords.h"

#include "platform/application/Exceptions.h"
#include "platform/control/ToolTip.h"

#include <QEvent>

using rotaview::TDialReadout;

TDialShowValue TCustomDialButton::ShowValue() const
{
    return d->WordsIfAny() ? d->WordsIfAny()->FShowValue : svNever;
}

void TCustomDialButton::SetShowValue(TDialShowValue AValue)
{
    if (AValue == svNever && !d->WordsIfAny())
        return;
    rotaview::TDialValueWords& Words = d->Words();
    Words.FShowValue = AValue;
    if (AValue != svNever && !Words.FReadout)
        Words.FReadout = std::make_unique<TDialReadout>(this);
    if (AValue == svNever && Words.FReadout)
        Words.FReadout->Hide();
}

// The editor follows every change; the readout those the user makes.
bool rotaview::TDialValueWords::PositionMoved(bool AUserTurn)
{
    if (FEditor)
        FEditor->Follow();
    return PointerMoved(AUserTurn);
}

// The readout shows where the pointer stands, also while it runs ahead of
// the value; the editor edits the value.
bool rotaview::TDialValueWords::PointerMoved(bool AUserTurn)
{
    if (!FReadout || FShowValue == TCustomDialButton::svNever || !AUserTurn)
        return true;
    return FReadout->Follow();
}

TDialReadout::TDialReadout(TCustomDialButton* ADial)
    : FDial(ADial)
{
    FHideTimer.SetEnabled(false);
    FHideTimer.SetInterval(Lingering);
    FHideTimer.SetOnTimer([this](QObject*) { Hide(); });
    FDial->installEventFilter(this);
}

TDialReadout::~TDialReadout()
{
    rotaview::HideToolTip(FDial);
}

bool TDialReadout::Follow()
{
    const TLivePointer<TCustomDialButton> Self(FDial);
    const QString Text = FDial->ValueText(FDial->sliderPosition());
    if (!Self)
        return false;
    FText = Text;
    FChangedInTurn = true;
    Show();
    return true;
}

// A dial that cannot be seen shows nothing.
void TDialReadout::Show()
{
    if (!FDial->isVisible() || !FDial->isEnabled()) {
        Hide();
        return;
    }
    ShowTip();
    // Without a timer to be had the platform's own time hides the tip.
    try {
        FHideTimer.SetEnabled(false);
        FHideTimer.SetEnabled(true);
    } catch (const EOutOfResources&) {
    }
}

void TDialReadout::TurnStarted()
{
    FChangedInTurn = false;
}

void TDialReadout::TurnFinished()
{
    if (!FChangedInTurn)
        Hide();
    else if (FHideTimer.Running() && !rotaview::ToolTipShown(FDial))
        ShowTip();
}

// Just right of the top right corner of the dial, or of its face where it
// sits in a larger area.
void TDialReadout::ShowTip()
{
    const TPoint Corner = TCustomDialButtonPrivate::get(*FDial).ReadoutCorner();
    rotaview::ShowToolTip(FDial, FDial->mapToGlobal(QPoint(Corner.X, Corner.Y)), FText);
}

void TDialReadout::Hide()
{
    FHideTimer.SetEnabled(false);
    rotaview::HideToolTip(FDial);
}

bool TDialReadout::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched != FDial)
        return false;
    switch (AEvent->type()) {
    case QEvent::Hide:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        Hide();
        break;
    case QEvent::EnabledChange:
        if (!FDial->isEnabled())
            Hide();
        break;
    default:
        break;
    }
    return false;
}
