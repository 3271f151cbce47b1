// TCustomDialButtonPrivate: what a dial keeps, behind its one pointer, and the
// private steps of its setters and paints. Not installed; the dial's own
// sources and the tests read it, as TCustomDialButtonPrivate::get(ADial).
#pragma once

#include "dial/DialButton.h"
#include "dial/internal/DialArc.h"
#include "dial/internal/DialFace.h"
#include "dial/internal/DialSharedFace.h"
#include "dial/internal/DialTickLines.h"

#include <memory>
#include <optional>

namespace rotaview {

class TDialReadout;
class TDialValueEditor;

// Tests read only the fields and the inline members, so nothing of it needs
// exporting.
class TCustomDialButtonPrivate {
public:
    explicit TCustomDialButtonPrivate(TCustomDialButton* ADial);
    ~TCustomDialButtonPrivate();
    TCustomDialButtonPrivate(const TCustomDialButtonPrivate&) = delete;
    TCustomDialButtonPrivate& operator=(const TCustomDialButtonPrivate&) = delete;

    static TCustomDialButtonPrivate& get(TCustomDialButton& ADial) { return *ADial.d; }
    static const TCustomDialButtonPrivate& get(const TCustomDialButton& ADial) { return *ADial.d; }

    // The value range on its arc of angles.
    TDialArc Arc() const { return TDialArc{FMin, FMax, FMinAngle, FMaxAngle}; }

    // Tells assistive technology of a new Position.
    void AnnouncePosition();
    // Marks the cached face stale and asks for a repaint, which redraws it.
    void InvalidateFace();
    // Clears the tick list and builds it again for the current tick style.
    void RebuildTicks();
    // Arms the repeat of a press beside the pointer.
    void StartRepeat();

    // ---- Turning beyond the classic dial (DialTurning.cpp).
    // What a press does with the dial once its handlers and the focus are
    // through; each step may delete the dial.
    void Press(TMouseButton AButton, TShiftState AShift, TPoint APoint, bool AHeld);
    // A mouse move while the dial holds the mouse.
    void Turn(TShiftState AShift, TPoint APoint);
    void BeginTurn();
    void EndTurn();
    bool TakesWheel() const;
    // Whether motion counts one tenth now.
    bool Fine(TShiftState AShift) const { return FFineTurn && (AShift & ssShift); }
    // A relative turn: the value at the anchor, the travel since then (in
    // pixels along the axis, or tenths of a degree) over the travel for the
    // whole range, and the mouse's last place on the axis or the arc.
    void Anchor(TShiftState AShift, int64_t APlace);
    void TurnBy(TShiftState AShift, int64_t APlace, int64_t ADelta);
    int64_t PlaceOf(TPoint APoint) const;
    int64_t FullTravel() const;
    void TurnLinear(TShiftState AShift, TPoint APoint);
    void TurnCircular(TShiftState AShift, TPoint APoint);

    TDialWheelPolicy FWheelPolicy = TCustomDialButton::wpNever;
    TDialTurnMode FTurnMode = TCustomDialButton::tmCircular;
    int32_t FTurnDistance = 200;
    bool FFineTurn = false;
    bool FResetOnDoubleClick = false;
    // The angle delta of a smooth wheel not yet a whole notch (-119..119).
    int FWheelRemainder = 0;
    // Between turnStarted and turnFinished.
    bool FTurning = false;
    // A linear turn is under way; it has moved beyond the drag threshold.
    bool FLinearTurn = false;
    bool FPastThreshold = false;
    TPoint FPressPoint{0, 0};
    // A circular turn follows the mouse relatively (fine turning began).
    bool FRelativeCircle = false;
    int32_t FAnchorValue = 0;
    // The value the turn last set, or found at its anchor.
    int32_t FTurnValue = 0;
    int64_t FTravel = 0;
    int64_t FLastPlace = 0;
    bool FAnchorFine = false;
    // The scale at the anchor: the range's span and the travel for it.
    int64_t FAnchorSpan = 0;
    int64_t FAnchorFullTravel = 1;

    // ---- The value in words, its readout and its typed entry
    // (DialValueText.cpp, DialReadout.cpp, DialValueEditor.cpp).
    // ValueText's number: the value with the decimals, in the default locale.
    QString NumberText(int32_t AValue) const;
    // Runs at every change of Position: the readout follows the user's
    // turns. False when the dial is gone.
    bool PositionMoved();
    // A key's way to the editor once the dial's key handlers are through
    // with it: F2 opens it, Return waits for its character, and a typed
    // character that begins a number opens it with that character. Each
    // zeroes what it takes.
    void EditKeyDown(uint16_t& AKey, TShiftState AShift);
    void EditKeyPress(char16_t& AKey);
    int32_t FValueDecimals = 0;
    QString FValuePrefix;
    QString FValueSuffix;
    TDialValueTextEvent FOnValueText;
    TDialShowValue FShowValue = TCustomDialButton::svNever;
    bool FEditable = false;
    // A key or the wheel is stepping the value: the readout follows as it
    // does during a mouse turn.
    bool FInputTurn = false;
    // The key that went down last, as the OnKeyDown handlers left it (0 when
    // they zeroed it): only its first character may open the editor.
    uint16_t FEditKey = 0;
    // Made when the feature is first turned on, so a dial without it has
    // neither.
    std::unique_ptr<TDialReadout> FReadout;
    std::unique_ptr<TDialValueEditor> FEditor;
    // Stores a new range for SetParams; true when it changed.
    bool StoreRange(int32_t AMin, int32_t AMax);
    // Copies the face back over the last pointer, whose reach is AReach
    // canvas pixels.
    void ErasePointer(int32_t AReach);
    // Where the ticks stand now, in canvas pixels.
    TTickGeometry TickGeometry() const;
    // Readies the face bitmap of ASide canvas pixels for the face steps
    // (DialPaintCycle.cpp).
    std::optional<TSharedFaceKey> PrepareBitmap(int32_t ASide, bool AThemed);
    // The background and the shaded button on the face bitmap.
    void DrawFace();
    // What the pixels of a face bitmap ASide canvas pixels square depend on,
    // when this dial may share them with like dials (DialSharedFace.cpp);
    // none when it may not.
    std::optional<TSharedFaceKey> SharedFaceKey(int32_t ASide, bool AThemed) const;

    // The dial this half belongs to.
    TCustomDialButton* const FDial;

    std::unique_ptr<TBitmap> FBitmap;
    TRect FBitmapRect;
    // The distinct lines of the ticks: made at the first face paint.
    std::unique_ptr<TTickLineCache> FTickLines;
    // Set while the face steps run for a bitmap that took the pixels of a
    // like dial's face: they have nothing left to draw.
    bool FFaceAdopted = false;
    // The paint scale the bitmap was last drawn at.
    int FBitmapScale = 1;
    // Defaults: the properties' defaults listed in DialButton.h.
    bool FBitmapInvalid = true;
    TBorderStyle FBorderStyle = bsNone;
    int32_t FButtonEdge = 5;
    int32_t FDefaultPos = 0;
    int32_t FFrequency = 10;
    int32_t FLargeChange = 2;
    int32_t FMax = 100;
    TDialAngle FMaxAngle = 3300;
    int32_t FMin = 0;
    TDialAngle FMinAngle = 300;
    // Left −1: no pointer drawn yet.
    TRect FPointerRect{-1, 0, 0, 0};
    TColor FPointerColor = clBtnText;
    TColor FPointerColorOff = clGrayText;
    int32_t FPointerSize = 33;
    TDialPointerShape FPointerShape = psLine;
    int32_t FPosition = 0;
    int32_t FRadius = TCustomDialButton::MinRadius;
    // The side of the square that holds face and ticks: 2 × FRadius + 23.
    int32_t FSize = 0;
    bool FState = true;
    int32_t FSmallChange = 1;
    TDialTickList FTicks;
    TTickStyle FTickStyle = tsAuto;
    bool FIncrementing = false;
    // From a press beside the pointer to any release: only then does a tick
    // re-arm the repeat, even if a release came while the tick was stepping.
    bool FRepeating = false;
    std::unique_ptr<TTimer> FRepeatTimer;
    TRepeatValue FRepeatRate = 100;
    TRepeatValue FRepeatDelay = 400;
    TDialNotifyEvent FOnChange;
    TDialDrawEvent FOnDrawPointer;
};

} // namespace rotaview
