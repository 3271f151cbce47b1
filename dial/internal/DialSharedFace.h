// Faces drawn once and shared: the description of everything a face
// bitmap's pixels depend on, and the process-wide store of the faces drawn
// for such descriptions. Not installed.
//
// A console of dials mostly shows one face many times over: one size, one
// set of colours, one tick list. The first dial draws it; every like dial
// takes the same pixels through TBitmap::Assign, which shares them until one
// of the dials draws on its own bitmap.
#pragma once

#include "dial/DialTicks.h"
#include "dial/internal/DialFace.h"
#include "platform/Types.h"
#include "platform/canvas/Bitmap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace rotaview {

// What a look beyond the classic one adds to a face bitmap's pixels: the
// bitmap's height (the key's Side is its width), where the face's square
// stands in it, the face's style with its rim colour, and whether a skin
// stands in for the face, which leaves the bitmap without one.
struct TLookFaceKey {
    int32_t Height = 0;
    TPoint Offset;
    int Style = 0;
    TColor Rim = 0;
    bool Skinned = false;
    bool operator==(const TLookFaceKey&) const = default;
};

// Everything the pixels of a freshly painted face bitmap depend on: its
// side, the shaded button (geometry, scale, colours and the pen width the
// face and ticks are drawn with; its outline colour is the ticks' colour),
// the resolved background, the arc, the tick list and the theme path.
struct TSharedFaceKey {
    int32_t Side = 0;
    TFaceButtonKey Button;
    TColor Background = 0;
    bool Themed = false;
    int32_t Min = 0;
    int32_t Max = 0;
    uint16_t MinAngle = 0;
    uint16_t MaxAngle = 0;
    double Skew = 1.0;
    bool Inverted = false;
    TTickStyle TickStyle = tsNone;
    TDialTickList::TRule Rule;
    std::vector<std::pair<int32_t, int32_t>> RuleLengths;
    std::vector<std::pair<int32_t, int32_t>> Records;
    TLookFaceKey Look;

    bool operator==(const TSharedFaceKey& AOther) const;
};

// The faces drawn so far, each kept while a dial shows it and a few more
// after, for dials that come back to them. Main thread only, as painting.
class TSharedFaces {
public:
    static TSharedFaces& Instance();

    // The face drawn for AKey; none when there is none yet.
    const TBitmap* Find(const TSharedFaceKey& AKey) const;
    // Keeps ABitmap's pixels (shared, not copied) as the face of AKey.
    void Keep(const TSharedFaceKey& AKey, const TBitmap& ABitmap);

private:
    struct TEntry {
        TSharedFaceKey Key;
        std::unique_ptr<TBitmap> Face;
    };
    // Most recent last.
    std::vector<TEntry> FEntries;
};

} // namespace rotaview
