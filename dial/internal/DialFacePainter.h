// TDialFacePainter: what the dial's picture keeps: the cached face bitmap
// (face and ticks), the distinct tick lines, the pointer's looks and the box
// it last covered, and the steps that draw them. Not installed.
//
// Its steps are spread by what they draw: the paint cycle and the bitmap
// (DialPaintCycle.cpp), the shaded face (DialFace.cpp), a face shared with
// like dials (DialSharedFace.cpp), the ticks (DialTickLines.cpp) and the
// pointer (DialPointer.cpp); a look beyond the classic one (DialLook.h) in
// files of its own.
#pragma once

#include "dial/DialButton.h"
#include "dial/internal/DialSharedFace.h"
#include "dial/internal/DialTickLines.h"

#include <memory>
#include <optional>
#include <vector>

struct TSkinView;

namespace rotaview {

class TCustomDialButtonPrivate;
struct TArcEnds;
struct TDialLook;

class TDialFacePainter {
public:
    explicit TDialFacePainter(TCustomDialButtonPrivate& AOwner);
    ~TDialFacePainter();
    TDialFacePainter(const TDialFacePainter&) = delete;
    TDialFacePainter& operator=(const TDialFacePainter&) = delete;

    // Marks the cached face stale and asks for a repaint, which redraws it.
    void InvalidateFace();
    // Copies the face back over the last pointer, whose reach is AReach
    // canvas pixels; the canvas pixels wiped.
    TRect ErasePointer(int32_t AReach);
    // Where the ticks stand now, in canvas pixels.
    TTickGeometry TickGeometry() const;
    // Readies the face bitmap of ASize canvas pixels for the face steps
    // (DialPaintCycle.cpp).
    std::optional<TSharedFaceKey> PrepareBitmap(TPoint ASize, bool AThemed);
    // The background and the shaded button on the face bitmap.
    void DrawFace();
    // What the pixels of a face bitmap of ASize canvas pixels depend on,
    // when this dial may share them with like dials (DialSharedFace.cpp);
    // none when it may not.
    std::optional<TSharedFaceKey> SharedFaceKey(TPoint ASize, bool AThemed) const;
    // The shaded button's part of that, for the face layer (DialFace.cpp).
    TFaceButtonKey ButtonKey() const;
    // The look's part of it, for a bitmap AHeight canvas pixels high.
    TLookFaceKey LookFaceKey(int32_t AHeight) const;

    // ---- The look (DialLook.h), made at the first call of Look().
    TDialLook& Look();
    TDialLook* LookIfAny() const { return FLook.get(); }
    // Where the face's square stands in the client area, in logical pixels:
    // at the top left, or in the middle for a centred look.
    TPoint FaceOffset() const;
    // The logical pixels a look wants beyond the face's square on each side,
    // which the largest radius that fits leaves free: a value arc's band
    // past the ticks, and the labels' room.
    int32_t LookRoom() const;
    // The face bitmap's size in canvas pixels: the face's square, or the
    // client area too for a centred look.
    TPoint BitmapSize(int AScale) const;
    // The flat face on the face bitmap, for DrawFace (DialFlatFace.cpp).
    void DrawFlatFace();
    // The labels on the face bitmap (DialScaleLabels.cpp). Their words may
    // come from a handler, which may delete the dial: false when it did,
    // and then nothing of the dial may be touched again.
    bool DrawLabels();
    // Draws what a look adds under the pointer on the control's canvas, the
    // pointer's old box AWiped (canvas pixels) just wiped: the skin, then
    // the value arc. True when the skin stands in for the pointer.
    bool PaintLookUnderPointer(const TRect& AWiped);
    // The control's canvas was covered with the face bitmap: it shows no arc
    // and no skin.
    void ForgetShownLook();
    // The value's words changed: labels drawn with them are stale.
    void WordsChanged();
    // The face's labels were drawn in another font or palette than the
    // dial's now.
    bool LabelsStale() const;
    // Marks the face bitmap stale when what it was drawn with changed since,
    // whoever changed it: the paint scale (another screen), the labels'
    // font or palette. True when the face is stale, for whatever reason.
    bool FaceStale(int AScale);

    std::unique_ptr<TBitmap> FBitmap;
    TRect FBitmapRect;
    // The distinct lines of the ticks: made at the first face paint.
    std::unique_ptr<TTickLineCache> FTickLines;
    // Set while the face steps run for a bitmap that took the pixels of a
    // like dial's face: they have nothing left to draw.
    bool FFaceAdopted = false;
    // The paint scale the bitmap was last drawn at.
    int FBitmapScale = 1;
    bool FBitmapInvalid = true;
    int32_t FButtonEdge = 5;
    // Left −1: no pointer drawn yet.
    TRect FPointerRect{-1, 0, 0, 0};
    TColor FPointerColor = clBtnText;
    TColor FPointerColorOff = clGrayText;
    int32_t FPointerSize = 33;
    TDialPointerShape FPointerShape = psLine;

private:
    // The value arc on the control's canvas (DialValueArc.cpp): its ends
    // now, the canvas rectangles where it changed since it was last drawn,
    // and drawing it within AClip.
    TArcEnds ArcEnds() const;
    std::vector<TRect> ArcChanges(const TArcEnds& AEnds) const;
    void DrawValueArc(const TArcEnds& AEnds, const std::vector<TRect>& AClip);
    // Copies the face bitmap over ARect of the control's canvas.
    void Wipe(const TRect& ARect);
    // The skin on the control's canvas (DialSkinFace.cpp): the face's
    // square in canvas pixels, and the skin's picture in it where it
    // changed since it was laid last and within AWiped; the canvas
    // rectangles laid.
    TRect FaceSquare() const;
    std::vector<TRect> DrawSkin(const std::vector<TRect>& AWiped);
    TSkinView SkinView() const;

    TCustomDialButtonPrivate& D;
    std::unique_ptr<TDialLook> FLook;
};

} // namespace rotaview
