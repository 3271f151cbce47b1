// The watcher that lays a parent's aligned controls out, and the control's
// Align property.
#include "platform/control/ControlAlign.h"

#include "platform/application/Guarded.h"
#include "platform/control/CustomControl.h"
#include "platform/control/internal/CustomControlPrivate.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

const char* const WatcherName = "rotaview-align-watcher";

// The parent's client area in logical pixels, the unit of its controls'
// bounds at every scale: the whole widget, less the border of a control of
// ours.
TRect ClientArea(QWidget* AParent)
{
    if (auto* Control = dynamic_cast<TCustomControl*>(AParent)) {
        const int B = (Control->Width() - Control->ClientWidth()) / 2;
        return TRect{B, B, Control->Width() - B, Control->Height() - B};
    }
    return TRect{0, 0, AParent->width(), AParent->height()};
}

// The aligned controls with AAlign, in the order they take their place.
std::vector<TCustomControl*> ControlsAligned(QWidget* AParent, TAlign AAlign)
{
    std::vector<TCustomControl*> Result;
    for (QObject* Child : AParent->children())
        if (auto* Control = dynamic_cast<TCustomControl*>(Child); Control && Control->Align() == AAlign && Control->Visible())
            Result.push_back(Control);
    const auto Key = [AAlign](const TCustomControl* C) {
        switch (AAlign) {
        case alBottom: return -(C->Top() + C->Height());
        case alLeft: return C->Left();
        case alRight: return -(C->Left() + C->Width());
        default: return C->Top();
        }
    };
    std::stable_sort(Result.begin(), Result.end(),
                     [&Key](const TCustomControl* A, const TCustomControl* B) { return Key(A) < Key(B); });
    return Result;
}

void Place(TCustomControl* AControl, TAlign AAlign, TRect& AFree)
{
    const int W = std::max(0, AFree.Right - AFree.Left);
    const int H = std::max(0, AFree.Bottom - AFree.Top);
    switch (AAlign) {
    case alTop:
        AControl->SetBounds(AFree.Left, AFree.Top, W, AControl->Height());
        AFree.Top += AControl->Height();
        break;
    case alBottom:
        AControl->SetBounds(AFree.Left, AFree.Bottom - AControl->Height(), W, AControl->Height());
        AFree.Bottom -= AControl->Height();
        break;
    case alLeft:
        AControl->SetBounds(AFree.Left, AFree.Top, AControl->Width(), H);
        AFree.Left += AControl->Width();
        break;
    case alRight:
        AControl->SetBounds(AFree.Right - AControl->Width(), AFree.Top, AControl->Width(), H);
        AFree.Right -= AControl->Width();
        break;
    case alClient: AControl->SetBounds(AFree.Left, AFree.Top, W, H); break;
    case alNone: break;
    }
}

// Lives as a child of the parent it watches, and filters the events of the
// parent and of its aligned controls.
class TAlignWatcher : public QObject {
public:
    explicit TAlignWatcher(QWidget* AParent)
        : QObject(AParent)
    {
        setObjectName(QLatin1String(WatcherName));
        AParent->installEventFilter(this);
    }

    static TAlignWatcher* Of(QWidget* AParent)
    {
        if (auto* Found = AParent->findChild<TAlignWatcher*>(QLatin1String(WatcherName), Qt::FindDirectChildrenOnly))
            return Found;
        return new TAlignWatcher(AParent);
    }

    void Align()
    {
        auto* Parent = static_cast<QWidget*>(parent());
        // Placing a control resizes it, which comes back here.
        if (FAligning)
            return;
        FAligning = true;
        rotaview::Guarded([&] {
            TRect Free = ClientArea(Parent);
            for (TAlign A : {alTop, alBottom, alLeft, alRight, alClient})
                for (TCustomControl* Control : ControlsAligned(Parent, A))
                    Place(Control, A, Free);
        });
        FAligning = false;
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AWatched == parent()) {
            if (AEvent->type() == QEvent::Resize || AEvent->type() == QEvent::ChildRemoved)
                Align();
            return false;
        }
        auto* Control = dynamic_cast<TCustomControl*>(AWatched);
        if (!Control || Control->Align() == alNone)
            return false;
        switch (AEvent->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (Control->parent() == parent())
                Align();
            break;
        case QEvent::ParentChange:
            rotaview::WatchAlignment(Control);
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool FAligning = false;
};

} // namespace

namespace rotaview {

void AlignControls(QWidget* AParent)
{
    if (AParent)
        TAlignWatcher::Of(AParent)->Align();
}

void WatchAlignment(TCustomControl* AControl)
{
    QWidget* Parent = AControl->parentWidget();
    if (!Parent)
        return;
    TAlignWatcher* Watcher = TAlignWatcher::Of(Parent);
    // Installed once: a second install would only move it to the front.
    AControl->removeEventFilter(Watcher);
    AControl->installEventFilter(Watcher);
}

} // namespace rotaview

void TCustomControl::SetAlign(TAlign AValue)
{
    if (AValue == d->FAlign)
        return;
    d->FAlign = AValue;
    if (AValue != alNone)
        rotaview::WatchAlignment(this);
    rotaview::AlignControls(parentWidget());
}
