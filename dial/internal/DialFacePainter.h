// TDialFacePainter: what the dial's picture keeps: the cached face bitmap
// (face and ticks), the distinct tick lines, the pointer's looks and the box
// it last covered, and the steps that draw them. Not installed.
//
// Its steps are spread by what they draw: the paint cycle and the bitmap
// (DialPaintCycle.cpp), the shaded face (DialFace.cpp), a face shared with
// like dials (DialSharedFace.cpp), the ticks (DialTickLines.cpp) and the
// pointer (DialPointer.cpp).
#pragma once

#include "dial/DialButton.h"
#include "dial/internal/DialSharedFace.h"
#include "dial/internal/DialTickLines.h"

#include <memory>
#include <optional>

namespace rotaview {

class TCustomDialButtonPrivate;

class TDialFacePainter {
public:
    explicit TDialFacePainter(TCustomDialButtonPrivate& AOwner);
    ~TDialFacePainter();
    TDialFacePainter(const TDialFacePainter&) = delete;
    TDialFacePainter& operator=(const TDialFacePainter&) = delete;

    // Marks the cached face stale and asks for a repaint, which redraws it.
    void InvalidateFace();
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
    // The shaded button's part of that, for the face layer (DialFace.cpp).
    TFaceButtonKey ButtonKey() const;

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
    TCustomDialButtonPrivate& D;
};

} // namespace rotaview
