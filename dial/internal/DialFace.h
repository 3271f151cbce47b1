// The shaded face of the dial: the colour mixing of its shading, and the
// cache that keeps the shaded button drawn on a layer of its own. Not
// installed.
#pragma once

#include "dial/Export.h"
#include "platform/Types.h"
#include "platform/canvas/Bitmap.h"

#include <memory>
#include <vector>

namespace rotaview {

// Mixes two resolved colours channel by channel: A × Weight + B × (1 − Weight),
// each channel truncated.
ROTAVIEW_DIAL_AUTOTEST_EXPORT TColor BlendColors(TColor A, TColor B, double Weight);

// Everything the shaded button's pixels depend on: the face square and
// radius, the shading's edge, the resolved colours of face, highlight and
// outline (the outline is the tick colour too), the pen width of the bitmap
// canvas the face's ellipses are drawn with, and the paint scale. The face
// layer is kept under it, and a shared face's key holds it.
struct TFaceButtonKey {
    int32_t Size = 0;
    int32_t Radius = 0;
    int32_t ButtonEdge = 0;
    TColor Face = 0;
    TColor Highlight = 0;
    TColor Outline = 0;
    int PenWidth = 0;
    int Scale = 0;
    bool operator==(const TFaceButtonKey&) const = default;
};

// The shaded button alone on a transparent layer of the bitmap's size, in
// the very device coordinates it has on the bitmap: laid over the bitmap,
// what shows through is what the wedges left uncovered, so the pixels are
// those of drawing the wedges on the bitmap itself. Under themes the face is
// painted twice per paint, and its wedges cost far more than laying a layer.
// One store serves every dial: dials of one size and colours share a layer.
class TFaceLayerCache {
public:
    static TFaceLayerCache& Instance();

    // The layer, ASide canvas pixels square, for AKey: one kept when it was
    // drawn for the same key, else a new one. Asked afresh at each paint, so
    // no event that changes the face has to remember to drop it.
    TBitmap& LayerFor(int32_t ASide, const TFaceButtonKey& AKey);

private:
    static std::unique_ptr<TBitmap> NewLayer(int32_t ASide, const TFaceButtonKey& AKey);

    struct TEntry {
        int32_t Side = 0;
        TFaceButtonKey Key;
        std::unique_ptr<TBitmap> Layer;
    };
    // Most recent last.
    std::vector<TEntry> FEntries;
};

} // namespace rotaview
