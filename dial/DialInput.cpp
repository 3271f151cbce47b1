// Turning the dial: steps, mouse, auto-repeat, keyboard and click.
//
// Every change of the value goes through the Position and Angle setters,
// which clamp, redraw the pointer and notify.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialReadout.h"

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
    // The handlers run on the way may delete the dial, or end its press: a
    // drag begun in OnMouseDown takes the mouse, a message box the window.
    // The press then goes no further: no step, no repeat, no capture.
    const TLivePointer<TCustomDialButton> Self(this);
    const bool Held = MouseButtonHeld(AButton);
    const auto PressGoesOn = [&] { return Self && (!Held || MouseButtonHeld(AButton)); };
    TCustomControl::MouseDown(AButton, AShift, X, Y);
    if (!PressGoesOn())
        return;
    if (!Focused()) {
        SetFocus();
        if (!Self)
            return;
        Invalidate();
    }
    if (PressGoesOn())
        d->Press(AButton, AShift, TPoint{X, Y}, Held);
}

// A double click's second press resets the value when asked to; a left press
// in a linear mode starts a linear turn; a press on the pointer starts a
// drag, whichever button it is (the left one has taken the capture already);
// a press beside the pointer makes one step toward the press, then repeats.
// Every press anchors a turn where it is, so a fine turn that a move starts
// afterwards counts the travel from the press, whatever the press was.
void rotaview::TCustomDialButtonPrivate::Press(TMouseButton AButton, TShiftState AShift, TPoint APoint, bool AHeld)
{
    TCustomDialButton* const Dial = FDial;
    if (FResetOnDoubleClick && AButton == mbLeft && (AShift & ssDouble)) {
        Dial->SetMouseCapture(false);
        Dial->SetPosition(FDefaultPos);
        return;
    }
    const bool Linear = AButton == mbLeft && FTurnMode != TCustomDialButton::tmCircular;
    const bool OnPointer = PtInRect(FPointerRect, APoint);
    FLinearTurn = Linear;
    FPastThreshold = false;
    FPressPoint = APoint;
    FRelativeCircle = false;
    Anchor(AShift, PlaceOf(APoint));
    if (Linear || OnPointer) {
        Dial->SetMouseCapture(true);
        BeginTurn();
        return;
    }
    FIncrementing = Dial->RadToAngle(PointToRad(APoint, Dial->Center())) >= Arc().AngleOf(FPosition);
    const TLivePointer<TCustomDialButton> Self(Dial);
    BeginTurn();
    if (!Self)
        return;
    if (FIncrementing)
        Dial->StepUp(AShift);
    else
        Dial->StepDown(AShift);
    if (Self && (!AHeld || Dial->MouseButtonHeld(AButton)))
        get(*Dial).StartRepeat();
}

void rotaview::TCustomDialButtonPrivate::StartRepeat()
{
    FRepeating = true;
    if (!FRepeatTimer)
        FRepeatTimer = std::make_unique<TTimer>(FDial);
    // Any of these may raise when no timer is to be had; the step stays.
    FRepeatTimer->SetOnTimer([Dial = FDial](QObject* Sender) { Dial->RepeatTimerTick(Sender); });
    FRepeatTimer->SetInterval(FRepeatDelay);
    FRepeatTimer->SetEnabled(true);
}

void TCustomDialButton::RepeatTimerTick(QObject*)
{
    // Stopped while it steps and re-armed afterwards, so the rate counts from
    // the end of one step to the next. The repeat runs on at Min or Max (the
    // steps then change nothing) until the button comes up; a handler that
    // runs an event loop of its own (a message box) may let that happen
    // during the step, and one that deletes the dial takes the timer along.
    d->FRepeatTimer->SetEnabled(false);
    d->FRepeatTimer->SetInterval(d->FRepeatRate);
    const TLivePointer<TCustomDialButton> Self(this);
    if (d->FIncrementing)
        StepUp(CurrentShiftState());
    else
        StepDown(CurrentShiftState());
    if (Self && d->FRepeating)
        d->FRepeatTimer->SetEnabled(true);
}

void TCustomDialButton::MouseMove(TShiftState AShift, int X, int Y)
{
    const TLivePointer<TCustomDialButton> Self(this);
    TCustomControl::MouseMove(AShift, X, Y);
    if (Self && MouseCapture())
        d->Turn(AShift, TPoint{X, Y});
}

void TCustomDialButton::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y)
{
    const TLivePointer<TCustomDialButton> Self(this);
    TCustomControl::MouseUp(AButton, AShift, X, Y);
    // Any button's release ends the repeat and the drag, also while another
    // button is still down. A dial its handler deleted took them along.
    if (!Self)
        return;
    d->FRepeating = false;
    if (d->FRepeatTimer)
        d->FRepeatTimer->SetEnabled(false);
    SetMouseCapture(false);
    d->FLinearTurn = false;
    d->EndTurn();
}

void TCustomDialButton::Click()
{
    const TLivePointer<TCustomDialButton> Self(this);
    TCustomControl::Click();
    if (!Self)
        return;
    // Not through SetState: the whole control repaints and nobody is told of
    // a change of value.
    d->FState = !d->FState;
    Invalidate();
    Q_EMIT stateChanged(d->FState);
}

void TCustomDialButton::KeyDown(uint16_t& AKey, TShiftState AShift)
{
    const TLivePointer<TCustomDialButton> Self(this);
    const rotaview::TInputTurn Turn(this);
    d->FEditKey = 0;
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
        // Keys the dial leaves alone may open its editor, once the handlers
        // have let them be.
        TCustomControl::KeyDown(AKey, AShift);
        if (Self && d->FEditor)
            d->EditKeyDown(AKey, AShift);
        return;
    }
    // Consumed: the key moves neither the focus nor anything else.
    AKey = 0;
    if (Self)
        TCustomControl::KeyDown(AKey, AShift);
}
