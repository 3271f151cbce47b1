// TDialTurning: how the user turns a dial with the mouse and the wheel, and
// what the host it turns (the dial, or a test's stand-in) offers it. Not
// installed.
//
// The part holds every rule of a mouse or wheel turn: a press on or beside
// the pointer, the auto-repeat, the drag round the centre, linear and fine
// turns relative to where the mouse was, wheel notches, the reset on a
// double click, and the start and end of a turn. It reads and writes the
// value only through TDialTurnHost, so it runs without a widget.
#pragma once

#include "dial/internal/DialArc.h"
#include "dial/internal/PartLife.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rotaview {

// What a turn needs of the dial it turns. Every call that writes the value,
// steps it or signals may run a handler that deletes the dial and the
// turning part with it.
class TDialTurnHost {
public:
    virtual ~TDialTurnHost() = default;

    // The value range on its arc, and the value.
    virtual TDialArc TurnArc() const = 0;
    virtual int32_t TurnPosition() const = 0;
    virtual int32_t TurnDefault() const = 0;
    // Writes the value, clamped into the range, or the value at an angle.
    virtual void TurnTo(int32_t APosition) = 0;
    virtual void TurnToAngle(TDialAngle AnAngle) = 0;
    // One step up or down, as the arrow keys make it.
    virtual void TurnStep(bool AUp, TShiftState AShift) = 0;
    // The face's centre, and whether a point lies on the pointer.
    virtual TPoint TurnCenter() const = 0;
    virtual bool OnPointer(TPoint APoint) const = 0;
    // Taking and leaving the mouse; whether a button is still down.
    virtual void Capture(bool AValue) = 0;
    virtual bool ButtonHeld(TMouseButton AButton) const = 0;
    // A drag moved beyond the threshold: its release is no click.
    virtual void CancelClick() = 0;
    virtual bool HasFocus() const = 0;
    // The face's radius, in logical pixels: a hold along the rim is
    // measured on it.
    virtual int32_t TurnRadius() const = 0;
    // The step of a key: LargeChange with Shift, else SmallChange.
    virtual int32_t TurnStepSize(bool ALarge) const = 0;
    // Shift, Ctrl and Alt as the keyboard holds them now.
    virtual TShiftState LiveShift() const = 0;
    // The auto-repeat's timer: the next tick after AInterval milliseconds
    // (TDialTurning::RepeatTick), or no tick.
    virtual void ArmRepeat(uint16_t AInterval) = 0;
    virtual void StopRepeat() = 0;
    // A mouse turn begins and ends.
    virtual void TurnStarted() = 0;
    virtual void TurnFinished() = 0;

    // What a wheel event and QDial's press and drag ask besides; a host that
    // speaks no QAbstractSlider takes the plain writes above for them.
    //
    // The value itself, where TurnPosition is the slider's position that may
    // run ahead of it.
    virtual int32_t TurnValue() const { return TurnPosition(); }
    // Tells that the wheel moves the slider to ATarget (actionTriggered with
    // SliderMove), once for the whole event, before its writes; false when a
    // receiver deleted the dial. The writes that follow tell no action.
    virtual bool TellMove(int32_t ATarget)
    {
        (void)ATarget;
        return true;
    }
    // As QAbstractSlider's setSliderPosition (the slider to APosition, the
    // value along while it tracks) and setValue (the value to APosition).
    virtual void SlideTo(int32_t APosition) { TurnTo(APosition); }
    virtual void SetValueTo(int32_t APosition) { TurnTo(APosition); }
    // The lines one wheel notch scrolls, as the desktop sets it.
    virtual int WheelScrollLines() const { return 3; }
};

class ROTAVIEW_DIAL_AUTOTEST_EXPORT TDialTurning {
public:
    enum TWheelPolicy { wpNever, wpAlways, wpFocused };
    enum TMode { tmCircular, tmVertical, tmHorizontal };

    explicit TDialTurning(TDialTurnHost& AHost);
    ~TDialTurning();
    TDialTurning(const TDialTurning&) = delete;
    TDialTurning& operator=(const TDialTurning&) = delete;

    // A press once the dial's handlers and the focus are through with it;
    // AHeld tells whether the button was down when the press came.
    void Press(TMouseButton AButton, TShiftState AShift, TPoint APoint, bool AHeld);
    // A mouse move while the dial holds the mouse.
    void Move(TShiftState AShift, TPoint APoint);
    // Any button's release: ends the repeat, the drag and the turn.
    void Release();
    // The repeat timer's tick.
    void RepeatTick();
    // A wheel turn of ADelta eighths of a degree; false when the policy
    // leaves the wheel to what holds the dial.
    bool Wheel(TShiftState AShift, int ADelta);
    // The mouse left the dial: partial notches are dropped.
    void Left();
    // A release at APoint, as Release; a left one that ends QDial's drag
    // sets the value under the mouse first, as QDial's release does.
    void ReleaseAt(TMouseButton AButton, TPoint APoint);

    // The settings, each as its property describes it (DialButton.h).
    TWheelPolicy WheelPolicy() const { return FWheelPolicy; }
    void SetWheelPolicy(TWheelPolicy AValue) { FWheelPolicy = AValue; }
    TMode Mode() const { return FMode; }
    void SetMode(TMode AValue) { FMode = AValue; }
    int32_t Distance() const { return FDistance; }
    void SetDistance(int32_t AValue);
    bool FineTurn() const { return FFineTurn; }
    void SetFineTurn(bool AValue) { FFineTurn = AValue; }
    bool ResetOnDoubleClick() const { return FResetOnDoubleClick; }
    void SetResetOnDoubleClick(bool AValue) { FResetOnDoubleClick = AValue; }
    uint16_t RepeatDelay() const { return FRepeatDelay; }
    void SetRepeatDelay(uint16_t AValue) { FRepeatDelay = AValue; }
    uint16_t RepeatRate() const { return FRepeatRate; }
    void SetRepeatRate(uint16_t AValue) { FRepeatRate = AValue; }

    // The ways of turning a program turns on (DialTurnOptions.cpp), each as
    // its property describes it; a dial that sets none carries none. Skew
    // and the detents are taken as given: the dial's setters check them.
    bool Wrapping() const;
    void SetWrapping(bool AValue);
    bool HoldEnds() const;
    void SetHoldEnds(bool AValue);
    double Skew() const;
    void SetSkew(double AValue);
    const std::vector<int32_t>& Detents() const;
    void SetDetents(std::vector<int32_t> AValue);
    int32_t DetentHold() const;
    void SetDetentHold(int32_t AValue);
    // The value one step from the present one along the skewed arc, as a
    // wheel notch makes it: wrapped when Wrapping, else maybe past an end.
    int64_t EvenStep(bool AUp, TShiftState AShift) const { return EvenStepFrom(FHost.TurnPosition(), AUp, AShift); }
    int64_t EvenStepFrom(int64_t AFrom, bool AUp, TShiftState AShift) const;

    // QDial's feel (DialQDialTurn.cpp): a left press sets the value under
    // the mouse and the drag follows the mouse, no step and no repeat, and
    // the wheel turns by QAbstractSlider's rules; off by default, and the
    // part carries nothing for it until it is first turned on.
    bool QDialFeel() const;
    void SetQDialFeel(bool AValue);
    // The value under APoint as QDial reads it off its arc: the share of the
    // arc from MinAngle, to the nearest value, bounded.
    int32_t ValueAt(TPoint APoint) const;
    // AValue brought into the range as the QDial feel bounds it: round the
    // circle while wrapping (TDialArc::CircleWrapped), else clamped.
    int32_t QDialBounded(int64_t AValue) const;

    // Between TurnStarted and TurnFinished.
    bool Turning() const { return FTurning; }
    // A key or the wheel is stepping the value (TInputTurn).
    bool InputTurn() const { return FInputTurn; }
    // A linear turn is under way; it has moved beyond the drag threshold; a
    // circular turn follows the mouse relatively (fine turning began).
    bool LinearTurn() const { return FLinearTurn; }
    bool PastThreshold() const;
    bool RelativeCircle() const;
    // Whether the state of the relative turns and the wheel has been made.
    bool HasRelativeState() const { return FRelative != nullptr; }
    // A wheel event has told its move (TDialTurnHost::TellMove): its writes
    // tell none.
    bool MoveTold() const { return FMoveTold; }

    // Marks the steps a key or the wheel makes as the user's turn while it
    // lives; harmless when a step deletes the dial.
    class TInputTurn {
    public:
        explicit TInputTurn(TDialTurning& ATurning);
        ~TInputTurn();
        TInputTurn(const TInputTurn&) = delete;
        TInputTurn& operator=(const TInputTurn&) = delete;

    private:
        TDialTurning& FTurning;
        const TPartLife::TWatch FAlive;
        const bool FOuter;
    };

private:
    // What the turns relative to the mouse and the wheel keep while they
    // work: made the first time a dial turns one of these ways.
    struct TRelativeTurn;
    // The ways of turning of DialTurnOptions.cpp and what the detents and
    // the held ends keep during a turn: made when the first is set.
    struct TOptions;
    // What QDial's feel keeps: made the first time it is turned on.
    struct TQDialState;

    TRelativeTurn& Relative();
    TOptions& Options();
    // A left press of a circular turn with QDial's feel: the value jumps
    // under the mouse; false when the dial is gone.
    bool QDialPress(TPoint APoint);
    // QAbstractSlider's wheel: fractions of a step gathered, at most a page
    // an event, one page a notch with Ctrl or Shift; false when the value
    // did not move and the event goes on to what holds the dial.
    bool QDialWheel(TShiftState AShift, int ADelta);
    // The whole steps of a QAbstractSlider wheel event of ADelta without
    // Ctrl or Shift, signed; 0 when the gathered fraction makes no step yet.
    int64_t QDialWheelSteps(int ADelta);
    // The steps of the dial's own wheel: where ASteps notches take the
    // value, each as a key would step it, stopping at an end.
    int64_t WheelTarget(bool AUp, TShiftState AShift, int64_t ASteps) const;
    // Whether a move of the drag under way follows the mouse QDial's way.
    bool FollowsAsQDial(TShiftState AShift) const;
    void BeginTurn();
    void EndTurn();
    bool TakesWheel() const;
    // Whether motion counts one tenth now.
    bool Fine(TShiftState AShift) const { return FFineTurn && (AShift & ssShift); }
    // Where the mouse stands for the turn under way: on the axis of a linear
    // turn, or its angle round the centre.
    int64_t PlaceOf(TPoint APoint) const;
    int64_t FullTravel() const;
    void Anchor(TShiftState AShift, int64_t APlace);
    void TurnBy(TShiftState AShift, int64_t APlace, int64_t ADelta);
    // The value the relative turn's travel comes to, before wrapping or
    // clamping; and the travel that one value's way along the arc takes.
    int64_t WantedValue() const;
    long double TravelPerValue() const;
    // Sets the turn's value from what it wants: round the cycle when
    // wrapping, else into the range, anchored anew at an end.
    void Settle(int64_t AWanted);
    // The detents (DialDetents.cpp): adds ADelta to the turn's travel and
    // stops it on the first detent it reaches from where the travel stood
    // (AFrom, counted on from the anchor, unwrapped); false while one holds
    // it.
    bool PassDetents(int64_t ADelta);
    bool LeaveHeldDetent(int64_t ADelta);
    bool CatchDetent(int64_t AFrom);
    // The first detent from AFrom (exclusive) to ATo (inclusive), taken
    // round the cycle when wrapping, as a place on the way (past an end
    // when the way wraps); none when none lies on it.
    std::optional<int64_t> FirstDetent(int64_t AFrom, int64_t ATo) const;
    // DetentHold in units of the turn's travel.
    long double HoldTravel() const;
    // The angle an absolute circular drag turns to: where the mouse is, or
    // held at the end it reached (HoldEnds).
    TDialAngle DragAngle(TDialAngle AMouse);
    void TurnLinear(TShiftState AShift, TPoint APoint);
    void TurnCircular(TShiftState AShift, TPoint APoint);
    // A press beside the pointer: one step toward it, then the repeat.
    void StepToward(TMouseButton AButton, TShiftState AShift, TPoint APoint, bool AHeld);

    TDialTurnHost& FHost;
    TPartLife FLife;

    TWheelPolicy FWheelPolicy = wpNever;
    TMode FMode = tmCircular;
    int32_t FDistance = 200;
    bool FFineTurn = false;
    bool FResetOnDoubleClick = false;
    uint16_t FRepeatRate = 100;
    uint16_t FRepeatDelay = 400;

    bool FTurning = false;
    bool FInputTurn = false;
    bool FLinearTurn = false;
    // The axis of the linear turn under way, taken at its press: a new
    // TurnMode applies from the next press on, never halfway through.
    bool FVerticalTurn = false;
    // A press beside the pointer steps up, or else down.
    bool FIncrementing = false;
    // From a press beside the pointer to any release: only then does a tick
    // re-arm the repeat, even if a release came while the tick was stepping.
    bool FRepeating = false;
    // The mouse's last place on the axis or the arc.
    int64_t FLastPlace = 0;
    // Set while a wheel event's writes run, its move told.
    bool FMoveTold = false;
    std::unique_ptr<TRelativeTurn> FRelative;
    std::unique_ptr<TOptions> FOptions;
    std::unique_ptr<TQDialState> FQDial;
};

} // namespace rotaview
