// QAbstractSlider's and QDial's names on the dial (DialButton.h): the value,
// range and steps under Qt's names, tracking and the slider's own position,
// the slider held down, actions and their repetition, the inversions and the
// notches; and the writes of the user's hand, which tell what Qt's sliders
// tell on their way to the value.
//
// Each name reads and writes the dial's own state; what only these names
// keep (DialQtSlider.h) is made at the first write that needs it.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialQtSlider.h"
#include "dial/internal/DialReadout.h"

#include "platform/LivePointer.h"
#include "platform/application/Guarded.h"

#include <QMetaMethod>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

using rotaview::Guarded;
using rotaview::TCustomDialButtonPrivate;
using rotaview::TDialQtSlider;

namespace {

// A step's size as Qt stores it: made positive, INT_MIN kept in range.
int32_t StepSize(int AValue)
{
    return int32_t(std::min<int64_t>(std::llabs(int64_t(AValue)), INT32_MAX));
}

} // namespace

// ---- What the dial's parts ask of these names.

TDialQtSlider& TCustomDialButtonPrivate::Slider()
{
    if (!FSlider)
        FSlider = std::make_unique<TDialQtSlider>();
    return *FSlider;
}

int32_t TCustomDialButtonPrivate::ShownPosition() const
{
    return FSlider && FSlider->Position ? *FSlider->Position : FValue.FPosition;
}

bool TCustomDialButtonPrivate::Tracks() const
{
    return !FSlider || FSlider->Tracking || !FDial->isSliderDown();
}

// With the slider at ATarget and the value where it was, as Qt's sliders
// send it. Nobody listening, nothing is kept for it.
bool TCustomDialButtonPrivate::Triggered(QAbstractSlider::SliderAction AAction, int32_t ATarget)
{
    if (FTurning.MoveTold() || !FDial->isSignalConnected(QMetaMethod::fromSignal(&TCustomDialButton::actionTriggered)))
        return true;
    const TLivePointer<TCustomDialButton> Self(FDial);
    const std::optional<int32_t> Before = Slider().Position;
    FSlider->Position = ATarget;
    Q_EMIT FDial->actionTriggered(AAction);
    if (!Self)
        return false;
    FSlider->Position = Before;
    return true;
}

// The slider moves (sliderMoved while it is down), then the action is told
// and the value follows by AWrite; where the dial does not track, only the
// pointer follows until the slider comes up.
void TCustomDialButtonPrivate::HandTurn(int32_t ATarget, QAbstractSlider::SliderAction AAction,
                                        const std::function<void()>& AWrite)
{
    const TLivePointer<TCustomDialButton> Self(FDial);
    if (ATarget != ShownPosition() && FDial->isSliderDown()) {
        Q_EMIT FDial->sliderMoved(ATarget);
        if (!Self)
            return;
    }
    if (!Tracks()) {
        MoveSlider(ATarget);
        return;
    }
    if (Triggered(AAction, ATarget))
        AWrite();
}

// The pointer follows the slider at once; the value stays.
void TCustomDialButtonPrivate::MoveSlider(int32_t APosition)
{
    const int32_t Shown = ShownPosition();
    if (APosition == FValue.FPosition)
        Slider().Position.reset();
    else
        Slider().Position = APosition;
    if (Shown != APosition)
        SliderMoved();
}

bool TCustomDialButtonPrivate::TellMove(int32_t ATarget)
{
    return Triggered(QAbstractSlider::SliderMove, ATarget);
}

int32_t TCustomDialButtonPrivate::Bounded(int64_t AValue) const
{
    if (FTurning.QDialFeel())
        return FTurning.QDialBounded(AValue);
    return int32_t(std::clamp<int64_t>(AValue, FValue.FMin, FValue.FMax));
}

// With tracking, the value goes along; else only the pointer, telling the
// move while the slider is down.
void TCustomDialButtonPrivate::SlideTo(int32_t APosition)
{
    const int32_t Target = Bounded(APosition);
    if (Target == ShownPosition())
        return;
    if (FDial->hasTracking()) {
        HandTurn(Target, QAbstractSlider::SliderMove, [&] { FDial->SetPosition(Target); });
        return;
    }
    MoveSlider(Target);
    if (FDial->isSliderDown())
        Q_EMIT FDial->sliderMoved(Target);
}

// A slider ahead of the value takes the value along.
void TCustomDialButtonPrivate::CommitSlider()
{
    if (!FSlider || !FSlider->Position)
        return;
    const int32_t Target = *FSlider->Position;
    if (Triggered(QAbstractSlider::SliderMove, Target))
        FDial->SetPosition(Target);
}

// As QAbstractSlider's setValue: a slider held down that the value moves
// tells the move, before valueChanged.
void TCustomDialButtonPrivate::SetValue(int64_t AValue)
{
    const int32_t Target = Bounded(AValue);
    const bool Down = FDial->isSliderDown();
    if (Target == ShownPosition() || (!Down && Target != FValue.FPosition)) {
        FDial->SetPosition(Target);
        return;
    }
    if (Target == FValue.FPosition) {
        // Only the slider comes back to the value: Qt's sliders tell the
        // value again all the same, as set anew.
        const TLivePointer<TCustomDialButton> Self(FDial);
        FDial->SetPosition(Target);
        if (Self && Down)
            Q_EMIT FDial->sliderMoved(Target);
        if (Self)
            Q_EMIT FDial->valueChanged(Target);
        return;
    }
    Slider().MovedByValue = true;
    const TLivePointer<TCustomDialButton> Self(FDial);
    FDial->SetPosition(Target);
    if (Self)
        FSlider->MovedByValue = false;
}

void TCustomDialButtonPrivate::TurnStarted()
{
    if (FWords && FWords->FReadout)
        FWords->FReadout->TurnStarted();
    const TLivePointer<TCustomDialButton> Self(FDial);
    Q_EMIT FDial->turnStarted();
    if (Self && !(FSlider && FSlider->Down))
        Q_EMIT FDial->sliderPressed();
}

void TCustomDialButtonPrivate::TurnFinished()
{
    if (FWords && FWords->FReadout)
        FWords->FReadout->TurnFinished();
    const TLivePointer<TCustomDialButton> Self(FDial);
    Q_EMIT FDial->turnFinished();
    if (!Self || (FSlider && FSlider->Down))
        return;
    Q_EMIT FDial->sliderReleased();
    if (Self)
        CommitSlider();
}

// ---- The names.

int TCustomDialButton::value() const { return Position(); }
int TCustomDialButton::minimum() const { return Min(); }
int TCustomDialButton::maximum() const { return Max(); }
int TCustomDialButton::singleStep() const { return SmallChange(); }
int TCustomDialButton::pageStep() const { return LargeChange(); }
int TCustomDialButton::sliderPosition() const { return d->ShownPosition(); }
bool TCustomDialButton::hasTracking() const { return !d->SliderIfAny() || d->SliderIfAny()->Tracking; }
bool TCustomDialButton::isSliderDown() const
{
    return d->Turning().Turning() || (d->SliderIfAny() && d->SliderIfAny()->Down);
}
bool TCustomDialButton::invertedAppearance() const { return d->SliderIfAny() && d->SliderIfAny()->InvertedAppearance; }
bool TCustomDialButton::invertedControls() const { return d->SliderIfAny() && d->SliderIfAny()->InvertedControls; }
Qt::Orientation TCustomDialButton::orientation() const
{
    return d->SliderIfAny() ? d->SliderIfAny()->Orientation : Qt::Horizontal;
}
bool TCustomDialButton::wrapping() const { return Wrapping(); }
int TCustomDialButton::notchSize() const { return d->Turning().QDialFeel() ? d->QDialNotchSize() : Frequency(); }
qreal TCustomDialButton::notchTarget() const { return d->SliderIfAny() ? d->SliderIfAny()->NotchTarget : TDialQtSlider::DefaultNotchTarget; }
bool TCustomDialButton::notchesVisible() const { return TickStyle() != tsNone; }

void TCustomDialButton::setValue(int AValue) { Guarded([&] { d->SetValue(AValue); }); }

void TCustomDialButton::setRange(int AMin, int AMax)
{
    Guarded([&] { SetParams(Position(), AMin, std::max(AMin, AMax)); });
}

void TCustomDialButton::setMinimum(int AValue) { setRange(AValue, std::max(Max(), AValue)); }
void TCustomDialButton::setMaximum(int AValue) { setRange(std::min(Min(), AValue), AValue); }
void TCustomDialButton::setSingleStep(int AValue)
{
    d->Value().FSmallChange = StepSize(AValue);
    Guarded([&] { d->SyncNotches(); });
}

void TCustomDialButton::setPageStep(int AValue)
{
    d->Value().FLargeChange = StepSize(AValue);
    Guarded([&] { d->SyncNotches(); });
}

void TCustomDialButton::setSliderPosition(int AValue) { Guarded([&] { d->SlideTo(AValue); }); }

void TCustomDialButton::setTracking(bool AValue)
{
    if (!AValue || d->SliderIfAny())
        d->Slider().Tracking = AValue;
}

void TCustomDialButton::setSliderDown(bool AValue)
{
    Guarded([&] {
        const bool Was = isSliderDown();
        if (AValue || d->SliderIfAny())
            d->Slider().Down = AValue;
        const TLivePointer<TCustomDialButton> Self(this);
        if (Was != isSliderDown()) {
            if (AValue)
                Q_EMIT sliderPressed();
            else
                Q_EMIT sliderReleased();
        }
        // A slider let go, or never down, that a program moved ahead of the
        // value takes the value along, as Qt's sliders commit it.
        if (Self && !isSliderDown())
            d->CommitSlider();
    });
}

// The ticks and the pointer change sides: the face is drawn again.
void TCustomDialButton::setInvertedAppearance(bool AValue)
{
    if (AValue == invertedAppearance())
        return;
    d->Slider().InvertedAppearance = AValue;
    d->Painter().InvalidateFace();
}

void TCustomDialButton::setInvertedControls(bool AValue)
{
    if (AValue || d->SliderIfAny())
        d->Slider().InvertedControls = AValue;
}

void TCustomDialButton::setOrientation(Qt::Orientation AValue)
{
    if (AValue != Qt::Horizontal || d->SliderIfAny())
        d->Slider().Orientation = AValue;
}

void TCustomDialButton::setNotchTarget(double AValue)
{
    if (AValue != TDialQtSlider::DefaultNotchTarget || d->SliderIfAny())
        d->Slider().NotchTarget = AValue;
    Guarded([&] { d->SyncNotches(); });
}

// Shown again, the notches are the ticks they were, unless the range (or
// the automatic ticks' spacing) changed meanwhile, which builds them afresh.
void TCustomDialButton::setNotchesVisible(bool AValue)
{
    Guarded([&] {
        if (AValue == notchesVisible())
            return;
        rotaview::TDialTickMarks& Marks = d->TickMarks();
        if (!AValue) {
            d->Slider().ShownTicks = TickStyle();
            d->Slider().HiddenTicks = rotaview::TKeptTicks::Of(Marks, Min(), Max());
            SetTickStyle(tsNone);
            return;
        }
        const TTickStyle Style = d->SliderIfAny() ? d->SliderIfAny()->ShownTicks : tsAuto;
        const std::optional<rotaview::TKeptTicks> Kept =
            d->SliderIfAny() ? std::exchange(d->SliderIfAny()->HiddenTicks, std::nullopt) : std::nullopt;
        SetTickStyle(Style);
        if (Kept && Kept->Fit(Style, Marks, Min(), Max()))
            Kept->PutBack(Marks.FTicks);
    });
}

void TCustomDialButton::triggerAction(SliderAction AAction) { Guarded([&] { d->TriggerAction(AAction); }); }

// From where the slider stands; a step wraps where the dial wraps.
void TCustomDialButtonPrivate::TriggerAction(QAbstractSlider::SliderAction AAction)
{
    if (FTurning.QDialFeel()) {
        QDialTriggerAction(AAction);
        return;
    }
    const int32_t From = ShownPosition();
    int32_t Target = From;
    switch (AAction) {
    case QAbstractSlider::SliderSingleStepAdd: Target = Stepped(From, FValue.FSmallChange); break;
    case QAbstractSlider::SliderSingleStepSub: Target = Stepped(From, -int64_t(FValue.FSmallChange)); break;
    case QAbstractSlider::SliderPageStepAdd: Target = Stepped(From, FValue.FLargeChange); break;
    case QAbstractSlider::SliderPageStepSub: Target = Stepped(From, -int64_t(FValue.FLargeChange)); break;
    case QAbstractSlider::SliderToMinimum: Target = FValue.FMin; break;
    case QAbstractSlider::SliderToMaximum: Target = FValue.FMax; break;
    default: break;
    }
    Target = std::clamp(Target, FValue.FMin, FValue.FMax);
    if (Triggered(AAction, Target))
        FDial->SetPosition(Target);
}

// QAbstractSlider's: a step from the value, saturated at the 32 bits' end
// it went toward, then bounded (round QDial's circle while wrapping); the
// slider moves, told while it is down, the action is told, and the value
// follows, tracking or not.
void TCustomDialButtonPrivate::QDialTriggerAction(QAbstractSlider::SliderAction AAction)
{
    const auto Add = [this](int64_t AStep) {
        const int64_t Sum = FValue.FPosition + AStep;
        return Bounded(Sum > INT32_MAX ? FValue.FMax : Sum < INT32_MIN ? FValue.FMin : Sum);
    };
    int32_t Target = ShownPosition();
    switch (AAction) {
    case QAbstractSlider::SliderSingleStepAdd: Target = Add(FValue.FSmallChange); break;
    case QAbstractSlider::SliderSingleStepSub: Target = Add(-int64_t(FValue.FSmallChange)); break;
    case QAbstractSlider::SliderPageStepAdd: Target = Add(FValue.FLargeChange); break;
    case QAbstractSlider::SliderPageStepSub: Target = Add(-int64_t(FValue.FLargeChange)); break;
    case QAbstractSlider::SliderToMinimum: Target = FValue.FMin; break;
    case QAbstractSlider::SliderToMaximum: Target = FValue.FMax; break;
    default: break;
    }
    const TLivePointer<TCustomDialButton> Self(FDial);
    if (Target != ShownPosition() && FDial->isSliderDown()) {
        Q_EMIT FDial->sliderMoved(Target);
        if (!Self)
            return;
    }
    if (Triggered(AAction, Target))
        FDial->SetPosition(Target);
}

void TCustomDialButton::setRepeatAction(SliderAction AAction, int AThresholdTime, int ARepeatTime)
{
    TDialQtSlider& S = d->Slider();
    S.RepeatAction = AAction;
    S.RepeatTime = ARepeatTime;
    if (AAction == SliderNoAction) {
        if (S.RepeatTimer)
            S.RepeatTimer->SetEnabled(false);
        return;
    }
    if (!S.RepeatTimer) {
        S.RepeatTimer = std::make_unique<TTimer>(this);
        S.RepeatTimer->SetOnTimer([this](QObject*) { RepeatActionTick(); });
    }
    S.RepeatTimer->SetInterval(uint32_t(std::max(AThresholdTime, 0)));
    S.RepeatTimer->SetEnabled(true);
}

QAbstractSlider::SliderAction TCustomDialButton::repeatAction() const
{
    return d->SliderIfAny() ? d->SliderIfAny()->RepeatAction : SliderNoAction;
}

// After the threshold, at the repeat time; an action that deletes the dial
// takes the timer along.
void TCustomDialButton::RepeatActionTick()
{
    TDialQtSlider& S = d->Slider();
    S.RepeatTimer->SetInterval(uint32_t(std::max(S.RepeatTime, 0)));
    triggerAction(S.RepeatAction);
}
