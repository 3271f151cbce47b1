// The drag session, the automatic start of a drag on a left press, and the
// control's drag members.
#include "platform/control/DragControl.h"

#include "platform/application/Guarded.h"
#include "platform/control/ControlWatcher.h"
#include "platform/control/CustomControl.h"
#include "platform/control/internal/CustomControlPrivate.h"
#include "platform/control/internal/DragSessionPrivate.h"

#include <cstdint>
#include <cstdlib>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The drag's way into a control: its hooks, its mouse state and its client
// coordinates.
rotaview::TCustomControlPrivate& Inside(TCustomControl* AControl)
{
    return *rotaview::TCustomControlPrivate::get(AControl);
}

// The enabled control of this layer under AGlobal: a disabled one, or a
// widget of another kind, leaves it to the control that holds it.
TCustomControl* ControlAt(QPoint AGlobal)
{
    for (QWidget* W = QApplication::widgetAt(AGlobal); W; W = W->parentWidget()) {
        if (auto* Control = dynamic_cast<TCustomControl*>(W); Control && Control->isEnabled())
            return Control;
        if (W->isWindow())
            break;
    }
    return nullptr;
}

// Starts a drag on the left press of a control whose DragMode is
// dmAutomatic; the press goes no further, so the control neither turns nor
// counts a click.
class TAutoDragStarter : public TControlWatcher<TAutoDragStarter> {
protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() != QEvent::MouseButtonPress && AEvent->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* Control = dynamic_cast<TCustomControl*>(AWatched);
        auto* Mouse = static_cast<QMouseEvent*>(AEvent);
        if (!Control || Control->DragMode() != dmAutomatic || Mouse->button() != Qt::LeftButton
            || TDragSession::Instance().Source())
            return false;
        const QPoint Global = Mouse->globalPosition().toPoint();
        rotaview::Guarded([&] { TDragSession::Instance().Begin(Control, true, -1, Global); });
        Mouse->accept();
        return true;
    }
};

} // namespace

TDragSession::TDragSession()
    : d(std::make_unique<rotaview::TDragSessionPrivate>())
{
}

TDragSession::~TDragSession() = default;

TDragSession& TDragSession::Instance()
{
    // Kept for the life of the program: the drag may end while the
    // application object itself goes.
    static TDragSession* Session = new TDragSession;
    return *Session;
}

void TDragSession::Begin(TCustomControl* ASource, bool AImmediate, int AThreshold, QPoint AGlobal)
{
    if (d->FDragging || !ASource)
        return;
    const unsigned Generation = ++d->FGeneration;
    d->FSource = ASource;
    d->FSwallowing = false;
    d->FDragging = true;
    d->FRunning = false;
    d->FAccepted = false;
    d->FStart = d->FLast = AGlobal;
    d->FThreshold = AThreshold < 0 ? rotaview::DefaultDragThreshold : AThreshold;
    qApp->installEventFilter(this);
    // A source deleted in the middle of its drag takes the drag with it.
    d->FSourceGone = connect(ASource, &QObject::destroyed, this, [this] { Reset(); });
    try {
        Inside(ASource).StartDrag();
    } catch (...) {
        if (Generation == d->FGeneration)
            Reset();
        throw;
    }
    if (Generation == d->FGeneration && d->FDragging && AImmediate)
        Run(AGlobal);
}

TCustomControl* TDragSession::Source() const
{
    return d->FSource;
}

TCustomControl* TDragSession::Target() const
{
    return d->FTarget;
}

bool TDragSession::Accepted() const
{
    return d->FAccepted;
}

bool TDragSession::Running() const
{
    return d->FDragging && d->FRunning;
}

void TDragSession::End(bool ADrop)
{
    Finish(ADrop);
}

void TDragSession::Run(QPoint AGlobal)
{
    d->FRunning = true;
    TakeOver();
    // The source's release handlers may have deleted it, and the drag with it.
    if (!d->FDragging)
        return;
    QGuiApplication::setOverrideCursor(QCursor(rotaview::CursorShapeOf(crNoDrop)));
    d->FCursorSet = true;
    DragTo(AGlobal);
}

// The source's own press ends here: the drag has the mouse now, and the
// release will not reach the source, so a repeat or a turn of the pointer
// must not run on.
void TDragSession::TakeOver()
{
    TCustomControl* Source = d->FSource;
    if (!Source)
        return;
    if (Inside(Source).FButtonsDown != Qt::NoButton)
        rotaview::Guarded([Source] { Inside(Source).CancelMouseMode(); });
}

// Asks the control under the mouse; false when the drag ended meanwhile.
bool TDragSession::AskTarget(TDragState AState, bool& AAccept)
{
    const unsigned Generation = d->FGeneration;
    TCustomControl* Target = d->FTarget;
    const TPoint P = Inside(Target).ClientPoint(Target->mapFromGlobal(QPointF(d->FLast)));
    AAccept = false;
    if (!rotaview::Guarded([&] { Inside(Target).DragOver(d->FSource, P.X, P.Y, AState, AAccept); }))
        AAccept = false;
    return Generation == d->FGeneration && d->FDragging;
}

void TDragSession::DragTo(QPoint AGlobal)
{
    d->FLast = AGlobal;
    TCustomControl* Now = ControlAt(AGlobal);
    bool Accept = false;
    if (Now != d->FTarget) {
        if (d->FTarget && !AskTarget(dsDragLeave, Accept))
            return;
        d->FTarget = Now;
        if (d->FTarget && !AskTarget(dsDragEnter, Accept))
            return;
    } else if (d->FTarget && !AskTarget(dsDragMove, Accept)) {
        return;
    }
    d->FAccepted = d->FTarget && Accept;
    if (d->FCursorSet && d->FSource)
        QGuiApplication::changeOverrideCursor(QCursor(rotaview::CursorShapeOf(d->FAccepted ? d->FSource->DragCursor() : crNoDrop)));
}

void TDragSession::Finish(bool ADrop)
{
    if (!d->FDragging)
        return;
    if (d->FRunning)
        TakeOver();
    const TLivePointer<TCustomControl> Source = d->FSource;
    const TLivePointer<TCustomControl> Target = d->FTarget;
    const bool Drop = ADrop && d->FRunning && Target && d->FAccepted;
    const QPoint Last = d->FLast;
    Reset();
    TPoint P;
    if (Drop) {
        P = Inside(Target).ClientPoint(Target->mapFromGlobal(QPointF(Last)));
        rotaview::Guarded([&] { Inside(Target).DragDrop(Source, P.X, P.Y); });
    } else if (Target) {
        P = Inside(Target).ClientPoint(Target->mapFromGlobal(QPointF(Last)));
        bool Ignored = false;
        rotaview::Guarded([&] { Inside(Target).DragOver(Source, P.X, P.Y, dsDragLeave, Ignored); });
    }
    if (Source)
        rotaview::Guarded([&] { Inside(Source).EndDrag(Drop ? Target.get() : nullptr, Drop ? P.X : 0, Drop ? P.Y : 0); });
}

// The buttons still held when a running drag ended were pressed for the
// drag: their releases are nobody's, so no control sees a release of a
// press it never had.
bool TDragSession::Swallow(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() != QEvent::MouseButtonRelease || !AWatched->isWidgetType())
        return false;
    if (static_cast<QMouseEvent*>(AEvent)->buttons() == Qt::NoButton) {
        d->FSwallowing = false;
        if (!d->FDragging)
            qApp->removeEventFilter(this);
    }
    AEvent->accept();
    return true;
}

void TDragSession::Reset()
{
    disconnect(d->FSourceGone);
    d->FSwallowing = d->FRunning && QGuiApplication::mouseButtons() != Qt::NoButton;
    if (!d->FSwallowing)
        qApp->removeEventFilter(this);
    if (d->FCursorSet)
        QGuiApplication::restoreOverrideCursor();
    d->FCursorSet = false;
    d->FDragging = d->FRunning = d->FAccepted = false;
    d->FSource = nullptr;
    d->FTarget = nullptr;
}

namespace {

// In 64 bits: a captured mouse far beyond the screen may stand at either end
// of the int range, where QPoint's own difference overflows.
int64_t ManhattanDistance(QPoint A, QPoint B)
{
    return std::llabs(int64_t(A.x()) - B.x()) + std::llabs(int64_t(A.y()) - B.y());
}

} // namespace

bool TDragSession::MouseEvent(QMouseEvent* AEvent)
{
    const QPoint Global = AEvent->globalPosition().toPoint();
    switch (AEvent->type()) {
    case QEvent::MouseMove:
        if (d->FRunning) {
            DragTo(Global);
        } else if (ManhattanDistance(Global, d->FStart) > d->FThreshold) {
            Run(Global);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (!d->FRunning) {
            // Not a drag after all: the release is the control's.
            Finish(false);
            return false;
        }
        if (Global != d->FLast)
            DragTo(Global);
        Finish(true);
        break;
    default:
        // Other presses are the drag's too.
        break;
    }
    AEvent->accept();
    return true;
}

bool TDragSession::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (d->FSwallowing)
        return Swallow(AWatched, AEvent);
    if (!d->FDragging)
        return false;
    if (!d->FSource) {
        // The source has gone: the drag has no one left to tell.
        Reset();
        return false;
    }
    switch (AEvent->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (!AWatched->isWidgetType())
            return false;
        return MouseEvent(static_cast<QMouseEvent*>(AEvent));
    case QEvent::ShortcutOverride:
        // The key comes as a key press, and no shortcut takes Escape away.
        AEvent->accept();
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Escape)
            Finish(false);
        AEvent->accept();
        return true;
    case QEvent::KeyRelease:
        AEvent->accept();
        return true;
    case QEvent::ApplicationDeactivate:
        Finish(false);
        return false;
    default:
        return false;
    }
}

namespace rotaview {

void WatchDragMode(TCustomControl* AControl)
{
    TAutoDragStarter::Watch(AControl);
}

} // namespace rotaview

void TCustomControl::SetDragMode(TDragMode AValue)
{
    d->RareToWrite().DragMode = AValue;
    if (AValue == dmAutomatic)
        rotaview::WatchDragMode(this);
}

void TCustomControl::BeginDrag(bool AImmediate, int AThreshold)
{
    TDragSession::Instance().Begin(this, AImmediate, AThreshold, QCursor::pos());
}

void TCustomControl::EndDrag(bool ADrop)
{
    if (Dragging())
        TDragSession::Instance().End(ADrop);
}

bool TCustomControl::Dragging() const
{
    return TDragSession::Instance().Source() == this;
}

void TCustomControl::DoStartDrag()
{
    d->Fire(&rotaview::TCustomControlPrivate::THandlers::OnStartDrag, this);
}

void TCustomControl::DragOver(QObject* ASource, int X, int Y, TDragState AState, bool& AAccept)
{
    // Without a handler the control refuses; a handler starts from yes.
    const auto* Handler = d->Handler(&rotaview::TCustomControlPrivate::THandlers::OnDragOver);
    AAccept = Handler != nullptr;
    if (Handler)
        (*Handler)(this, ASource, X, Y, AState, AAccept);
}

void TCustomControl::DragDrop(QObject* ASource, int X, int Y)
{
    d->Fire(&rotaview::TCustomControlPrivate::THandlers::OnDragDrop, this, ASource, X, Y);
}

void TCustomControl::DoEndDrag(QObject* ATarget, int X, int Y)
{
    d->Fire(&rotaview::TCustomControlPrivate::THandlers::OnEndDrag, this, ATarget, X, Y);
}
