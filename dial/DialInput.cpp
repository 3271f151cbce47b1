// Turning the dial: steps, mouse, auto-repeat, keyboard and click.
//
// Every change of the value goes through the Position and Angle setters,
// which clamp, redraw the pointer and notify.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"

#include <algorithm>
#include <climits>

namespace {

// The live state of Shift, Ctrl and Alt, read from the keyboard rather than
// from an event, so modifiers pressed or released while the mouse button is
// held take effect at the next repeat.
TShiftState CurrentShiftState()
{
    return TCustomControl::KeyboardShiftState() & (ssShift | ssCtrl | ssAlt);
}

// Position plus ADelta, saturated to 32 bits; the Position setter clamps it
// into the range.
int32_t Offset(int32_t APosition, int64_t ADelta)
{
    return int32_t(std::clamp<int64_t>(int64_t(APosition) + ADelta, INT32_MIN, INT32_MAX));
}

} // namespace

void TCustomDialButton::StepUp(TShiftState AShift)
{
    // Shift wins over Ctrl when both are held.
    if (AShift & ssShift)
        SetPosition(Offset(d->FPosition, d->FLargeChange));
    else if (AShift & ssCtrl)
        SetPosition(d->FMax);
    else
        SetPosition(Offset(d->FPosition, d->FSmallChange));
}

void TCustomDialButton::StepDown(TShiftState AShift)
{
    if (AShift & ssShift)
        SetPosition(Offset(d->FPosition, -int64_t(d->FLargeChange)));
    else if (AShift & ssCtrl)
        SetPosition(d->FMin);
    else
        SetPosition(Offset(d->FPosition, -int64_t(d->FSmallChange)));
}

void TCustomDialButton::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y)
{
    TCustomControl::MouseDown(AButton, AShift, X, Y);
    if (!Focused()) {
        SetFocus();
        Invalidate();
    }

    const TPoint P{X, Y};
    // A press on the pointer starts a drag, whichever button it is; the left
    // button has taken the capture already.
    if (PtInRect(d->FPointerRect, P)) {
        SetMouseCapture(true);
        return;
    }

    // Beside the pointer: one step toward the press, then the repeat.
    if (RadToAngle(PointToRad(P, Center())) < d->Arc().AngleOf(d->FPosition)) {
        StepDown(AShift);
        d->FIncrementing = false;
    } else {
        StepUp(AShift);
        d->FIncrementing = true;
    }

    d->FRepeating = true;
    if (!d->FRepeatTimer)
        d->FRepeatTimer = std::make_unique<TTimer>(this);
    // Any of these may raise when no timer is to be had; the step stays.
    d->FRepeatTimer->SetOnTimer([this](QObject* Sender) { RepeatTimerTick(Sender); });
    d->FRepeatTimer->SetInterval(d->FRepeatDelay);
    d->FRepeatTimer->SetEnabled(true);
}

void TCustomDialButton::RepeatTimerTick(QObject*)
{
    // Stopped while it steps and re-armed afterwards, so the rate counts from
    // the end of one step to the next. The repeat runs on at Min or Max (the
    // steps then change nothing) until the button comes up; a handler that
    // runs an event loop of its own (a message box) may let that happen
    // during the step.
    d->FRepeatTimer->SetEnabled(false);
    d->FRepeatTimer->SetInterval(d->FRepeatRate);
    if (d->FIncrementing)
        StepUp(CurrentShiftState());
    else
        StepDown(CurrentShiftState());
    if (d->FRepeating)
        d->FRepeatTimer->SetEnabled(true);
}

void TCustomDialButton::MouseMove(TShiftState AShift, int X, int Y)
{
    TCustomControl::MouseMove(AShift, X, Y);
    if (MouseCapture())
        SetAngle(RadToAngle(PointToRad(TPoint{X, Y}, Center())));
}

void TCustomDialButton::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y)
{
    TCustomControl::MouseUp(AButton, AShift, X, Y);
    // Any button's release ends the repeat and the drag, also while another
    // button is still down.
    d->FRepeating = false;
    if (d->FRepeatTimer)
        d->FRepeatTimer->SetEnabled(false);
    SetMouseCapture(false);
}

void TCustomDialButton::Click()
{
    TCustomControl::Click();
    // Not through SetState: the whole control repaints and nobody is told of
    // a change of value.
    d->FState = !d->FState;
    Invalidate();
    Q_EMIT stateChanged(d->FState);
}

void TCustomDialButton::KeyDown(uint16_t& AKey, TShiftState AShift)
{
    switch (AKey) {
    case VK_PRIOR:
        // Page keys always make a large step, Ctrl or not.
        StepUp(AShift | ssShift);
        break;
    case VK_NEXT:
        StepDown(AShift | ssShift);
        break;
    case VK_END:
        SetPosition(d->FMax);
        break;
    case VK_HOME:
        SetPosition(d->FMin);
        break;
    case VK_LEFT:
    case VK_DOWN:
        StepDown(AShift);
        break;
    case VK_UP:
    case VK_RIGHT:
        StepUp(AShift);
        break;
    default:
        TCustomControl::KeyDown(AKey, AShift);
        return;
    }
    // Consumed: the key moves neither the focus nor anything else.
    AKey = 0;
    TCustomControl::KeyDown(AKey, AShift);
}
