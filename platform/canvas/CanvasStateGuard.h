/// \file
/// A guard that puts parts of a canvas's drawing state back however the
/// drawing in its scope ends: the viewport origin, the pen's width, the clip.
#pragma once

#include "platform/Types.h"
#include "platform/canvas/Canvas.h"

/// Puts the parts of a canvas's drawing state named at its making back when
/// it goes out of scope.
class TCanvasStateGuard {
public:
    /// The parts a guard puts back; combine them with |.
    enum TPart : unsigned {
        /// The viewport origin as it was when the guard was made.
        cgOrigin = 1,
        /// The pen's width as it was when the guard was made.
        cgPenWidth = 2,
        /// No clip: whatever clip the scope set is lifted.
        cgClip = 4,
    };

    /// Guards the TPart flags in AParts of ACanvas, as they are now.
    TCanvasStateGuard(TCanvas& ACanvas, unsigned AParts)
        : FCanvas(ACanvas)
        , FParts(AParts)
        , FOrigin(ACanvas.ViewportOrg())
        , FPenWidth(ACanvas.Pen.Width)
    {
    }
    ~TCanvasStateGuard()
    {
        if (FParts & cgClip)
            FCanvas.ClearClip();
        if (FParts & cgPenWidth)
            FCanvas.Pen.Width = FPenWidth;
        if (FParts & cgOrigin)
            FCanvas.SetViewportOrg(FOrigin.X, FOrigin.Y);
    }
    TCanvasStateGuard(const TCanvasStateGuard&) = delete;
    TCanvasStateGuard& operator=(const TCanvasStateGuard&) = delete;

private:
    TCanvas& FCanvas;
    unsigned FParts;
    TPoint FOrigin;
    int FPenWidth;
};
