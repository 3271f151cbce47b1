// The flat face (fsFlat): a disc in the dial's colour with a thin rim in the
// palette's mid colour, drawn smoothly on the face bitmap in the box the
// shaded button takes, with no shading and no ButtonEdge. The ticks go over
// it as over the shaded face; the pointer's smooth shapes are the
// pointer's (DialPointer.cpp).
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialLook.h"

#include "platform/canvas/CanvasStateGuard.h"

void rotaview::TDialFacePainter::DrawFlatFace()
{
    TCanvas& C = *FBitmap->Canvas();
    const TCanvasStateGuard Origin(C, TCanvasStateGuard::cgOrigin);
    C.SetViewportOrg(0, 0);
    const int K = D.FDial->PaintScale();
    const TPoint Centre = D.CanvasCenter();
    // The face's box is 2R + 1 logical pixels about the centre's block.
    const TExactPoint Middle{Centre.X + K / 2.0, Centre.Y + K / 2.0};
    C.SmoothDisc(Middle, K * (D.FRadius + 0.5), D.FDial->Color(), K, clMid);
}
