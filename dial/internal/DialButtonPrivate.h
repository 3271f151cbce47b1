// TCustomDialButtonPrivate: the parts a dial is made of, behind its one
// pointer, and the little they share. Not installed; the dial's own sources
// and the tests reach it as TCustomDialButtonPrivate::get(ADial).
//
//   Value()     the value and its arc               DialValue.h
//   TickMarks() the tick list and its style         DialTickMarks.h
//   Painter()   the face bitmap, ticks and pointer  DialFacePainter.h
//   Turning()   mouse and wheel turns               DialTurning.h
//   Words()     the value in words, readout, editor DialValueWords.h
//
// Each part owns its fields; the dial's members hand their work to them.
// The turning part sees the dial through TDialTurnHost, which this class
// implements (DialButton.cpp).
#pragma once

#include "dial/DialButton.h"
#include "dial/internal/DialFacePainter.h"
#include "dial/internal/DialQtSlider.h"
#include "dial/internal/DialTickMarks.h"
#include "dial/internal/DialTurning.h"
#include "dial/internal/DialValue.h"
#include "dial/internal/DialValueWords.h"

#include "platform/application/Exceptions.h"
#include "platform/application/Timer.h"

#include <functional>
#include <memory>

namespace rotaview {

// The error of a property written out of its range, naming the dial's
// actual class.
EInvalidOperation PropertyOutOfRange(const TCustomDialButton& ADial);

// Tests read only the fields and the inline members, so nothing of it needs
// exporting.
class TCustomDialButtonPrivate final : public TDialTurnHost {
public:
    explicit TCustomDialButtonPrivate(TCustomDialButton* ADial);
    ~TCustomDialButtonPrivate() override;
    TCustomDialButtonPrivate(const TCustomDialButtonPrivate&) = delete;
    TCustomDialButtonPrivate& operator=(const TCustomDialButtonPrivate&) = delete;

    static TCustomDialButtonPrivate& get(TCustomDialButton& ADial) { return *ADial.d; }
    static const TCustomDialButtonPrivate& get(const TCustomDialButton& ADial) { return *ADial.d; }

    // The value range on its arc, skewed as the turning part says.
    TDialArc Arc() const;
    TDialValue& Value() { return FValue; }
    const TDialValue& Value() const { return FValue; }
    TDialTickMarks& TickMarks() { return FTickMarks; }
    const TDialTickMarks& TickMarks() const { return FTickMarks; }
    TDialFacePainter& Painter() { return FPainter; }
    const TDialFacePainter& Painter() const { return FPainter; }
    TDialTurning& Turning() { return FTurning; }
    const TDialTurning& Turning() const { return FTurning; }
    // The value in words, made at the first call; WordsIfAny gives none
    // while no program has set any of it.
    TDialValueWords& Words();
    TDialValueWords* WordsIfAny() const { return FWords.get(); }

    // AFrom ADelta values on, round the range where it wraps, else
    // saturated.
    int32_t Stepped(int32_t AFrom, int64_t ADelta) const;
    // Where a step of the keys, the repeat or the wheel goes (StepUp,
    // StepDown), and what QAbstractSlider calls it.
    int32_t StepTarget(bool AUp, TShiftState AShift) const;
    static QAbstractSlider::SliderAction StepAction(bool AUp, TShiftState AShift);

    // What QDial's names keep (DialQtSlider.h), made at the first write
    // that needs it; and how the dial's writes tell what Qt's sliders tell
    // (DialQDialNames.cpp).
    TDialQtSlider& Slider();
    TDialQtSlider* SliderIfAny() const { return FSlider.get(); }
    // Where the pointer stands: the slider's position, which runs ahead of
    // the value while the user turns a dial that does not track.
    int32_t ShownPosition() const;
    // Whether a write of the user's hand sets the value now.
    bool Tracks() const;
    // Sends actionTriggered with the slider at ATarget; false when a
    // receiver deleted the dial.
    bool Triggered(QAbstractSlider::SliderAction AAction, int32_t ATarget);
    // A write of the user's hand to ATarget: sliderMoved, the action and
    // the value by AWrite, or only the pointer where the dial does not track.
    void HandTurn(int32_t ATarget, QAbstractSlider::SliderAction AAction, const std::function<void()>& AWrite);
    void MoveSlider(int32_t APosition);
    // triggerAction's work: from where the slider stands, or with QDial's
    // feel as QAbstractSlider goes, from the value (DialQDialNames.cpp).
    void TriggerAction(QAbstractSlider::SliderAction AAction);
    void QDialTriggerAction(QAbstractSlider::SliderAction AAction);
    // A value from outside brought into the range: clamped, or round the
    // circle where QDial's feel wraps (TDialArc::CircleWrapped).
    int32_t Bounded(int64_t AValue) const;
    // setValue: the value to AValue, bounded; a slider held down that it
    // moves sends sliderMoved before valueChanged.
    void SetValue(int64_t AValue);
    void CommitSlider();
    // The square of the face and its ticks in client pixels: the client
    // area while the face sits at its top left corner (the classic dial),
    // else the square where Alignment places it; and the corner the
    // readout shows beside.
    bool FaceAligned() const;
    TRect FaceRect() const;
    // Where the face's square starts when placed in the client area as
    // AnAlignment says.
    TPoint FacePlacedAt(Qt::Alignment AnAlignment) const;
    TPoint ReadoutCorner() const;
    // Behavior dbQDial (DialBehavior.cpp): QDial's defaults, taken once;
    // its arc, the whole circle while wrapping; its notch size, which the
    // automatic ticks follow (Frequency) whenever what it depends on changes.
    void TakeQDialDefaults();
    void PlaceQDialArc();
    int QDialNotchSize() const;
    void SyncNotches();
    // The radius AAsked fitted to a control of AWidth × AHeight with the
    // look's room and the border, and the radius asked now fitted to the
    // control as it is (DialGeometry.cpp).
    int32_t FittedRadius(int64_t AAsked, int32_t AWidth, int32_t AHeight) const;
    void FitRadius();
    // The look's room may have changed: the radius is fitted again and a
    // layout asks for the size anew.
    void LookRoomChanged();
    // A program's own write of the bounds or the radius: the face it asked
    // for, which sizeHint gives.
    void AskNaturalFace(int32_t AAsked);
    // rangeChanged and valueChanged after a change of SetParams.
    void SignalChange(bool ARange, bool AValue);
    // Tells assistive technology of a new place of the pointer: a new
    // Position, or the slider ahead of it.
    void AnnouncePosition();
    // Clears the tick list and builds it again for the current tick style.
    void RebuildTicks();
    // Runs at every change of Position. False when the dial is gone.
    bool PositionMoved();
    // The pointer moved ahead of the value, or back to it: it is drawn
    // there, and what shows the value follows it.
    void SliderMoved();
    // The dial's centre in canvas pixels, for the painter: the face bitmap
    // lies at the canvas's corner, so its pixels are the canvas's.
    TPoint CanvasCenter() const { return FDial->CanvasCenter(); }

    // The handlers few dials set, made when the first is set.
    struct THandlers {
        TDialNotifyEvent OnChange;
        TDialDrawEvent OnDrawPointer;
    };
    const THandlers* HandlersIfAny() const { return FHandlers.get(); }
    THandlers& Handlers();

    // ---- TDialTurnHost: the dial as the turning part sees it.
    TDialArc TurnArc() const override { return Arc(); }
    int32_t TurnPosition() const override { return ShownPosition(); }
    int32_t TurnDefault() const override { return FValue.FDefaultPos; }
    void TurnTo(int32_t APosition) override;
    void TurnToAngle(TDialAngle AnAngle) override;
    void TurnStep(bool AUp, TShiftState AShift) override;
    TPoint TurnCenter() const override;
    bool OnPointer(TPoint APoint) const override;
    void Capture(bool AValue) override;
    bool ButtonHeld(TMouseButton AButton) const override;
    void CancelClick() override;
    bool HasFocus() const override;
    int32_t TurnRadius() const override { return FRadius; }
    int32_t TurnStepSize(bool ALarge) const override { return ALarge ? FValue.FLargeChange : FValue.FSmallChange; }
    TShiftState LiveShift() const override;
    void ArmRepeat(uint16_t AInterval) override;
    void StopRepeat() override;
    void TurnStarted() override;
    void TurnFinished() override;
    int32_t TurnValue() const override { return FValue.FPosition; }
    bool TellMove(int32_t ATarget) override;
    // setSliderPosition's work: the slider to APosition, bounded.
    void SlideTo(int32_t APosition) override;
    void SetValueTo(int32_t APosition) override { SetValue(APosition); }
    int WheelScrollLines() const override;

    // The dial these parts belong to.
    TCustomDialButton* const FDial;

    // Shared by the parts: the face's size and place, the border and the
    // on/off state that picks the pointer's colour.
    int32_t FRadius = TCustomDialButton::MinRadius;
    // The side of the square that holds face and ticks: 2 × FRadius + 23.
    int32_t FSize = 0;
    // The radius last written, by Radius or by SetBounds (the sum of the
    // sides, which asks for the largest): the radius is this fitted to the
    // control's size and the look's room, and fitted again when either
    // changes, so the order of the writes does not matter.
    int32_t FRadiusAsked = TCustomDialButton::MinRadius;
    // The face the program asked for with its own SetBounds or Radius, which
    // geometry from a layout leaves as it is: the radius asked and the size
    // of the control then. sizeHint is this face with the look's room.
    struct TNaturalFace {
        int32_t Asked = TCustomDialButton::MinRadius;
        int32_t Width = 0;
        int32_t Height = 0;
    } FNatural;
    TBorderStyle FBorderStyle = bsNone;
    bool FState = true;

private:
    TDialValue FValue;
    TDialTickMarks FTickMarks;
    TDialFacePainter FPainter;
    TDialTurning FTurning;
    std::unique_ptr<TDialValueWords> FWords;
    std::unique_ptr<TDialQtSlider> FSlider;
    std::unique_ptr<THandlers> FHandlers;
    // The auto-repeat's timer, made at the first repeat.
    std::unique_ptr<TTimer> FRepeatTimer;
};

} // namespace rotaview
