// TDialButton: a rotary dial control.
//
// The dial keeps an integer Position in Min..Max and maps that range onto an
// arc of its face from MinAngle to MaxAngle, in tenths of a degree: angle 0
// points straight down and angles grow clockwise on the screen (900 left,
// 1800 up, 2700 right). It draws a shaded round button with tick marks around
// its rim and a pointer at the current value, turns with the mouse and the
// keyboard, and a click toggles its on/off State.
//
// The face and ticks are cached in a bitmap that is redrawn only when it goes
// stale; a change of value redraws the pointer alone.
//
// Bounds, radius, centre and mouse positions are logical pixels, as for any
// Qt widget. On a denser screen the dial draws its picture at the screen's
// resolution, every pixel metric multiplied by PaintScale().
//
// Beside its own API the dial is a Qt widget like any other: its properties
// are Qt properties under their own names, it signals changes of Position and
// State, describes itself to assistive technology (DialAccessible.h) and sits
// in Qt Designer's widget box (designer/).
#pragma once

#include "dial/DialTicks.h"
#include "dial/Export.h"
#include "platform/Bitmap.h"
#include "platform/CustomControl.h"
#include "platform/Exceptions.h"
#include "platform/Timer.h"
#include "platform/Types.h"

#include <QColor>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

using TDialAngle = uint16_t;
using TRepeatValue = uint16_t;

class TCustomDialButton;
using TDialDrawEvent = std::function<void(TCustomDialButton* Sender, TRect ARect)>;
using TDialNotifyEvent = std::function<void(QObject* Sender)>;

// The direction from ACenter to APoint, in radians on the dial's convention:
// straight down is 2π, left π/2, up π, right 3π/2; the centre itself gives π.
ROTAVIEW_DIAL_EXPORT double PointToRad(TPoint APoint, TPoint ACenter);

// Mixes two resolved colours channel by channel: A × Weight + B × (1 − Weight),
// each channel truncated.
ROTAVIEW_DIAL_EXPORT TColor BlendColors(TColor A, TColor B, double Weight);

ROTAVIEW_DIAL_EXPORT int32_t Min3(int32_t A, int32_t B, int32_t C);
ROTAVIEW_DIAL_EXPORT int32_t Max3(int32_t A, int32_t B, int32_t C);

class ROTAVIEW_DIAL_EXPORT TCustomDialButton : public TCustomControl {
    Q_OBJECT
    // Declared in an order in which a form can apply them one by one: the
    // range before the value (Max first, as ranges above the default are the
    // common case), the angle range before the angle, the angle before the
    // value so a stored value wins, LargeChange before SmallChange, the
    // border before the radius that makes room for it.
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int MaxAngle READ MaxAngle WRITE setMaxAngle)
    Q_PROPERTY(int MinAngle READ MinAngle WRITE setMinAngle)
    Q_PROPERTY(int Angle READ Angle WRITE setAngle)
    Q_PROPERTY(int Position READ Position WRITE setPosition NOTIFY positionChanged USER true)
    Q_PROPERTY(int LargeChange READ LargeChange WRITE setLargeChange)
    Q_PROPERTY(int SmallChange READ SmallChange WRITE setSmallChange)
    Q_PROPERTY(int DefaultPos READ DefaultPos WRITE setDefaultPos)
    Q_PROPERTY(RotaviewPlatform::TTickStyle TickStyle READ TickStyle WRITE setTickStyle)
    Q_PROPERTY(int Frequency READ Frequency WRITE setFrequency)
    Q_PROPERTY(RotaviewPlatform::TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int Radius READ Radius WRITE setRadius)
    Q_PROPERTY(int ButtonEdge READ ButtonEdge WRITE setButtonEdge)
    Q_PROPERTY(QColor PointerColorOn READ pointerColorOn WRITE setPointerColorOn RESET resetPointerColorOn)
    Q_PROPERTY(QColor PointerColorOff READ pointerColorOff WRITE setPointerColorOff RESET resetPointerColorOff)
    Q_PROPERTY(int PointerSize READ PointerSize WRITE setPointerSize)
    Q_PROPERTY(TDialPointerShape PointerShape READ PointerShape WRITE setPointerShape)
    Q_PROPERTY(bool State READ State WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int RepeatDelay READ RepeatDelay WRITE setRepeatDelay)
    Q_PROPERTY(int RepeatRate READ RepeatRate WRITE setRepeatRate)

public:
    enum TDialPointerShape { psLine, psTriangle, psDot, psOwnerDraw };
    Q_ENUM(TDialPointerShape)
    // uic names an unqualified enumeration value in a form by the widget's
    // class (TDialButton::tsManual): the platform's values are ours as well.
    static constexpr TTickStyle tsNone = RotaviewPlatform::tsNone;
    static constexpr TTickStyle tsAuto = RotaviewPlatform::tsAuto;
    static constexpr TTickStyle tsManual = RotaviewPlatform::tsManual;
    static constexpr TBorderStyle bsNone = RotaviewPlatform::bsNone;
    static constexpr TBorderStyle bsSingle = RotaviewPlatform::bsSingle;

    explicit TCustomDialButton(QWidget* AOwner = nullptr);
    ~TCustomDialButton() override;

    // Sets the value range and the value in one step; raises
    // EInvalidOperation when AMin > AMax.
    virtual void SetParams(int32_t APosition, int32_t AMin, int32_t AMax);
    // Sets the angle range and moves the value to the given angle; raises
    // EInvalidOperation when AMin > AMax.
    virtual void SetAngleParams(TDialAngle AnAngle, TDialAngle AMin, TDialAngle AMax);
    // Adds a tick at Value or gives the tick there a new length; raises
    // EInvalidOperation when Value lies outside Min..Max.
    virtual void SetTick(int32_t Value, TTickLength Length);

    TDialAngle PositionToAngle(int32_t APosition) const;
    int32_t AngleToPosition(TDialAngle AnAngle) const;

    double AngleToRad(TDialAngle AnAngle) const;
    TDialAngle RadToAngle(double Radian) const;
    TPoint AngleToPoint(TDialAngle AnAngle, TPoint ACenter, int32_t ARadius) const;
    TPoint Center() const { return GetCenter(); }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t AValue) { SetParams(AValue, FMin, FMax); }
    int32_t Min() const { return FMin; }
    void SetMin(int32_t AValue) { SetParams(FPosition, AValue, FMax); }
    int32_t Max() const { return FMax; }
    void SetMax(int32_t AValue) { SetParams(FPosition, FMin, AValue); }
    TDialAngle Angle() const { return PositionToAngle(FPosition); }
    void SetAngle(TDialAngle AValue) { SetAngleParams(AValue, FMinAngle, FMaxAngle); }
    TDialAngle MinAngle() const { return FMinAngle; }
    void SetMinAngle(TDialAngle AValue) { SetAngleParams(PositionToAngle(FPosition), AValue, FMaxAngle); }
    TDialAngle MaxAngle() const { return FMaxAngle; }
    void SetMaxAngle(TDialAngle AValue) { SetAngleParams(PositionToAngle(FPosition), FMinAngle, AValue); }
    int32_t SmallChange() const { return FSmallChange; }
    void SetSmallChange(int32_t AValue);
    int32_t LargeChange() const { return FLargeChange; }
    void SetLargeChange(int32_t AValue);
    int32_t DefaultPos() const { return FDefaultPos; }
    void SetDefaultPos(int32_t AValue);
    int32_t Frequency() const { return FFrequency; }
    void SetFrequency(int32_t AValue);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle AValue);
    int32_t Radius() const { return FRadius; }
    void SetRadius(int32_t AValue);
    int32_t ButtonEdge() const { return FButtonEdge; }
    void SetButtonEdge(int32_t AValue);
    TColor PointerColorOn() const { return FPointerColor; }
    void SetPointerColorOn(TColor AValue);
    TColor PointerColorOff() const { return FPointerColorOff; }
    void SetPointerColorOff(TColor AValue);
    int32_t PointerSize() const { return FPointerSize; }
    void SetPointerSize(int32_t AValue);
    TDialPointerShape PointerShape() const { return FPointerShape; }
    void SetPointerShape(TDialPointerShape AValue);
    bool State() const { return FState; }
    void SetState(bool AValue);
    TRepeatValue RepeatDelay() const { return FRepeatDelay; }
    void SetRepeatDelay(TRepeatValue AValue) { FRepeatDelay = AValue; }
    TRepeatValue RepeatRate() const { return FRepeatRate; }
    void SetRepeatRate(TRepeatValue AValue) { FRepeatRate = AValue; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);

    TDialNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TDialNotifyEvent AHandler) { FOnChange = std::move(AHandler); }
    // The handler draws on Canvas() in canvas pixels: ARect is the pointer's
    // box there, PaintScale() pixels per logical pixel.
    TDialDrawEvent OnDrawPointer() const { return FOnDrawPointer; }
    void SetOnDrawPointer(TDialDrawEvent AHandler) { FOnDrawPointer = std::move(AHandler); }

    // The cached face image; none before the first paint. Its pixels are the
    // canvas's: PaintScale() of them per logical pixel.
    TBitmap* Bitmap() const { return FBitmap.get(); }

    // Read-only views for tests and tools.
    const TDialTickList& Ticks() const { return FTicks; }
    bool BitmapInvalid() const { return FBitmapInvalid; }
    // In logical client coordinates, the box mouse presses are tested
    // against: it covers every canvas pixel the pointer drew.
    TRect PointerRect() const { return FPointerRect; }
    int32_t Size() const { return FSize; }

    void Loaded() override;

    // The Qt face of the writers: what setProperty, style sheets, Qt Designer
    // and uic-generated code call. Each writes through the setter above, but
    // an error (a range error, a failing handler) is reported the way the
    // application reports any failed handler and goes no further: Qt's frames
    // must never be unwound, and the dial is left as the setter left it.
    // Angles and repeat times are clamped to their 16 bits.
    void setPosition(int AValue);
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
    // The pointer colours as QColor, so Designer and style sheets can edit
    // them: read resolved against the dial's palette, written as plain RGB
    // (alpha dropped). Reset gives back the system colour, which follows the
    // palette again.
    QColor pointerColorOn() const;
    void setPointerColorOn(const QColor& AValue);
    void resetPointerColorOn();
    QColor pointerColorOff() const;
    void setPointerColorOff(const QColor& AValue);
    void resetPointerColorOff();

Q_SIGNALS:
    // Sent exactly when OnChange fires, after it (also when its handler
    // failed: the change has happened).
    void positionChanged(int APosition);
    // Sent whenever State changes, by code or by a click.
    void stateChanged(bool AState);

protected:
    virtual void BuildTicks(TTickStyle ATickStyle);

    virtual void PaintBitmap();
    virtual void DoChange();
    virtual void PaintFrame();
    virtual void PaintFace();
    virtual void PaintPointer();
    virtual void PaintTick(TCanvas* ACanvas, TDialTick& ATick);
    virtual void PaintTicks();
    virtual void StepUp(TShiftState AShift);
    virtual void StepDown(TShiftState AShift);

    void ClearTicks();
    TPoint GetCenter() const;
    // The centre in canvas pixels: the first pixel of the centre's block.
    TPoint CanvasCenter() const;
    void UpdateSize();
    void RepeatTimerTick(QObject* Sender);
    void DrawOwnerPointer(const TRect& ABox);

    // Platform hooks.
    void CreateParams(TCreateParams& AParams) override;
    TPoint MinimumSize() const override;
    void Paint() override;
    void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
    void MouseMove(TShiftState AShift, int X, int Y) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
    void Click() override;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void FocusGained() override;
    void FocusLost() override;
    void ColorChanged() override;
    void ParentColorChanged() override;
    void Ctl3DChanged() override;
    void SysColorChanged() override;

private:
    friend bool AdjustMinSize(const TCustomDialButton& ADial, int& AWidth, int& AHeight);
    // Its increase and decrease actions are the arrow keys' steps.
    friend class TDialAccessible;

    // Tells assistive technology of a new Position.
    void AnnouncePosition();

    // Everything the shaded face's pixels depend on. The bitmap canvas's pen
    // width is among them: the face's ellipses are drawn with it.
    struct TFaceKey {
        int32_t Size = 0;
        int32_t Radius = 0;
        int32_t ButtonEdge = 0;
        TColor Face = 0;
        TColor Highlight = 0;
        TColor Outline = 0;
        int PenWidth = 0;
        int Scale = 0;
        bool operator==(const TFaceKey&) const = default;
    };

    static std::unique_ptr<TBitmap> NewFaceLayer(int32_t ASide, const TFaceKey& AKey);

    std::unique_ptr<TBitmap> FBitmap;
    TRect FBitmapRect;
    // The shaded face alone on a transparent layer, laid over the bitmap at
    // each face paint: under themes the face is painted twice per paint, and
    // its wedges cost far more than laying a layer. Drawn for FFaceKey, which
    // is empty from the start of a rebuild until it has succeeded.
    std::unique_ptr<TBitmap> FFaceLayer;
    std::optional<TFaceKey> FFaceKey;
    // The paint scale the bitmap was last drawn at.
    int FBitmapScale = 1;
    bool FBitmapInvalid = false;
    TBorderStyle FBorderStyle = bsNone;
    int32_t FButtonEdge = 0;
    int32_t FDefaultPos = 0;
    int32_t FFrequency = 0;
    int32_t FLargeChange = 0;
    int32_t FMax = 0;
    TDialAngle FMaxAngle = 0;
    int32_t FMin = 0;
    TDialAngle FMinAngle = 0;
    TRect FPointerRect;
    TColor FPointerColor = 0;
    TColor FPointerColorOff = 0;
    int32_t FPointerSize = 0;
    TDialPointerShape FPointerShape = psLine;
    int32_t FPosition = 0;
    int32_t FRadius = 0;
    int32_t FSize = 0;
    bool FState = false;
    int32_t FSmallChange = 0;
    TDialTickList FTicks;
    TTickStyle FTickStyle = tsNone;
    bool FIncrementing = false;
    // From a press beside the pointer to any release: only then does a tick
    // re-arm the repeat, even if a release came while the tick was stepping.
    bool FRepeating = false;
    std::unique_ptr<TTimer> FRepeatTimer;
    TRepeatValue FRepeatRate = 0;
    TRepeatValue FRepeatDelay = 0;
    TDialNotifyEvent FOnChange;
    TDialDrawEvent FOnDrawPointer;
};

// Raises AWidth and AHeight to the dial's minimum side; true when it raised
// either.
ROTAVIEW_DIAL_EXPORT bool AdjustMinSize(const TCustomDialButton& ADial, int& AWidth, int& AHeight);

using TDialPointerShape = TCustomDialButton::TDialPointerShape;
using enum TCustomDialButton::TDialPointerShape;

// The published dial: every property above, nothing added.
class ROTAVIEW_DIAL_EXPORT TDialButton : public TCustomDialButton {
    Q_OBJECT

public:
    using TCustomDialButton::TCustomDialButton;
};
