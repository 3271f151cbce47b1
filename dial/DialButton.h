/// \file
/// TDialButton: a rotary dial control.
///
/// The dial keeps an integer Position in Min..Max and maps that range onto an
/// arc of its face from MinAngle to MaxAngle, in tenths of a degree: angle 0
/// points straight down and angles grow clockwise on the screen (900 left,
/// 1800 up, 2700 right). It draws a shaded round button with tick marks around
/// its rim and a pointer at the current value, turns with the mouse and the
/// keyboard, and a click toggles its on/off State.
///
/// The face and ticks are cached in a bitmap that is redrawn only when it goes
/// stale; a change of value redraws the pointer alone.
///
/// Bounds, radius, centre and mouse positions are logical pixels, as for any
/// Qt widget. On a denser screen the dial draws its picture at the screen's
/// resolution, every pixel metric multiplied by PaintScale().
///
/// Beside its own API the dial is a Qt widget like any other: its properties
/// are Qt properties under their own names, it signals changes of Position and
/// State, describes itself to assistive technology as a dial, and sits
/// in Qt Designer's widget box (designer/).
///
/// Its value can be put in words (ValueText), shown beside the dial while it
/// turns, typed in, and offered in a menu of its own (ValueMenu); each of
/// these is off until a program turns it on.
#pragma once

#include "dial/DialTicks.h"
#include "dial/Export.h"
#include "platform/Types.h"
#include "platform/application/Exceptions.h"
#include "platform/canvas/Bitmap.h"
#include "platform/control/CustomControl.h"

#include <QAbstractSlider>
#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// An angle on the dial, in tenths of a degree. 0 points straight down from
/// the centre and angles grow clockwise on the screen: 900 left, 1800 up,
/// 2700 right, 3600 down again. The intended range is 0..3600, but nothing
/// clamps to it: angles are compared as unsigned 16-bit values, and sums and
/// differences wrap modulo 65536. Only the conversion to radians (AngleToRad,
/// and every point drawn at an angle) reads an angle as signed, so 65535 is
/// one tenth before straight down.
using TDialAngle = uint16_t;
/// A time of the auto-repeat, in milliseconds (0..65535).
using TRepeatValue = uint16_t;

class TCustomDialButton;
/// Draws the pointer of Sender within ARect, in canvas pixels
/// (TCustomDialButton::OnDrawPointer).
using TDialDrawEvent = std::function<void(TCustomDialButton* Sender, TRect ARect)>;
/// Something happened to the dial Sender (TCustomDialButton::OnChange).
using TDialNotifyEvent = std::function<void(QObject* Sender)>;
/// Gives a value's words: Text holds the dial's own, and what the handler
/// leaves in it is the value's text.
using TDialValueTextEvent = std::function<void(QObject* Sender, int32_t Value, QString& Text)>;
/// The value menu of Sender is about to show (TCustomDialButton::OnValueMenu):
/// Menu holds the dial's own items, and the handler may add its own.
using TDialValueMenuEvent = std::function<void(QObject* Sender, TPopupMenu* Menu)>;

/// The direction from ACenter to APoint, in radians on the dial's convention:
/// straight down is 2π, left π/2, up π, right 3π/2; the centre itself gives π.
ROTAVIEW_DIAL_EXPORT double PointToRad(TPoint APoint, TPoint ACenter);

namespace rotaview {
// What a dial keeps (dial/internal/DialButtonPrivate.h, not installed).
class TCustomDialButtonPrivate;
} // namespace rotaview

/// The rotary dial with every property and hook: an integer Position in
/// Min..Max on an arc from MinAngle to MaxAngle, turned with the mouse, the
/// keys and, when a program turns them on, the wheel, a linear drag and a
/// typed value. TDialButton is the dial to use; a subclass of this one may
/// draw differently (the hooks PaintFace, PaintTick, PaintPointer ...).
///
/// Each property's words give its unit, range and default, and what a write
/// does; pixels are logical pixels.
class ROTAVIEW_DIAL_EXPORT TCustomDialButton : public TCustomControl {
    Q_OBJECT
    // Declared in an order in which a form can apply them one by one: the
    // range before the value (Max first, as ranges above the default are the
    // common case), the angle range before the angle, the angle before the
    // value so a stored value wins, LargeChange before SmallChange, the
    // border before the radius that makes room for it. Behavior comes first
    // of all: it takes QDial's defaults, which a form's later values
    // override.
    Q_PROPERTY(TDialBehavior Behavior READ Behavior WRITE setBehavior) ///< Behavior(), SetBehavior().
    Q_PROPERTY(int Max READ Max WRITE setMax) ///< Max(), SetMax().
    Q_PROPERTY(int Min READ Min WRITE setMin) ///< Min(), SetMin().
    Q_PROPERTY(int MaxAngle READ MaxAngle WRITE setMaxAngle) ///< MaxAngle(), SetMaxAngle().
    Q_PROPERTY(int MinAngle READ MinAngle WRITE setMinAngle) ///< MinAngle(), SetMinAngle().
    Q_PROPERTY(int Angle READ Angle WRITE setAngle) ///< Angle(), SetAngle().
    Q_PROPERTY(int Position READ Position WRITE setPosition NOTIFY positionChanged USER true) ///< Position(), SetPosition(); positionChanged() follows it, and it is the dial's user property.
    Q_PROPERTY(int LargeChange READ LargeChange WRITE setLargeChange) ///< LargeChange(), SetLargeChange().
    Q_PROPERTY(int SmallChange READ SmallChange WRITE setSmallChange) ///< SmallChange(), SetSmallChange().
    Q_PROPERTY(int DefaultPos READ DefaultPos WRITE setDefaultPos) ///< DefaultPos(), SetDefaultPos().
    Q_PROPERTY(RotaviewPlatform::TTickStyle TickStyle READ TickStyle WRITE setTickStyle) ///< TickStyle(), SetTickStyle().
    Q_PROPERTY(int Frequency READ Frequency WRITE setFrequency) ///< Frequency(), SetFrequency().
    Q_PROPERTY(RotaviewPlatform::TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle) ///< BorderStyle(), SetBorderStyle().
    Q_PROPERTY(int Radius READ Radius WRITE setRadius) ///< Radius(), SetRadius().
    Q_PROPERTY(int ButtonEdge READ ButtonEdge WRITE setButtonEdge) ///< ButtonEdge(), SetButtonEdge().
    Q_PROPERTY(QColor PointerColorOn READ pointerColorOn WRITE setPointerColorOn RESET resetPointerColorOn) ///< PointerColorOn() as a QColor: pointerColorOn(), setPointerColorOn(), resetPointerColorOn().
    Q_PROPERTY(QColor PointerColorOff READ pointerColorOff WRITE setPointerColorOff RESET resetPointerColorOff) ///< PointerColorOff() as a QColor: pointerColorOff(), setPointerColorOff(), resetPointerColorOff().
    Q_PROPERTY(int PointerSize READ PointerSize WRITE setPointerSize) ///< PointerSize(), SetPointerSize().
    Q_PROPERTY(TDialPointerShape PointerShape READ PointerShape WRITE setPointerShape) ///< PointerShape(), SetPointerShape().
    Q_PROPERTY(bool State READ State WRITE setState NOTIFY stateChanged) ///< State(), SetState(); stateChanged() follows it.
    Q_PROPERTY(int RepeatDelay READ RepeatDelay WRITE setRepeatDelay) ///< RepeatDelay(), SetRepeatDelay().
    Q_PROPERTY(int RepeatRate READ RepeatRate WRITE setRepeatRate) ///< RepeatRate(), SetRepeatRate().
    // Turning beyond the classic dial, every one off by default.
    Q_PROPERTY(TDialWheelPolicy WheelPolicy READ WheelPolicy WRITE setWheelPolicy) ///< WheelPolicy(), SetWheelPolicy().
    Q_PROPERTY(TDialTurnMode TurnMode READ TurnMode WRITE setTurnMode) ///< TurnMode(), SetTurnMode().
    Q_PROPERTY(int TurnDistance READ TurnDistance WRITE setTurnDistance) ///< TurnDistance(), SetTurnDistance().
    Q_PROPERTY(bool FineTurn READ FineTurn WRITE setFineTurn) ///< FineTurn(), SetFineTurn().
    Q_PROPERTY(bool ResetOnDoubleClick READ ResetOnDoubleClick WRITE setResetOnDoubleClick) ///< ResetOnDoubleClick(), SetResetOnDoubleClick().
    Q_PROPERTY(bool Wrapping READ Wrapping WRITE setWrapping) ///< Wrapping(), SetWrapping().
    Q_PROPERTY(bool HoldEnds READ HoldEnds WRITE setHoldEnds) ///< HoldEnds(), SetHoldEnds().
    Q_PROPERTY(double Skew READ Skew WRITE setSkew) ///< Skew(), SetSkew().
    Q_PROPERTY(QString Detents READ detentsText WRITE setDetents) ///< Detents() as text: detentsText(), setDetents().
    Q_PROPERTY(int DetentHold READ DetentHold WRITE setDetentHold) ///< DetentHold(), SetDetentHold().
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged) ///< value(), setValue(): Position under QAbstractSlider's name.
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum) ///< minimum(), setMinimum().
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum) ///< maximum(), setMaximum().
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep) ///< singleStep(), setSingleStep().
    Q_PROPERTY(int pageStep READ pageStep WRITE setPageStep) ///< pageStep(), setPageStep().
    Q_PROPERTY(int sliderPosition READ sliderPosition WRITE setSliderPosition NOTIFY sliderMoved) ///< sliderPosition(), setSliderPosition().
    Q_PROPERTY(bool tracking READ hasTracking WRITE setTracking) ///< hasTracking(), setTracking().
    Q_PROPERTY(bool sliderDown READ isSliderDown WRITE setSliderDown DESIGNABLE false) ///< isSliderDown(), setSliderDown().
    Q_PROPERTY(bool invertedAppearance READ invertedAppearance WRITE setInvertedAppearance) ///< invertedAppearance(), setInvertedAppearance().
    Q_PROPERTY(bool invertedControls READ invertedControls WRITE setInvertedControls) ///< invertedControls(), setInvertedControls().
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation) ///< orientation(), setOrientation().
    Q_PROPERTY(bool wrapping READ wrapping WRITE setWrapping) ///< wrapping(), setWrapping(): Wrapping under QDial's name.
    Q_PROPERTY(int notchSize READ notchSize) ///< notchSize().
    Q_PROPERTY(qreal notchTarget READ notchTarget WRITE setNotchTarget) ///< notchTarget(), setNotchTarget().
    Q_PROPERTY(bool notchesVisible READ notchesVisible WRITE setNotchesVisible) ///< notchesVisible(), setNotchesVisible().
    // The value in words, its readout and its typed entry, off by default.
    Q_PROPERTY(int ValueDecimals READ ValueDecimals WRITE setValueDecimals) ///< ValueDecimals(), SetValueDecimals().
    Q_PROPERTY(QString ValuePrefix READ ValuePrefix WRITE setValuePrefix) ///< ValuePrefix(), SetValuePrefix().
    Q_PROPERTY(QString ValueSuffix READ ValueSuffix WRITE setValueSuffix) ///< ValueSuffix(), SetValueSuffix().
    Q_PROPERTY(TDialShowValue ShowValue READ ShowValue WRITE setShowValue) ///< ShowValue(), SetShowValue().
    Q_PROPERTY(bool Editable READ Editable WRITE setEditable) ///< Editable(), SetEditable().
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment) ///< Alignment(), SetAlignment().
    Q_PROPERTY(bool ValueMenu READ ValueMenu WRITE setValueMenu) ///< ValueMenu(), SetValueMenu().
    // The look beyond the classic dial, off by default.
    Q_PROPERTY(TDialValueArc ValueArc READ ValueArc WRITE setValueArc) ///< ValueArc(), SetValueArc().
    Q_PROPERTY(QColor ValueArcColor READ valueArcColor WRITE setValueArcColor RESET resetValueArcColor) ///< ValueArcColor() as a QColor: valueArcColor(), setValueArcColor(), resetValueArcColor().
    Q_PROPERTY(int ValueArcWidth READ ValueArcWidth WRITE setValueArcWidth) ///< ValueArcWidth(), SetValueArcWidth().
    Q_PROPERTY(int ScaleLabels READ ScaleLabels WRITE setScaleLabels) ///< ScaleLabels(), SetScaleLabels().
    Q_PROPERTY(TDialFaceStyle FaceStyle READ FaceStyle WRITE setFaceStyle) ///< FaceStyle(), SetFaceStyle().
    Q_PROPERTY(QString SkinFile READ SkinFile WRITE setSkinFile) ///< SkinFile(), SetSkinFile().

public:
    /// The pointer's shape (PointerShape).
    enum TDialPointerShape {
        psLine,     ///< A line along the radius at the value, from its outer end inward.
        psTriangle, ///< A triangle with its tip at the pointer's outer end.
        psDot,      ///< A round dot at the pointer's outer end.
        psOwnerDraw ///< Drawn by OnDrawPointer; nothing without a handler.
    };
    Q_ENUM(TDialPointerShape)
    /// When the mouse wheel turns the dial: never (the wheel goes on to what
    /// holds the dial, a scroll area scrolls), always, or while it has the
    /// focus.
    enum TDialWheelPolicy {
        wpNever,  ///< The wheel never turns the dial (the default).
        wpAlways, ///< The wheel over the dial always turns it.
        wpFocused ///< The wheel turns the dial while it has the focus.
    };
    Q_ENUM(TDialWheelPolicy)
    /// How a left press and drag turns the dial: round its centre after the
    /// mouse, or by moving up (tmVertical) or right (tmHorizontal) from
    /// wherever it was pressed.
    enum TDialTurnMode {
        tmCircular, ///< Round the centre after the mouse (the default).
        tmVertical, ///< Up increases, down decreases.
        tmHorizontal ///< Right increases, left decreases.
    };
    Q_ENUM(TDialTurnMode)
    /// When the value's text shows in a tool tip beside the dial: never, or
    /// while the user turns it.
    enum TDialShowValue {
        svNever,       ///< The value's text never shows (the default).
        svWhileTurning ///< A tool tip beside the dial shows it while the user turns it.
    };
    Q_ENUM(TDialShowValue)
    /// Where the value arc (ValueArc) starts; it ends at the pointer.
    enum TDialValueArc {
        vaNone,       ///< No value arc (the default).
        vaFromMin,    ///< From the angle of Min.
        vaFromDefault ///< From the angle of DefaultPos, to either side.
    };
    Q_ENUM(TDialValueArc)
    /// How the face is drawn (FaceStyle).
    enum TDialFaceStyle {
        fsClassic, ///< The shaded round button (the default).
        fsFlat     ///< A flat disc with a thin rim and a smooth pointer.
    };
    Q_ENUM(TDialFaceStyle)
    /// How the dial feels to the hand and to a program (Behavior).
    enum TDialBehavior {
        dbClassic, ///< The classic dial's rules (the default).
        dbQDial    ///< QDial's: its press, wheel, wrapping, notches and size hints.
    };
    Q_ENUM(TDialBehavior)
    ///@{
    /// uic names an unqualified enumeration value in a form by the widget's
    /// class (TDialButton::tsManual): the platform's values are ours as well.
    static constexpr TTickStyle tsNone = RotaviewPlatform::tsNone;
    static constexpr TTickStyle tsAuto = RotaviewPlatform::tsAuto;
    static constexpr TTickStyle tsManual = RotaviewPlatform::tsManual;
    static constexpr TBorderStyle bsNone = RotaviewPlatform::bsNone;
    static constexpr TBorderStyle bsSingle = RotaviewPlatform::bsSingle;
    ///@}

    /// The smallest face radius, in pixels: a radius written below it is
    /// raised to it.
    static constexpr int32_t MinRadius = 15;
    /// The room between the face's rim and the edge of the square that holds
    /// face and ticks, on each side, in pixels: the longest tick (10) and one
    /// pixel more. The centre lies at Radius + RimMargin, the square's side is
    /// 2 × (Radius + RimMargin) + 1, and the smallest control side is
    /// 2 × (MinRadius + RimMargin) + 1 = 53.
    static constexpr int32_t RimMargin = 11;

    /// 53 × 53 pixels (the smallest size), every property at its default,
    /// the automatic ticks of 0..100 built; focusable with Tab.
    explicit TCustomDialButton(QWidget* AOwner = nullptr);
    ~TCustomDialButton() override;

    /// Sets the value range and the value in one step; raises
    /// EInvalidOperation when AMin > AMax.
    virtual void SetParams(int32_t APosition, int32_t AMin, int32_t AMax);
    /// Sets the angle range and moves the value to the given angle; raises
    /// EInvalidOperation when AMin > AMax.
    virtual void SetAngleParams(TDialAngle AnAngle, TDialAngle AMin, TDialAngle AMax);
    /// Adds a tick at Value or gives the tick there a new length; raises
    /// EInvalidOperation when Value lies outside Min..Max.
    virtual void SetTick(int32_t Value, TTickLength Length);

    ///@{
    /// The angle a value stands at and the value at an angle, linear over
    /// the ranges, rounded toward the range's start; exact in 64 bits.
    TDialAngle PositionToAngle(int32_t APosition) const;
    int32_t AngleToPosition(TDialAngle AnAngle) const;
    ///@}

    ///@{
    /// An angle in radians (read as signed 16 bits) and back (rounded to the
    /// nearest tenth, kept to 16 bits; not finite gives 0).
    double AngleToRad(TDialAngle AnAngle) const;
    TDialAngle RadToAngle(double Radian) const;
    ///@}
    /// The point ARadius pixels from ACenter at AnAngle.
    TPoint AngleToPoint(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius) const;
    /// The face's centre, in client pixels: Radius + RimMargin across and
    /// down. With a value arc or scale labels the face stands in the middle
    /// of the client area instead, the room beyond its square shared out on
    /// both sides, where the labels and a wide arc go.
    TPoint Center() const { return GetCenter(); }

    /// Bounds are raised to the smallest side, 53 pixels (55 with a border),
    /// and the radius set to the largest that fits.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    ///@{
    /// For Qt's layouts: the size the face needs at the radius the program
    /// asked for (by its own SetBounds or Radius, else the default one),
    /// whatever size a layout gave the dial since: the square of face and
    /// ticks, the room of scale labels and of a wide value arc round it, and
    /// the border. minimumSizeHint is the face at MinRadius with that room.
    /// The face being round, a height as great as the width. With dbQDial,
    /// QDial's: 100 x 100, at least 50 x 50, no height for width.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int AWidth) const override;
    ///@}
    ///@{
    /// Where the face, its focus frame and the readout sit when the control
    /// is larger than the face (a layout stretched it): Qt::Alignment, any
    /// of left, right or horizontal centre with top, bottom or vertical
    /// centre; default top left, the classic dial's place, whose focus frame
    /// runs round the whole control. Otherwise the frame runs round the
    /// face's square. A change redraws the control.
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment AValue);
    ///@}

    // --- Properties. Each line: unit, range, default; what a write does.
    // Pixels are logical pixels.

    ///@{
    /// Value, in Min..Max; default 0. Clamped into Min..Max; a change redraws
    /// the pointer at once and fires OnChange, then positionChanged.
    int32_t Position() const;
    void SetPosition(int32_t AValue);
    ///@}
    ///@{
    /// Lowest value, any 32-bit value up to Max; default 0. Above Max raises
    /// EInvalidOperation and changes nothing; a change rebuilds the ticks and
    /// redraws the face, and Position follows into the range.
    int32_t Min() const;
    void SetMin(int32_t AValue);
    ///@}
    ///@{
    /// Highest value, any 32-bit value down to Min; default 100. As Min.
    int32_t Max() const;
    void SetMax(int32_t AValue);
    ///@}
    ///@{
    /// Angle of Position (TDialAngle), in MinAngle..MaxAngle; default 300.
    /// No field of its own: writing clamps into MinAngle..MaxAngle and moves
    /// Position to the value at that angle.
    TDialAngle Angle() const;
    void SetAngle(TDialAngle AValue);
    ///@}
    ///@{
    /// Angle of Min (TDialAngle), 0..65535 up to MaxAngle; default 300. Above
    /// MaxAngle raises EInvalidOperation and changes nothing; a change
    /// redraws the face, and Position moves to the value at its old angle,
    /// clamped into the new arc.
    TDialAngle MinAngle() const;
    void SetMinAngle(TDialAngle AValue);
    ///@}
    ///@{
    /// Angle of Max (TDialAngle), 0..65535 down to MinAngle; default 3300. As
    /// MinAngle.
    TDialAngle MaxAngle() const;
    void SetMaxAngle(TDialAngle AValue);
    ///@}
    ///@{
    /// Step of the arrow keys and of a press beside the pointer, in values,
    /// 1..LargeChange; default 1. A value above LargeChange becomes
    /// LargeChange / 2, and then at least 1.
    int32_t SmallChange() const;
    void SetSmallChange(int32_t AValue);
    ///@}
    ///@{
    /// Step with Shift and of Page Up/Down, in values,
    /// SmallChange + 1..2^31 − 1; default 2. Raised to SmallChange + 1 (which
    /// saturates at 2^31 − 1).
    int32_t LargeChange() const;
    void SetLargeChange(int32_t AValue);
    ///@}
    ///@{
    /// A value kept for the dial's user, any 32-bit value; default 0. Stored;
    /// only the opt-in ResetOnDoubleClick and a value arc from it
    /// (vaFromDefault, which a change redraws) read it.
    int32_t DefaultPos() const;
    void SetDefaultPos(int32_t AValue);
    ///@}
    ///@{
    /// Values between automatic ticks, 1..2^31 − 1; default 10. Below 1
    /// becomes 1; a change rebuilds automatic ticks and redraws the face.
    int32_t Frequency() const;
    void SetFrequency(int32_t AValue);
    ///@}
    ///@{
    /// tsNone (no ticks), tsAuto (Min, Max and every Frequency from Min) or
    /// tsManual (Min and Max, and what SetTick adds); default tsAuto. A
    /// change rebuilds the ticks and redraws the face.
    TTickStyle TickStyle() const;
    void SetTickStyle(TTickStyle AValue);
    ///@}
    ///@{
    /// Face radius, in pixels, MinRadius (15)..the largest that fits the
    /// control ((min(Width, Height) − 1) / 2 − RimMargin, one less with a
    /// border, less the room of scale labels and of a value arc wider than
    /// the ticks are long); default 15. Clamped into that range; every
    /// SetBounds sets the largest. The value written is kept and fitted
    /// again when the look's room changes, so the radius is the same in
    /// whatever order the bounds, the radius and the look are written.
    int32_t Radius() const;
    void SetRadius(int32_t AValue);
    ///@}
    ///@{
    /// Shaded rim of the face, in percent of the radius, 0..100; default 5.
    /// Clamped; a change redraws the face.
    int32_t ButtonEdge() const;
    void SetButtonEdge(int32_t AValue);
    ///@}
    ///@{
    /// Pointer colour while State is on (TColor, a system colour or
    /// $00BBGGRR); default clBtnText. A change redraws the pointer.
    TColor PointerColorOn() const;
    void SetPointerColorOn(TColor AValue);
    ///@}
    ///@{
    /// Pointer colour while State is off; default clGrayText. As above.
    TColor PointerColorOff() const;
    void SetPointerColorOff(TColor AValue);
    ///@}
    ///@{
    /// Pointer size, in percent of its reach (for the line its length, for
    /// the triangle its sides, for the dot its diameter), 1..100; default 33.
    /// Clamped; a change redraws the pointer.
    int32_t PointerSize() const;
    void SetPointerSize(int32_t AValue);
    ///@}
    ///@{
    /// psLine, psTriangle, psDot or psOwnerDraw (OnDrawPointer draws it);
    /// default psLine. A change repaints the control.
    TDialPointerShape PointerShape() const;
    void SetPointerShape(TDialPointerShape AValue);
    ///@}
    ///@{
    /// On or off, picks the pointer colour; default true (on). A click
    /// toggles it; a change redraws the pointer and sends stateChanged.
    bool State() const;
    void SetState(bool AValue);
    ///@}
    ///@{
    /// Auto-repeat: milliseconds from a press beside the pointer to the first
    /// repeated step, 0..65535; default 400. Stored as given.
    TRepeatValue RepeatDelay() const;
    void SetRepeatDelay(TRepeatValue AValue);
    ///@}
    ///@{
    /// Auto-repeat: milliseconds between repeated steps, 0..65535; default
    /// 100. Stored as given.
    TRepeatValue RepeatRate() const;
    void SetRepeatRate(TRepeatValue AValue);
    ///@}
    ///@{
    /// bsNone or bsSingle (a one-pixel border inside the bounds); default
    /// bsNone. A change re-creates the window when it exists.
    TBorderStyle BorderStyle() const;
    void SetBorderStyle(TBorderStyle AValue);
    ///@}

    // ---- QDial's feel (DialBehavior.cpp, DialQDialTurn.cpp).
    //
    ///@{
    /// Behavior (default dbClassic). SetBehavior(dbQDial) gives a program
    /// written for QDial QDial's feel, the dial's look staying its own:
    ///  - it takes a fresh QDial's defaults once: range 0..99, singleStep 1,
    ///    pageStep 10, notches hidden, notchTarget 3.7, tracking on,
    ///    wrapping off, WheelPolicy wpAlways, the face centred (Alignment
    ///    Qt::AlignCenter); what the program writes afterwards stands;
    ///  - the arc is QDial's: MinAngle 300 and MaxAngle 3300 (300 degrees,
    ///    the gap centred at the bottom), or while wrapping 0 and 3600 (the
    ///    whole circle, Min and Max straight down); a change of wrapping
    ///    moves it;
    ///  - a left press sets the slider to the value under the mouse (the
    ///    share of the arc, to the nearest value) and the drag follows the
    ///    mouse, with sliderPressed after the move and sliderReleased at the
    ///    release, which sets the value under the mouse once more; no step
    ///    toward the press, no repeat; other buttons and a press on an empty
    ///    range do nothing; a click leaves State alone. TurnMode, FineTurn,
    ///    HoldEnds and detents work on top as ever;
    ///  - the keys, triggerAction, the wheel, setValue and setSliderPosition
    ///    step from the value and bound as QAbstractSlider and QDial do: while
    ///    wrapping, Min and Max are one point, a value past an end coming
    ///    back as Min + (v - Min) mod (Max - Min); the keys' modifiers change
    ///    nothing;
    ///  - the wheel follows QAbstractSlider's rules: a notch turns
    ///    QApplication::wheelScrollLines() x singleStep, fractions add up
    ///    across events and are dropped when the direction turns or at an
    ///    end, one event turns at most pageStep, with Ctrl or Shift a notch
    ///    turns one pageStep, invertedControls turns it round, and each
    ///    event sends one actionTriggered(SliderMove); an event that leaves
    ///    the value where it was goes on to the dial's parent;
    ///  - notchSize is QDial's, from the control's size, the range, the
    ///    steps, wrapping and notchTarget, and the automatic ticks stand
    ///    every notchSize (Frequency follows it);
    ///  - sizeHint is 100 x 100 and minimumSizeHint 50 x 50, and the
    ///    height does not follow the width.
    /// SetBehavior(dbClassic) brings back the classic rules; the values
    /// written meanwhile stay.
    TDialBehavior Behavior() const;
    void SetBehavior(TDialBehavior AValue);
    ///@}

    // ---- Turning beyond the classic dial (DialTurning.cpp). With every one
    // at its default the dial turns exactly as above.
    //
    ///@{
    /// WheelPolicy (default wpNever): when the policy takes the wheel, one
    /// notch (an angle delta of 120, vertical or else horizontal) steps as a
    /// key does, by SmallChange, with Shift by LargeChange; up and right
    /// increase, a system's natural scrolling is followed. Partial deltas of
    /// smooth wheels and touchpads add up to whole notches; what is left is
    /// dropped when the direction reverses or the mouse leaves the dial.
    /// One event turns at most a thousand notches, a change each, and sends
    /// one actionTriggered(SliderMove) before them, the slider where they
    /// will take it. With dbQDial the wheel turns by QAbstractSlider's rules
    /// instead (Behavior).
    TDialWheelPolicy WheelPolicy() const;
    void SetWheelPolicy(TDialWheelPolicy AValue);
    ///@}
    ///@{
    /// TurnMode (default tmCircular). In tmVertical and tmHorizontal a left
    /// press anywhere on the dial changes nothing by itself, and moving
    /// TurnDistance logical pixels up or right (1..INT32_MAX, default 200)
    /// turns through the whole range Min..Max, down or left back. At either
    /// end the value stays put and turns back with the first move back. A
    /// press released without moving beyond the drag threshold is a click.
    /// A change of the value by other means during the turn (the wheel, a
    /// key, the program, a typed value) is kept: the turn goes on from it.
    TDialTurnMode TurnMode() const;
    void SetTurnMode(TDialTurnMode AValue);
    int32_t TurnDistance() const;
    void SetTurnDistance(int32_t AValue);
    ///@}
    ///@{
    /// FineTurn (default false): while Shift is held during a mouse turn,
    /// motion counts one tenth. Pressing or releasing Shift never makes the
    /// value jump: the turn goes on from where it stands, and a circular turn
    /// is relative to the mouse from then on. A fine move counts from the
    /// press, whatever the press (on the pointer, beside it, linear).
    bool FineTurn() const;
    void SetFineTurn(bool AValue);
    ///@}
    ///@{
    /// ResetOnDoubleClick (default false): the second press of a left double
    /// click sets Position to DefaultPos instead of stepping or turning;
    /// OnDblClick fires as ever.
    bool ResetOnDoubleClick() const;
    void SetResetOnDoubleClick(bool AValue);
    ///@}
    ///@{
    /// Wrapping (default false): steps by hand go round the range, a cycle
    /// of Max - Min + 1 positions: a key step, a wheel notch or a repeated
    /// step past Max goes on from Min, and below Min from Max (from Max - 1 a
    /// step of 3 lands on Min + 1); a linear or fine turn goes round the same
    /// way, and a circular drag across the gap, or across the point where a
    /// full circle's ends meet, goes on at the other end. Home, End and
    /// Ctrl+arrow still go to Min and Max, and the program's writes clamp.
    bool Wrapping() const;
    void SetWrapping(bool AValue);
    ///@}
    ///@{
    /// HoldEnds (default false; no effect while Wrapping is on): a circular
    /// drag that reaches Min or Max stays there while the mouse goes on into
    /// the gap and beyond, however far round, and leaves the end only when
    /// the mouse comes back across it into the arc: it never jumps to the
    /// other end.
    bool HoldEnds() const;
    void SetHoldEnds(bool AValue);
    ///@}
    ///@{
    /// Skew (a ratio, positive and finite; default 1.0): a position's share
    /// of the arc is its share of the range raised to Skew,
    /// ((Position - Min) / (Max - Min))^Skew; below 1 the low end gets more
    /// of the arc. The pointer, the ticks' places, Angle, PositionToAngle,
    /// AngleToPosition and a circular drag follow the skewed arc (positions
    /// beyond the range stand at its ends; both directions round toward the
    /// start). Linear and fine turns and the wheel move evenly along the arc:
    /// a notch as far as SmallChange (with Shift LargeChange) goes unskewed,
    /// and at least one value. Keys and the repeat step Position by
    /// SmallChange and LargeChange as ever. At 1.0 every conversion is the
    /// exact integer arithmetic above. Zero or less, NaN or infinity raise
    /// EInvalidOperation and change nothing; a change redraws the face.
    double Skew() const;
    void SetSkew(double AValue);
    /// Sets Skew so that APosition stands at the middle of the arc (a
    /// frequency dial 20..20000 with 1000 at the top). APosition must lie
    /// strictly between Min and Max, else EInvalidOperation and nothing
    /// changes. Skew stays as set when the range changes afterwards.
    void SetSkewMidPosition(int32_t APosition);
    ///@}
    ///@{
    /// Detents (positions, default none): kept sorted, each once; a position
    /// outside Min..Max stays in the list and has no effect while outside.
    /// DetentHold (logical pixels, 0..2^31 - 1, default 8; below 0 becomes 0,
    /// which turns the holding off). A turn by hand (circular, linear, fine)
    /// that reaches or crosses a detent stops on it and stays while the
    /// mouse travels up to DetentHold pixels further (along the turn's axis,
    /// or for a circular drag along the face's rim); beyond that the turn
    /// goes on from the detent as if those pixels had not been travelled, and
    /// moving back leaves the detent at once, so the value never jumps. A
    /// circular drag that meets a detent follows the mouse relatively from
    /// then on. Keys, the wheel, the repeat and the program's writes pass
    /// detents.
    std::vector<int32_t> Detents() const;
    void SetDetents(std::vector<int32_t> AValue);
    int32_t DetentHold() const;
    void SetDetentHold(int32_t AValue);
    ///@}

    // ---- The value in words (DialValueText.cpp), its readout
    // (DialReadout.cpp) and its typed entry (DialValueEditor.cpp). With every
    // one at its default the dial looks and turns exactly as above.
    //
    ///@{
    /// ValueDecimals (0..9, default 0): Position is read as a number with
    /// that many decimals, -35 with 1 as -3.5; writes outside 0..9 are
    /// clamped into it. ValuePrefix and ValueSuffix (default empty) stand
    /// before and after the number ("Gain ", " dB").
    int32_t ValueDecimals() const;
    void SetValueDecimals(int32_t AValue);
    QString ValuePrefix() const;
    void SetValuePrefix(const QString& AValue);
    QString ValueSuffix() const;
    void SetValueSuffix(const QString& AValue);
    ///@}
    ///@{
    /// The words for any value: prefix, number, suffix, the number written
    /// exactly (no rounding, INT32_MIN included) with the default QLocale's
    /// digits, decimal point and minus sign, without group separators; then
    /// OnValueText may replace it. A handler that raises is reported as any
    /// failed handler and the dial's own text stays. With every default it
    /// is the plain number, and it is what assistive technology reads as the
    /// dial's value text.
    virtual QString ValueText(int32_t Value) const;
    TDialValueTextEvent OnValueText() const;
    void SetOnValueText(TDialValueTextEvent AHandler);
    ///@}
    ///@{
    /// ShowValue (default svNever). With svWhileTurning, while the user turns
    /// the dial (a mouse turn: a drag, a press beside the pointer and its
    /// repeat; a wheel notch; a key) a tool tip beside it shows
    /// ValueText(Position) and follows every change. It hides about a second
    /// after the last change, at once at the end of a mouse turn that changed
    /// nothing, and whenever the dial is hidden, disabled, deleted or loses
    /// the focus. Changes made by the program outside a turn show nothing.
    TDialShowValue ShowValue() const;
    void SetShowValue(TDialShowValue AValue);
    ///@}
    ///@{
    /// Editable (default false): while the dial has the focus, F2, Return or
    /// Enter, or a typed digit, minus sign or the locale's decimal point,
    /// opens an editor over the dial, once the dial's OnKeyDown and
    /// OnKeyPress handlers have left the key (and the character) as it was.
    /// It holds the number (without prefix, suffix or OnValueText), all of
    /// it selected; a typed character replaces it. Until something is typed
    /// it shows the value as that changes, and its end sets nothing. Return,
    /// or the focus leaving it, sets Position to the number typed (read in the default
    /// locale or the C locale, surrounding spaces allowed; further decimals
    /// rounded half away from zero; clamped into Min..Max), Escape cancels,
    /// and text that is no number changes nothing. The focus then comes back
    /// to the dial, unless it went on to another widget. Hiding, disabling
    /// or turning off Editable cancels an open editor.
    bool Editable() const;
    void SetEditable(bool AValue);
    ///@}

    // ---- The value menu (DialValueMenu.cpp). Off by default: the dial then
    // turns and shows menus exactly as above.
    //
    ///@{
    /// ValueMenu (default false): while the dial is enabled and has no
    /// PopupMenu of its own, a right click shows a menu of the value's
    /// commands at the mouse, and the context-menu key or Shift+F10 shows it
    /// beside the pointer, once the release has been handled, as PopupMenu
    /// shows; the right press itself then neither steps nor turns the dial.
    /// The items, in order: "Reset" sets Position to DefaultPos (greyed while
    /// Position is DefaultPos clamped into Min..Max); "Type a value…", only
    /// while Editable, opens the editor as F2 does; "Copy" puts
    /// ValueText(Position) on the clipboard; "Paste" sets Position to the
    /// clipboard's number, read as a typed value is, alone or between
    /// ValuePrefix and ValueSuffix, and clamped into Min..Max (greyed while
    /// the clipboard holds no such number). Each change of the value goes
    /// through SetPosition: one OnChange. The menu is made afresh at every
    /// showing, then OnValueMenu may add to it.
    bool ValueMenu() const;
    void SetValueMenu(bool AValue);
    ///@}
    ///@{
    /// Runs just before the value menu shows, with the dial and the menu
    /// holding the dial's own items, to which it may add items of the
    /// program's (TPopupMenu::Add); default none. The handler, and the items
    /// it adds, may delete the dial. A handler that raises is reported as
    /// any failed handler, and the menu shows as it stands.
    TDialValueMenuEvent OnValueMenu() const;
    void SetOnValueMenu(TDialValueMenuEvent AHandler);
    // ---- The look beyond the classic dial (DialLook.cpp): a value arc,
    // labels on the scale, a flat face and skins. With every one at its
    // default the dial draws exactly as above, and keeps nothing for them.
    //
    ///@{
    /// ValueArc (default vaNone): a band in ValueArcColor (a TColor, default
    /// clHighlight) ValueArcWidth logical pixels across (1..32, default 3;
    /// clamped), from the face's rim outward over the inner ends of the
    /// ticks, from the angle of Min (vaFromMin) or of DefaultPos clamped
    /// into Min..Max (vaFromDefault, either way round) to the pointer's
    /// angle, on the arc as Skew lays it out. It is drawn with tsNone too,
    /// and moves with the pointer at every change of value. A band wider
    /// than 9 pixels reaches past the ticks, and the largest radius that
    /// fits leaves it room. A change of any of the three repaints the dial.
    TDialValueArc ValueArc() const;
    void SetValueArc(TDialValueArc AValue);
    TColor ValueArcColor() const;
    void SetValueArcColor(TColor AValue);
    int32_t ValueArcWidth() const;
    void SetValueArcWidth(int32_t AValue);
    ///@}
    ///@{
    /// ScaleLabels (0..2^31 - 1, default 0, below 0 becomes 0): with n above
    /// 0, every n-th tick in the order of their values, the first and the
    /// last always, is labelled with ValueText of its value, in the dial's
    /// font and the palette's text colour (clWindowText), beyond the ticks
    /// and a wide value arc. The labels take twice the font's line height
    /// and 2 pixels round the ticks: the radius is fitted again to leave
    /// them that room, whether they come on before or after the bounds
    /// (and at the first paint after a change of font), and the face stands
    /// in the middle of the control. A label that would not lie
    /// whole inside the frame, or would overlap one already placed (the
    /// first and last go first), is left out. A change redraws the face; so
    /// does a change of the value's words or the font.
    int32_t ScaleLabels() const;
    void SetScaleLabels(int32_t AValue);
    ///@}
    ///@{
    /// FaceStyle (default fsClassic). fsFlat draws the face as a flat disc in
    /// the dial's Color with a rim of one logical pixel in the palette's mid
    /// colour (clMid), without shading or ButtonEdge, and the pointer's
    /// shapes antialiased, a line two logical pixels wide or more on a large
    /// face; the ticks, the frame and State as ever. A change redraws the
    /// face.
    TDialFaceStyle FaceStyle() const;
    void SetFaceStyle(TDialFaceStyle AValue);
    ///@}
    ///@{
    /// SkinFile (default empty): a picture of the face and its pointer from
    /// a file, a path or a Qt resource path (":/..."), that stands in for
    /// them; the ticks, the labels, the value arc and the frame stay. A PNG,
    /// JPEG or WebP filmstrip (square frames stacked down or across, as many
    /// as the long side holds the short one) shows frame
    /// round(share x (frames - 1)), share being the pointer's share of the
    /// arc as Skew lays it out (from the arc's end when invertedAppearance);
    /// an SVG drawing (or a gzip-compressed one) shows turned about its
    /// middle by the pointer's angle, as drawn pointing straight up. Either
    /// is drawn smoothly scaled into the face's square (2 x Radius + 1
    /// logical pixels). The file is decoded once and shared by every dial
    /// that shows it, at each size. A skin draws only what its file holds: a
    /// drawing may use its own parts (`#id`) and pictures embedded as data:
    /// URLs, and one that refers to anything else (an image, a use or a
    /// style sheet naming a file or a URL, itself included) is refused
    /// before anything it names is read. A file that cannot be read, decoded
    /// or used raises EInvalidOperation with a text naming the file and the
    /// reason, and the dial keeps its look; the empty string goes back to
    /// the drawn face.
    /// A mouse press finds the pointer where a line pointer would stand.
    QString SkinFile() const;
    void SetSkinFile(const QString& AValue);
    ///@}

    ///@{
    /// Called after every change of Position, Min or Max; default none.
    TDialNotifyEvent OnChange() const;
    void SetOnChange(TDialNotifyEvent AHandler);
    ///@}
    ///@{
    /// Draws the pointer when PointerShape is psOwnerDraw; default none (then
    /// no pointer is drawn). The handler draws on Canvas() in canvas pixels:
    /// ARect is the pointer's box there, PaintScale() pixels per logical
    /// pixel.
    TDialDrawEvent OnDrawPointer() const;
    void SetOnDrawPointer(TDialDrawEvent AHandler);
    ///@}

    /// The cached face image; none before the first paint. Its pixels are the
    /// canvas's: PaintScale() of them per logical pixel.
    TBitmap* Bitmap() const;

    ///@{
    /// Read-only views for tests and tools: the tick list in list order, and
    /// whether the cached face is stale (redrawn at the next paint).
    const TDialTickList& Ticks() const;
    bool BitmapInvalid() const;
    ///@}
    /// In logical client coordinates, the box mouse presses are tested
    /// against: it covers every canvas pixel the pointer drew.
    TRect PointerRect() const;

    void Loaded() override;

    ///@{
    /// The Qt face's readers: the pointer and value arc colours as QColor,
    /// resolved against the dial's palette (Designer and style sheets edit
    /// them), and the detents as text, the positions in order separated by a
    /// comma and a space.
    QColor pointerColorOn() const;
    QColor pointerColorOff() const;
    QColor valueArcColor() const;
    QString detentsText() const;
    ///@}

public Q_SLOTS:
    ///@{
    /// The Qt face of the writers: what setProperty, style sheets, Qt Designer
    /// and uic-generated code call, each a slot for connections by name. Each
    /// writes through the setter above, but never raises and never opens a
    /// dialog: a value the setter would refuse (Min above Max, MinAngle above
    /// MaxAngle, a Skew that is no positive number, text that is no list of
    /// positions) is refused with a qWarning that names the property and the
    /// value, and nothing changes, as Qt's own widgets treat a bad value; a
    /// handler that fails on the way is reported the way the application
    /// reports any failed handler and goes no further. Qt's frames are never
    /// unwound. Angles and repeat times are clamped to their 16 bits.
    void setPosition(int AValue);
    void setBehavior(TDialBehavior AValue);
    void setMin(int AValue);
    void setMax(int AValue);
    void setAngle(int AValue);
    void setMinAngle(int AValue);
    void setMaxAngle(int AValue);
    void setSmallChange(int AValue);
    void setLargeChange(int AValue);
    void setDefaultPos(int AValue);
    void setFrequency(int AValue);
    void setTickStyle(TTickStyle AValue);
    void setRadius(int AValue);
    void setButtonEdge(int AValue);
    void setPointerSize(int AValue);
    void setPointerShape(TDialPointerShape AValue);
    void setState(bool AValue);
    void setRepeatDelay(int AValue);
    void setRepeatRate(int AValue);
    void setBorderStyle(TBorderStyle AValue);
    void setWheelPolicy(TDialWheelPolicy AValue);
    void setTurnMode(TDialTurnMode AValue);
    void setTurnDistance(int AValue);
    void setFineTurn(bool AValue);
    void setResetOnDoubleClick(bool AValue);
    void setWrapping(bool AValue);
    void setHoldEnds(bool AValue);
    void setSkew(double AValue);
    void setDetentHold(int AValue);
    void setValueDecimals(int AValue);
    void setValuePrefix(const QString& AValue);
    void setValueSuffix(const QString& AValue);
    void setShowValue(TDialShowValue AValue);
    void setEditable(bool AValue);
    void setAlignment(Qt::Alignment AValue);
    void setValueMenu(bool AValue);
    void setValueArc(TDialValueArc AValue);
    void setValueArcWidth(int AValue);
    void setScaleLabels(int AValue);
    void setFaceStyle(TDialFaceStyle AValue);
    void setSkinFile(const QString& AValue);
    ///@}
    ///@{
    /// The pointer colours written as QColor, as plain RGB (alpha dropped);
    /// an invalid colour changes nothing. Reset gives back the system colour,
    /// which follows the palette again.
    void setPointerColorOn(const QColor& AValue);
    void resetPointerColorOn();
    void setPointerColorOff(const QColor& AValue);
    void resetPointerColorOff();
    ///@}
    ///@{
    /// ValueArcColor written as a QColor, as the pointer colours: plain RGB;
    /// reset gives back clHighlight.
    void setValueArcColor(const QColor& AValue);
    void resetValueArcColor();
    ///@}
    /// The detents written as text: positions separated by commas or spaces.
    void setDetents(const QString& AValue);

    // ---- QAbstractSlider's and QDial's names (DialQDialNames.cpp), beside
    // the dial's own: a program written against QDial compiles and behaves
    // the same with TDialButton in its place. Each means what Qt's member
    // of that name means; where that differs from the dial's own names it is
    // said here. Every change of the value still goes through SetPosition.

    ///@{
    /// Sets the value (Position), bounded to the range (round it as QDial
    /// wraps, with dbQDial and wrapping); valueChanged follows a change, and
    /// while the slider is down a move of the slider is told before it
    /// (sliderMoved). A value set where the slider ran ahead of it is told
    /// again, as Qt's sliders tell it.
    void setValue(int AValue);
    /// Sets the range; a maximum below the minimum becomes the minimum, as
    /// Qt mends it (nothing raises), and the value follows into the range.
    /// rangeChanged follows a change, before valueChanged.
    void setRange(int AMin, int AMax);
    /// The range's ends one at a time, the other end moving when they cross.
    void setMinimum(int AValue);
    void setMaximum(int AValue);
    /// SmallChange and LargeChange as Qt stores its steps: the size given,
    /// made positive, in any order (the dial's own setters keep theirs
    /// apart).
    void setSingleStep(int AValue);
    void setPageStep(int AValue);
    /// Moves the slider to AValue, bounded as setValue bounds; with
    /// tracking, the value goes along. While the slider is down, sliderMoved
    /// tells each move.
    void setSliderPosition(int AValue);
    /// Tracking (default true): off, the value changes once, when the user
    /// lets go, while the pointer follows the turn (sliderPosition).
    void setTracking(bool AValue);
    /// Holds the slider down or lets it go, with sliderPressed or
    /// sliderReleased; false, a slider ahead of the value takes the value
    /// along, also one that was never down (setSliderPosition without
    /// tracking).
    void setSliderDown(bool AValue);
    /// Turns the value the other way round the arc: Min at MaxAngle.
    void setInvertedAppearance(bool AValue);
    /// Turns the arrow and page keys and the wheel the other way.
    void setInvertedControls(bool AValue);
    /// Stored only, as QDial stores it.
    void setOrientation(Qt::Orientation AValue);
    /// The notches' target spacing in pixels; stored only, as the ticks
    /// follow Frequency and TickStyle.
    void setNotchTarget(double AValue);
    /// False hides the ticks (TickStyle tsNone); true brings back the tick
    /// style they had, tsAuto if none.
    void setNotchesVisible(bool AValue);
    ///@}

public:
    /// QAbstractSlider's actions, under the dial's name as under QDial's.
    using SliderAction = QAbstractSlider::SliderAction;
    ///@{
    /// The actions by name (TDialButton::SliderSingleStepAdd).
    static constexpr SliderAction SliderNoAction = QAbstractSlider::SliderNoAction;
    static constexpr SliderAction SliderSingleStepAdd = QAbstractSlider::SliderSingleStepAdd;
    static constexpr SliderAction SliderSingleStepSub = QAbstractSlider::SliderSingleStepSub;
    static constexpr SliderAction SliderPageStepAdd = QAbstractSlider::SliderPageStepAdd;
    static constexpr SliderAction SliderPageStepSub = QAbstractSlider::SliderPageStepSub;
    static constexpr SliderAction SliderToMinimum = QAbstractSlider::SliderToMinimum;
    static constexpr SliderAction SliderToMaximum = QAbstractSlider::SliderToMaximum;
    static constexpr SliderAction SliderMove = QAbstractSlider::SliderMove;
    ///@}
    ///@{
    /// The value (Position), the range (Min, Max), the steps (SmallChange,
    /// LargeChange), the slider's position (the value, or where the user's
    /// turn has taken the pointer while it does not track), tracking, whether
    /// the slider is down (a turn by the user's hand, or setSliderDown), the
    /// inversions, the orientation and Wrapping.
    int value() const;
    int minimum() const;
    int maximum() const;
    int singleStep() const;
    int pageStep() const;
    int sliderPosition() const;
    bool hasTracking() const;
    bool isSliderDown() const;
    bool invertedAppearance() const;
    bool invertedControls() const;
    Qt::Orientation orientation() const;
    bool wrapping() const;
    ///@}
    ///@{
    /// The ticks as notches: the spacing of the automatic ticks (Frequency;
    /// with dbQDial QDial's notch size, which Frequency follows), the stored
    /// target, and whether ticks show (TickStyle not tsNone).
    int notchSize() const;
    qreal notchTarget() const;
    bool notchesVisible() const;
    ///@}
    /// Moves the slider as AAction says and sends actionTriggered, with the
    /// slider already moved and the value not yet; then the value follows.
    /// Steps go from the slider's position and wrap when Wrapping is on;
    /// with dbQDial they go from the value, as QAbstractSlider's do, wrap as
    /// QDial wraps, and a slider held down tells its move first.
    void triggerAction(SliderAction AAction);
    ///@{
    /// Repeats AAction every ARepeatTime milliseconds once AThresholdTime
    /// milliseconds have passed, until the action is SliderNoAction; and the
    /// action repeated.
    void setRepeatAction(SliderAction AAction, int AThresholdTime = 500, int ARepeatTime = 50);
    SliderAction repeatAction() const;
    ///@}

Q_SIGNALS:
    /// Sent exactly when OnChange fires, after it (also when its handler
    /// failed: the change has happened).
    void positionChanged(int APosition);
    /// Sent whenever State changes, by code or by a click.
    void stateChanged(bool AState);
    ///@{
    /// Sent when a mouse turn begins (a press on the pointer, a linear turn,
    /// a press beside the pointer with its repeat) and when it ends, at the
    /// release or when the press is ended for the dial (another window, a
    /// hide, a drag): a program may commit the value once, at the end.
    void turnStarted();
    void turnFinished();
    ///@}
    ///@{
    /// QAbstractSlider's signals: the value changed (after positionChanged);
    /// the range changed (before valueChanged); the slider moved while down
    /// (each move of the user's turn, also where the value does not track,
    /// and a setValue that moves it);
    /// the slider went down and came up (when turnStarted and turnFinished
    /// come, and at setSliderDown); an action moved the slider (keys,
    /// triggerAction, the user's turn; once for a wheel event, however many
    /// notches it turns, as SliderMove), sent before the value follows.
    void valueChanged(int AValue);
    void rangeChanged(int AMin, int AMax);
    void sliderMoved(int AValue);
    void sliderPressed();
    void sliderReleased();
    void actionTriggered(int AAction);
    ///@}

protected:
    /// Adds the ticks of ATickStyle to the list as it stands; a rebuild (a
    /// change of Min, Max, Frequency or TickStyle) clears the list first. The
    /// dial's constructor builds the first list too, but it runs before any
    /// subclass part exists, so its call reaches this version whatever a
    /// subclass overrides: a new dial of a subclass holds these ticks until
    /// the first rebuild. A subclass whose override should hold from the
    /// start ends its own constructor with
    ///     ClearTicks();
    ///     BuildTicks(TickStyle());
    /// (SetTickStyle(TickStyle()) would not do: writing the style it has
    /// changes nothing). The first build is not put off to a later moment,
    /// such as the first paint or the first read of Ticks(), as that would
    /// change what every dial holds right after its construction.
    virtual void BuildTicks(TTickStyle ATickStyle);

    /// Brings the cached face (Bitmap) up to date: makes it at the present
    /// size and scale when it is stale, or takes a like dial's face, and
    /// draws the face and the ticks on it (PaintFace, PaintTicks).
    virtual void PaintBitmap();
    /// Runs after a change of Position, Min or Max: fires OnChange, then
    /// sends positionChanged.
    virtual void DoChange();
    /// Draws the frame just inside the client area: in the background's
    /// colour, with the dotted focus rectangle while the dial has the focus.
    virtual void PaintFrame();
    /// Draws the shaded face on the bitmap, unless it was taken from a like
    /// dial, and leaves its canvas ready for PaintTick.
    virtual void PaintFace();
    /// Wipes the pointer where it stood and draws it at Position in the
    /// present shape and colour, at once, outside a paint too; nothing before
    /// the first paint.
    virtual void PaintPointer();
    /// Draws one tick on ACanvas and marks it drawn.
    virtual void PaintTick(TCanvas* ACanvas, TDialTick& ATick);
    /// Draws every tick on the bitmap (nothing with tsNone) and marks them
    /// drawn.
    virtual void PaintTicks();
    ///@{
    /// One step up or down: by SmallChange, with Shift by LargeChange, with
    /// Ctrl (and without Shift) to Max or Min.
    virtual void StepUp(TShiftState AShift);
    virtual void StepDown(TShiftState AShift);
    ///@}

    /// Empties the tick list; BuildTicks then fills it.
    void ClearTicks();
    /// The face's centre, in client pixels (Center()).
    TPoint GetCenter() const;
    /// The centre in canvas pixels: the first pixel of the centre's block.
    TPoint CanvasCenter() const;
    /// Works out the side of the square that holds face and ticks from
    /// Radius.
    void UpdateSize();
    /// One step of the auto-repeat, toward the press beside the pointer.
    void RepeatTimerTick(QObject* Sender);
    /// One step of setRepeatAction's repetition.
    void RepeatActionTick();
    /// False when the handler deleted the dial.
    bool DrawOwnerPointer(const TRect& ABox);

    /// Platform hooks.
    void CreateParams(TCreateParams& AParams) override;
    TPoint MinimumSize() const override;
    void Paint() override;
    void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
    void MouseMove(TShiftState AShift, int X, int Y) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
    void Click() override;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyPress(char16_t& AKey) override;
    void FocusGained() override;
    void FocusLost() override;
    void ColorChanged() override;
    void ParentColorChanged() override;
    void Ctl3DChanged() override;
    void SysColorChanged() override;
    bool DoMouseWheel(TShiftState AShift, int AWheelDelta, TPoint AMousePos) override;
    /// The mouse left the dial: what was left of a partial wheel notch is
    /// dropped.
    void leaveEvent(QEvent* AEvent) override;

private:
    // Its increase and decrease actions are the arrow keys' steps.
    friend class TDialAccessible;
    // The private half reads its own pointer back (get) and runs the steps
    // of the setters that call the protected paints.
    friend class rotaview::TCustomDialButtonPrivate;

    std::unique_ptr<rotaview::TCustomDialButtonPrivate> const d;
};

/// Raises AWidth and AHeight to the dial's minimum side; true when it raised
/// either.
ROTAVIEW_DIAL_EXPORT bool AdjustMinSize(const TCustomDialButton& ADial, int& AWidth, int& AHeight);

// The dial's enumerations and their values by their plain names, as the
// platform's.
using TDialPointerShape = TCustomDialButton::TDialPointerShape; ///< TCustomDialButton::TDialPointerShape.
using enum TCustomDialButton::TDialPointerShape;
using TDialWheelPolicy = TCustomDialButton::TDialWheelPolicy; ///< TCustomDialButton::TDialWheelPolicy.
using enum TCustomDialButton::TDialWheelPolicy;
using TDialTurnMode = TCustomDialButton::TDialTurnMode; ///< TCustomDialButton::TDialTurnMode.
using enum TCustomDialButton::TDialTurnMode;
using TDialShowValue = TCustomDialButton::TDialShowValue; ///< TCustomDialButton::TDialShowValue.
using enum TCustomDialButton::TDialShowValue;
using TDialValueArc = TCustomDialButton::TDialValueArc; ///< TCustomDialButton::TDialValueArc.
using enum TCustomDialButton::TDialValueArc;
using TDialFaceStyle = TCustomDialButton::TDialFaceStyle; ///< TCustomDialButton::TDialFaceStyle.
using enum TCustomDialButton::TDialFaceStyle;
using TDialBehavior = TCustomDialButton::TDialBehavior; ///< TCustomDialButton::TDialBehavior.
using enum TCustomDialButton::TDialBehavior;

/// The published dial: every property above, nothing added.
class ROTAVIEW_DIAL_EXPORT TDialButton : public TCustomDialButton {
    Q_OBJECT

public:
    using TCustomDialButton::TCustomDialButton;
};
