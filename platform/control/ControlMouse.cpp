// TCustomControl's mouse input: Qt's presses, double clicks, moves and
// releases turned into MouseDown, DblClick, MouseMove, MouseUp and Click in
// client coordinates, with the control's capture and click state; and the
// end of a press whose release will not come (CancelMouseMode).
#include "platform/control/CustomControl.h"
#include "platform/control/internal/CustomControlPrivate.h"

#include "platform/application/Guarded.h"

#include <QMouseEvent>
#include <QScopeGuard>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <climits>
#include <cmath>

using rotaview::Guarded;

namespace {

TShiftState ShiftFrom(const QMouseEvent* AEvent)
{
    TShiftState Shift = rotaview::ShiftStateOf(AEvent->modifiers());
    if (AEvent->buttons() & Qt::LeftButton)
        Shift |= ssLeft;
    if (AEvent->buttons() & Qt::RightButton)
        Shift |= ssRight;
    if (AEvent->buttons() & Qt::MiddleButton)
        Shift |= ssMiddle;
    return Shift;
}

bool ButtonOf(Qt::MouseButton AButton, TMouseButton& AResult)
{
    switch (AButton) {
    case Qt::LeftButton: AResult = mbLeft; return true;
    case Qt::RightButton: AResult = mbRight; return true;
    case Qt::MiddleButton: AResult = mbMiddle; return true;
    default: return false;
    }
}

Qt::MouseButton QtButtonOf(TMouseButton AButton)
{
    switch (AButton) {
    case mbLeft: return Qt::LeftButton;
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
    }
    return Qt::NoButton;
}

} // namespace

bool TCustomControl::MouseButtonHeld(TMouseButton AButton) const
{
    return d->FButtonsDown & QtButtonOf(AButton);
}

bool TCustomControl::MouseCancelled() const { return d->FMouseCancelled; }

TPoint rotaview::TCustomControlPrivate::ClientPoint(const QPointF& APosition) const
{
    const int B = BorderWidth();
    // Logical pixels: at a higher density a position between two logical
    // pixels belongs to the one it lies in. A captured mouse far away, or a
    // control placed near the ends of the coordinate range, may give
    // positions beyond 32 bits.
    const auto Client = [&](double AValue) {
        return int(std::clamp(std::floor(AValue) - B, double(INT_MIN), double(INT_MAX)));
    };
    return TPoint{Client(APosition.x()), Client(APosition.y())};
}

void TCustomControl::mousePressEvent(QMouseEvent* AEvent)
{
    TMouseButton Button;
    if (!ButtonOf(AEvent->button(), Button))
        return;
    const TPoint P = d->ClientPoint(AEvent->position());
    d->FButtonsDown |= AEvent->button();
    if (Button == mbLeft) {
        if (d->FControlStyle & csCaptureMouse)
            d->FMouseCapture = true;
        if (d->FControlStyle & csClickEvents)
            d->FControlState |= csClicked;
    }
    Guarded([&] { MouseDown(Button, ShiftFrom(AEvent), P.X, P.Y); });
}

void TCustomControl::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    TMouseButton Button;
    if (!ButtonOf(AEvent->button(), Button))
        return;
    // Without double clicks the second press is a press like any other.
    if (!(d->FControlStyle & csDoubleClicks)) {
        mousePressEvent(AEvent);
        return;
    }
    const TPoint P = d->ClientPoint(AEvent->position());
    d->FButtonsDown |= AEvent->button();
    if (Button == mbLeft && (d->FControlStyle & csCaptureMouse))
        d->FMouseCapture = true;
    // The second press of a double click does not count as a click.
    const TLivePointer<TCustomControl> Self(this);
    Guarded([&] {
        if (Button == mbLeft)
            DblClick();
        if (Self)
            MouseDown(Button, ShiftFrom(AEvent) | ssDouble, P.X, P.Y);
    });
}

void TCustomControl::mouseMoveEvent(QMouseEvent* AEvent)
{
    const TPoint P = d->ClientPoint(AEvent->position());
    Guarded([&] { MouseMove(ShiftFrom(AEvent), P.X, P.Y); });
}

void TCustomControl::mouseReleaseEvent(QMouseEvent* AEvent)
{
    TMouseButton Button;
    if (!ButtonOf(AEvent->button(), Button))
        return;
    const TPoint P = d->ClientPoint(AEvent->position());
    d->FButtonsDown &= ~AEvent->button();
    if (Button == mbLeft) {
        if (d->FControlStyle & csCaptureMouse)
            d->FMouseCapture = false;
    }
    const TLivePointer<TCustomControl> Self(this);
    if (Button == mbLeft && (d->FControlState & csClicked)) {
        d->FControlState &= ~csClicked;
        if (PtInRect(ClientRect(), P))
            Guarded([this] { Click(); });
    }
    // Guarded on its own: a failed click handler must not keep the release
    // from ending a drag or a repeat. A click handler that deleted the
    // control took those with it.
    if (Self)
        Guarded([&] { MouseUp(Button, ShiftFrom(AEvent), P.X, P.Y); });
}

// Up and right are positive, whatever way the system turns the deltas for
// natural scrolling.
void TCustomControl::wheelEvent(QWheelEvent* AEvent)
{
    const QPoint Angle = AEvent->angleDelta();
    // In 64 bits: the delta of INT_MIN turned round does not fit in 32.
    const int64_t Raw = Angle.y() != 0 ? int64_t(Angle.y()) : -int64_t(Angle.x());
    const int Delta = int(std::clamp<int64_t>(AEvent->inverted() ? -Raw : Raw, -INT_MAX, INT_MAX));
    const TPoint P = d->ClientPoint(AEvent->position());
    bool Taken = false;
    // A wheel whose handling failed half-way goes no further: the report
    // ended it.
    if (!Guarded([&] { Taken = DoMouseWheel(rotaview::ShiftStateOf(AEvent->modifiers()), Delta, P); }))
        Taken = true;
    AEvent->setAccepted(Taken);
}

bool TCustomControl::DoMouseWheel(TShiftState, int, TPoint)
{
    return false;
}

void rotaview::TCustomControlPrivate::CancelMouseMode()
{
    // Another window took over, or the control was hidden or disabled: the
    // releases of the buttons still down will not reach it, so the press
    // ends here, as if every button came up away from the control (no
    // Click). Otherwise a drag would follow the bare mouse and a repeat run
    // on unattended.
    const Qt::MouseButtons Down = FButtonsDown;
    FButtonsDown = Qt::NoButton;
    FMouseCapture = false;
    FControlState &= ~csClicked;
    const TShiftState Shift = TCustomControl::KeyboardShiftState();
    // A handler of one release may delete the control.
    const TLivePointer<TCustomControl> Self(q);
    // Cleared on every way out, a failed handler's too.
    FMouseCancelled = true;
    const auto Cleared = qScopeGuard([&] {
        if (Self)
            FMouseCancelled = false;
    });
    for (const Qt::MouseButton QtButton : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        TMouseButton Button;
        if (Self && (Down & QtButton) && ButtonOf(QtButton, Button))
            Self->MouseUp(Button, Shift, -1, -1);
    }
}
