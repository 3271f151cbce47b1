// TDialLook: what the dial's look beyond the classic one keeps: the value
// arc, the labels on the scale, the face's style and the skin that may stand
// in for face and pointer, with the little the pointer's redraw remembers of
// them. Not installed. The face painter makes it the first time a program
// sets any of these (TDialFacePainter::Look); until then the classic look
// holds and the dial keeps nothing of it.
//
// Its steps are spread by what they draw: the properties (DialLook.cpp), the
// arc (DialValueArc.cpp), the labels (DialScaleLabels.cpp), the flat face
// (DialFlatFace.cpp) and the skin (DialSkinFace.cpp).
#pragma once

#include "dial/DialButton.h"
#include "platform/canvas/Skin.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rotaview {

// The value arc's ends: where it starts and the pointer's angle.
struct TArcEnds {
    TDialAngle From = 0;
    TDialAngle To = 0;
    bool operator==(const TArcEnds&) const = default;
};

// What of the skin the control's canvas shows: the picture, in the face's
// square of canvas pixels.
struct TSkinShown {
    TRect Square;
    TSkinView View;
};

struct TDialLook {
    static constexpr int32_t DefaultValueArcWidth = 3;
    static constexpr int32_t MostValueArcWidth = 32;
    // The flat face has no shaded rim; its pointer reaches as far as on a
    // shaded face of the default ButtonEdge.
    static constexpr int32_t FlatButtonEdge = 5;

    TDialValueArc FValueArc = TCustomDialButton::vaNone;
    TColor FValueArcColor = clHighlight;
    int32_t FValueArcWidth = DefaultValueArcWidth;
    int32_t FScaleLabels = 0;
    TDialFaceStyle FFaceStyle = TCustomDialButton::fsClassic;
    QString FSkinFile;
    std::shared_ptr<const TSkin> FSkin;

    // The arc that the control's canvas shows now; none after a full paint
    // laid the face over it, or while it shows none.
    std::optional<TArcEnds> FArcShown;
    // The skin's picture the control's canvas shows; none after a full
    // paint laid the face over it.
    std::optional<TSkinShown> FSkinShown;
    // The font the labels on the face bitmap were drawn in, and the
    // palette (its cache key) their colour came from.
    QFont FLabelFont;
    qint64 FLabelPalette = 0;

    // The face stands in the middle of the client area: its labels and a
    // wide arc take the room around it.
    bool Centred() const { return FScaleLabels > 0 || FValueArc != TCustomDialButton::vaNone; }
    // A skin stands in for the face and the pointer.
    bool Skinned() const { return FSkin != nullptr; }
};

// The logical pixels a look reaches beyond the face's rim: the value arc's
// band, when it is on, or else the longest tick.
int32_t LookReach(const TDialLook& ALook);
// Between a label and the ticks or the arc, and between two labels, in
// logical pixels.
inline constexpr int32_t LabelGap = 2;

} // namespace rotaview
