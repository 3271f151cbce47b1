// The dial's lines at a paint scale (DialScaledDrawing.h).
#include "dial/internal/DialScaledDrawing.h"

#include "platform/canvas/CanvasStateGuard.h"

#include <algorithm>
#include <cstdlib>

namespace rotaview {

TPoint BlockMiddle(TPoint APoint, int AScale)
{
    return TPoint{APoint.X + AScale / 2, APoint.Y + AScale / 2};
}

int ScaledStrokeWidth(int AWidth, int AScale)
{
    return std::max(AWidth, 1) * AScale;
}

void ScaledLine(TCanvas& ACanvas, TPoint AFrom, TPoint ATo, int AScale)
{
    if (AScale == 1) {
        ACanvas.MoveTo(AFrom.X, AFrom.Y);
        ACanvas.LineTo(ATo.X, ATo.Y);
        return;
    }
    if (ACanvas.Pen.Width > 1) {
        const TCanvasStateGuard Wide(ACanvas, TCanvasStateGuard::cgPenWidth);
        ACanvas.Pen.Width = ScaledStrokeWidth(ACanvas.Pen.Width, AScale);
        const TPoint From = BlockMiddle(AFrom, AScale);
        const TPoint To = BlockMiddle(ATo, AScale);
        ACanvas.MoveTo(From.X, From.Y);
        ACanvas.LineTo(To.X, To.Y);
        return;
    }
    // Across the line the band fills the blocks of its points; along it the
    // line starts in the middle of the first block, where the 1x line's
    // first pixel has its centre, and leaves out its last pixel as ever.
    const bool XMajor = std::abs(int64_t(ATo.X) - AFrom.X) >= std::abs(int64_t(ATo.Y) - AFrom.Y);
    const int Along = AScale / 2;
    for (int Across = 0; Across < AScale; ++Across) {
        const TPoint Shift = XMajor ? TPoint{Along, Across} : TPoint{Across, Along};
        ACanvas.MoveTo(AFrom.X + Shift.X, AFrom.Y + Shift.Y);
        ACanvas.LineTo(ATo.X + Shift.X, ATo.Y + Shift.Y);
    }
    ACanvas.MoveTo(ATo.X, ATo.Y);
}

// Nested one-pixel outlines leave no gap between them, as rings of ellipses
// would.
void ScaledRectOutline(TCanvas& ACanvas, const TRect& ARect, int AScale)
{
    for (int Inset = 0; Inset < AScale; ++Inset)
        ACanvas.Rectangle(ARect.Left + Inset, ARect.Top + Inset, ARect.Right - Inset, ARect.Bottom - Inset);
}

} // namespace rotaview
