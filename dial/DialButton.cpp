// The dial's front: construction and destruction, its parts made and
// wired together, and the dial as the turning part's host (DialTurning.h).
#include "dial/DialButton.h"

#include "dial/internal/DialAccessible.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialReadout.h"
#include "dial/internal/DialValueEditor.h"

#include "platform/LivePointer.h"

#include <algorithm>

rotaview::TCustomDialButtonPrivate::TCustomDialButtonPrivate(TCustomDialButton* ADial)
    : FDial(ADial)
    , FPainter(*this)
    , FTurning(*this)
{
}

// Here, where the parts' types are complete.
rotaview::TCustomDialButtonPrivate::~TCustomDialButtonPrivate() = default;

TCustomDialButton::TCustomDialButton(QWidget* AOwner)
    : TCustomControl(AOwner)
    , d(std::make_unique<rotaview::TCustomDialButtonPrivate>(this))
{
    // The defaults are the parts' initialisers; what is left has effects.
    rotaview::InstallDialAccessibility();
    SetControlStyle(ControlStyle() | csCaptureMouse | csClickEvents | csParentBackground | csOpaque);
    SetTabStop(true);
    // Raised to the smallest size, which sets the radius and the face square.
    SetWidth(51);
    SetHeight(51);
    BuildTicks(d->TickMarks().FTickStyle);
}

TCustomDialButton::~TCustomDialButton()
{
    d->Painter().FBitmap.reset();
    ClearTicks();
    d->StopRepeat();
}

rotaview::TDialValueWords& rotaview::TCustomDialButtonPrivate::Words()
{
    if (!FWords)
        FWords = std::make_unique<TDialValueWords>();
    return *FWords;
}

rotaview::TCustomDialButtonPrivate::THandlers& rotaview::TCustomDialButtonPrivate::Handlers()
{
    if (!FHandlers)
        FHandlers = std::make_unique<THandlers>();
    return *FHandlers;
}

// The one place every change of Position passes.
bool rotaview::TCustomDialButtonPrivate::PositionMoved()
{
    return !FWords || FWords->PositionMoved(FTurning.Turning() || FTurning.InputTurn());
}

// The pointer, the value arc and the skin are drawn by PaintPointer, which
// an owner-drawn pointer's handler may end by deleting the dial.
void rotaview::TCustomDialButtonPrivate::SliderMoved()
{
    const TLivePointer<TCustomDialButton> Self(FDial);
    FDial->PaintPointer();
    if (!Self)
        return;
    AnnouncePosition();
    if (FWords)
        FWords->PointerMoved(FTurning.Turning() || FTurning.InputTurn());
}

// The writes of the user's hand, as Qt's sliders tell them
// (DialQDialNames.cpp).
void rotaview::TCustomDialButtonPrivate::TurnTo(int32_t APosition)
{
    const int32_t Target = std::clamp(APosition, FValue.FMin, FValue.FMax);
    HandTurn(Target, QAbstractSlider::SliderMove, [&] { FDial->SetPosition(Target); });
}

void rotaview::TCustomDialButtonPrivate::TurnToAngle(TDialAngle AnAngle)
{
    const TDialArc A = Arc();
    TurnTo(A.PositionOf(std::clamp(AnAngle, A.MinAngle, A.MaxAngle)));
}

void rotaview::TCustomDialButtonPrivate::TurnStep(bool AUp, TShiftState AShift)
{
    HandTurn(StepTarget(AUp, AShift), StepAction(AUp, AShift), [&] {
        if (AUp)
            FDial->StepUp(AShift);
        else
            FDial->StepDown(AShift);
    });
}

TPoint rotaview::TCustomDialButtonPrivate::TurnCenter() const { return FDial->Center(); }
bool rotaview::TCustomDialButtonPrivate::OnPointer(TPoint APoint) const { return PtInRect(FPainter.FPointerRect, APoint); }
void rotaview::TCustomDialButtonPrivate::Capture(bool AValue) { FDial->SetMouseCapture(AValue); }
bool rotaview::TCustomDialButtonPrivate::ButtonHeld(TMouseButton AButton) const { return FDial->MouseButtonHeld(AButton); }
bool rotaview::TCustomDialButtonPrivate::HasFocus() const { return FDial->Focused(); }

void rotaview::TCustomDialButtonPrivate::CancelClick()
{
    FDial->SetControlState(FDial->ControlState() & ~csClicked);
}

// Read from the keyboard rather than from an event, so modifiers pressed or
// released while the mouse button is held take effect at the next repeat.
TShiftState rotaview::TCustomDialButtonPrivate::LiveShift() const
{
    return TCustomControl::KeyboardShiftState() & (ssShift | ssCtrl | ssAlt);
}

// Any of these may raise when no timer is to be had.
void rotaview::TCustomDialButtonPrivate::ArmRepeat(uint16_t AInterval)
{
    if (!FRepeatTimer) {
        FRepeatTimer = std::make_unique<TTimer>(FDial);
        FRepeatTimer->SetOnTimer([Dial = FDial](QObject* Sender) { Dial->RepeatTimerTick(Sender); });
    }
    FRepeatTimer->SetInterval(AInterval);
    FRepeatTimer->SetEnabled(true);
}

void rotaview::TCustomDialButtonPrivate::StopRepeat()
{
    if (FRepeatTimer)
        FRepeatTimer->SetEnabled(false);
}

void TCustomDialButton::RepeatTimerTick(QObject*)
{
    d->Turning().RepeatTick();
}
