// The lines the tick marks draw, computed apart from any canvas: the tick
// list reduced to its distinct lines, and a cache that keeps them while
// neither the list nor the geometry changes. Not installed.
#pragma once

#include "dial/DialTicks.h"
#include "dial/internal/DialArc.h"
#include "platform/canvas/Canvas.h"

#include <optional>
#include <vector>

namespace rotaview {

// Where the ticks stand: the value range on its arc, the centre in canvas
// pixels, the face radius in logical pixels and the paint scale. A tick of
// length L runs from Scale × Radius to Scale × (Radius + L) from the centre.
struct TTickGeometry {
    TDialArc Arc;
    TPoint Center;
    int32_t Radius = 0;
    int Scale = 1;
    bool operator==(const TTickGeometry&) const = default;
};

// One line to draw: a tick that draws it, and its end points in canvas
// pixels.
struct TTickLine {
    TDialTick Tick;
    TPoint Inner;
    TPoint Outer;
};

// The line of one tick.
ROTAVIEW_DIAL_AUTOTEST_EXPORT TTickLine LineOf(const TDialTick& ATick, const TTickGeometry& AGeometry);

// Draws ALine in its tick's colour, at the geometry's scale.
void DrawLine(TCanvas& ACanvas, const TTickLine& ALine, const TTickGeometry& AGeometry);

// The distinct lines of AList's ticks in list order, each once: ticks whose
// ends fall on the same pixels draw the same line (every tick has the same
// colour). Drawing them gives the pixels of drawing every tick. Where the
// automatic ticks are denser than the arc has angles they are walked by
// angle, so the work is bounded by the arc, not by the number of ticks.
ROTAVIEW_DIAL_AUTOTEST_EXPORT std::vector<TTickLine> DistinctLines(const TDialTickList& AList, const TTickGeometry& AGeometry);

// The distinct lines of the last list and geometry asked for, kept until
// either changes: a face redrawn for a new colour or button edge draws the
// same lines again.
class ROTAVIEW_DIAL_AUTOTEST_EXPORT TTickLineCache {
public:
    const std::vector<TTickLine>& LinesFor(const TDialTickList& AList, const TTickGeometry& AGeometry);

    // Hands the tick of each line to ADraw; while it runs, LineInHand gives
    // that line, so a drawing step handed only the tick need not work out
    // its ends again.
    template <class F> void ForEachLine(const TDialTickList& AList, const TTickGeometry& AGeometry, F&& ADraw)
    {
        struct TRelease {
            const TTickLine*& In;
            ~TRelease() { In = nullptr; }
        } Release{FInHand};
        for (const TTickLine& Line : LinesFor(AList, AGeometry)) {
            FInHand = &Line;
            ADraw(Line.Tick);
        }
    }
    // The line being handed out, when ATick is its tick; else none.
    const TTickLine* LineInHand(const TDialTick& ATick) const
    {
        return FInHand && FInHand->Tick.Value == ATick.Value && FInHand->Tick.Length == ATick.Length
                       && FInHand->Tick.Color == ATick.Color
                   ? FInHand
                   : nullptr;
    }
    // The geometry of the lines being handed out.
    const TTickGeometry& GeometryInHand() const { return FKey->Geometry; }

private:
    struct TKey {
        uint64_t Revision = 0;
        TTickGeometry Geometry;
        bool operator==(const TKey&) const = default;
    };
    std::optional<TKey> FKey;
    std::vector<TTickLine> FLines;
    const TTickLine* FInHand = nullptr;
};

} // namespace rotaview
