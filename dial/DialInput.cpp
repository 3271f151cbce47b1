// The dial's input as it comes in: mouse, wheel, keyboard and click. Each
// event runs the platform's handlers first, then hands the turn to the
// turning part (DialTurning.cpp), the keys to the value's steps
// (DialValue.cpp) and to the editor (DialValueEditor.cpp).
//
// A handler may delete the dial: nothing after one touches it, or a part of
// it, unless a live pointer says it is still there.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialValueMenu.h"

#include <optional>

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
    if (!PressGoesOn())
        return;
    // A right press that brings up the value menu is the menu's alone: it
    // turns nothing, and ends a turn under way as its release would.
    if (AButton == mbRight && rotaview::TDialValueMenu::Shows(*this))
        d->Turning().Release();
    else
        d->Turning().Press(AButton, AShift, TPoint{X, Y}, Held);
}

void TCustomDialButton::MouseMove(TShiftState AShift, int X, int Y)
{
    const TLivePointer<TCustomDialButton> Self(this);
    TCustomControl::MouseMove(AShift, X, Y);
    if (Self && MouseCapture())
        d->Turning().Move(AShift, TPoint{X, Y});
}

void TCustomDialButton::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y)
{
    const TLivePointer<TCustomDialButton> Self(this);
    TCustomControl::MouseUp(AButton, AShift, X, Y);
    // A dial its handler deleted took the repeat and the drag along.
    if (Self && MouseCancelled())
        d->Turning().Release();
    else if (Self)
        d->Turning().ReleaseAt(AButton, TPoint{X, Y});
}

bool TCustomDialButton::DoMouseWheel(TShiftState AShift, int AWheelDelta, TPoint)
{
    // Inverted controls turn the wheel the other way; INT_MIN never comes.
    return d->Turning().Wheel(AShift, invertedControls() ? -AWheelDelta : AWheelDelta);
}

void TCustomDialButton::leaveEvent(QEvent* AEvent)
{
    d->Turning().Left();
    TCustomControl::leaveEvent(AEvent);
}

void TCustomDialButton::Click()
{
    const TLivePointer<TCustomDialButton> Self(this);
    TCustomControl::Click();
    // A QDial's click is no switch.
    if (!Self || d->Turning().QDialFeel())
        return;
    // Not through SetState: the whole control repaints and nobody is told of
    // a change of value.
    d->FState = !d->FState;
    Invalidate();
    Q_EMIT stateChanged(d->FState);
}

namespace {

// A key that turns the dial: a step up or down with the shift state the
// step goes by (Page Up and Down always step large), or an end.
struct TKeyTurn {
    bool Up;
    TShiftState Shift;
    bool ToEnd;
};

std::optional<TKeyTurn> KeyTurnOf(uint16_t AKey, TShiftState AShift, bool AInverted)
{
    switch (AKey) {
    case VK_PRIOR: return TKeyTurn{!AInverted, TShiftState(AShift | ssShift), false};
    case VK_NEXT: return TKeyTurn{AInverted, TShiftState(AShift | ssShift), false};
    case VK_END: return TKeyTurn{true, AShift, true};
    case VK_HOME: return TKeyTurn{false, AShift, true};
    case VK_LEFT:
    case VK_DOWN: return TKeyTurn{AInverted, AShift, false};
    case VK_UP:
    case VK_RIGHT: return TKeyTurn{!AInverted, AShift, false};
    default: return std::nullopt;
    }
}

// QAbstractSlider's action for a key that turns: modifiers change nothing.
QAbstractSlider::SliderAction QtKeyAction(const TKeyTurn& ATurn, uint16_t AKey)
{
    if (ATurn.ToEnd)
        return ATurn.Up ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum;
    if (AKey == VK_PRIOR || AKey == VK_NEXT)
        return ATurn.Up ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub;
    return ATurn.Up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
}

} // namespace

// The action is told first, as Qt's sliders tell it, then the step is made.
void TCustomDialButton::KeyDown(uint16_t& AKey, TShiftState AShift)
{
    const TLivePointer<TCustomDialButton> Self(this);
    const rotaview::TDialTurning::TInputTurn Turn(d->Turning());
    if (rotaview::TDialValueWords* Words = d->WordsIfAny())
        Words->FEditKey = 0;
    const std::optional<TKeyTurn> KeyTurn = KeyTurnOf(AKey, AShift, invertedControls());
    if (!KeyTurn) {
        // Keys the dial leaves alone may open its editor, once the handlers
        // have let them be.
        TCustomControl::KeyDown(AKey, AShift);
        if (Self && d->WordsIfAny() && d->WordsIfAny()->FEditor)
            d->WordsIfAny()->EditKeyDown(AKey, AShift);
        return;
    }
    if (d->Turning().QDialFeel()) {
        // QAbstractSlider's keys: an action each, whatever the modifiers.
        d->TriggerAction(QtKeyAction(*KeyTurn, AKey));
        AKey = 0;
        if (Self)
            TCustomControl::KeyDown(AKey, AShift);
        return;
    }
    const rotaview::TDialValue& V = d->Value();
    const bool Told = KeyTurn->ToEnd
                          ? d->Triggered(KeyTurn->Up ? SliderToMaximum : SliderToMinimum, KeyTurn->Up ? V.FMax : V.FMin)
                          : d->Triggered(d->StepAction(KeyTurn->Up, KeyTurn->Shift), d->StepTarget(KeyTurn->Up, KeyTurn->Shift));
    if (Told && KeyTurn->ToEnd)
        SetPosition(KeyTurn->Up ? V.FMax : V.FMin);
    else if (Told && KeyTurn->Up)
        StepUp(KeyTurn->Shift);
    else if (Told)
        StepDown(KeyTurn->Shift);
    // Consumed: the key moves neither the focus nor anything else.
    AKey = 0;
    if (Self)
        TCustomControl::KeyDown(AKey, AShift);
}

void TCustomDialButton::KeyPress(char16_t& AKey)
{
    const TLivePointer<TCustomDialButton> Self(this);
    TCustomControl::KeyPress(AKey);
    if (Self && d->WordsIfAny() && d->WordsIfAny()->FEditor)
        d->WordsIfAny()->EditKeyPress(AKey);
}
