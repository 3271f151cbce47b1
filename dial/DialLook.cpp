// The dial's look beyond the classic one (DialLook.h): its properties, the
// block made at the first write, and where the face stands when the look
// needs room around it.
//
// A write that changes nothing makes no block: a program that sets every
// property to its default keeps a classic dial.
#include "dial/internal/DialLook.h"

#include "dial/internal/DialButtonPrivate.h"

#include "platform/canvas/Skin.h"

#include <QFontMetrics>

#include <algorithm>

using rotaview::TDialLook;

namespace {

// The dial's look, or the defaults while it has none.
const TDialLook& LookOf(const rotaview::TCustomDialButtonPrivate& ADial)
{
    static const TDialLook Defaults;
    const TDialLook* Look = ADial.Painter().LookIfAny();
    return Look ? *Look : Defaults;
}

} // namespace

TDialLook& rotaview::TDialFacePainter::Look()
{
    if (!FLook)
        FLook = std::make_unique<TDialLook>();
    return *FLook;
}

int32_t rotaview::LookReach(const TDialLook& ALook)
{
    constexpr int32_t LongestTick = 10;
    if (ALook.FValueArc == TCustomDialButton::vaNone)
        return LongestTick;
    return std::max(LongestTick, 1 + ALook.FValueArcWidth);
}

// Labels get two lines of the dial's font: those beside the face are as
// wide as their words, but any above and below fit, and short ones beside.
int32_t rotaview::TDialFacePainter::LookRoom() const
{
    if (!FLook)
        return 0;
    int32_t Room = std::max(0, LookReach(*FLook) - (TCustomDialButton::RimMargin - 1));
    if (FLook->FScaleLabels > 0)
        Room += 2 * QFontMetrics(D.FDial->font()).height() + LabelGap;
    return Room;
}

// Alignment, when a program set it, places the face; else a look with
// labels or an arc centres it; else it sits at the top left corner.
TPoint rotaview::TDialFacePainter::FaceOffset() const
{
    if (D.FaceAligned())
        return D.FacePlacedAt(D.FDial->Alignment());
    if (!FLook || !FLook->Centred())
        return TPoint{0, 0};
    return D.FacePlacedAt(Qt::AlignCenter);
}

TPoint rotaview::TDialFacePainter::BitmapSize(int AScale) const
{
    const int32_t Side = AScale * (D.FSize + 1);
    if (!D.FaceAligned() && (!FLook || !FLook->Centred()))
        return TPoint{Side, Side};
    return TPoint{std::max(Side, AScale * D.FDial->ClientWidth()), std::max(Side, AScale * D.FDial->ClientHeight())};
}

void rotaview::TDialFacePainter::ForgetShownLook()
{
    if (!FLook)
        return;
    FLook->FArcShown.reset();
    FLook->FSkinShown.reset();
}

void rotaview::TDialFacePainter::WordsChanged()
{
    if (FLook && FLook->FScaleLabels > 0)
        InvalidateFace();
}

bool rotaview::TDialFacePainter::LabelsStale() const
{
    return FLook && FLook->FScaleLabels > 0
           && (FLook->FLabelFont != D.FDial->font() || FLook->FLabelPalette != D.FDial->palette().cacheKey());
}

TDialValueArc TCustomDialButton::ValueArc() const { return LookOf(*d).FValueArc; }
TColor TCustomDialButton::ValueArcColor() const { return LookOf(*d).FValueArcColor; }
int32_t TCustomDialButton::ValueArcWidth() const { return LookOf(*d).FValueArcWidth; }
int32_t TCustomDialButton::ScaleLabels() const { return LookOf(*d).FScaleLabels; }
TDialFaceStyle TCustomDialButton::FaceStyle() const { return LookOf(*d).FFaceStyle; }
QString TCustomDialButton::SkinFile() const { return LookOf(*d).FSkinFile; }

// The arc's kind moves the face in a control larger than its square, so the
// whole dial is drawn afresh.
void TCustomDialButton::SetValueArc(TDialValueArc AValue)
{
    if (AValue == ValueArc())
        return;
    d->Painter().Look().FValueArc = AValue;
    d->Painter().InvalidateFace();
    d->LookRoomChanged();
}

void TCustomDialButton::SetValueArcColor(TColor AValue)
{
    if (AValue == ValueArcColor())
        return;
    d->Painter().Look().FValueArcColor = AValue;
    Invalidate();
}

// Labels stand beyond a wide arc, so the face is drawn afresh when they
// are shown.
void TCustomDialButton::SetValueArcWidth(int32_t AValue)
{
    AValue = std::clamp(AValue, 1, TDialLook::MostValueArcWidth);
    if (AValue == ValueArcWidth())
        return;
    d->Painter().Look().FValueArcWidth = AValue;
    if (d->Painter().Look().FScaleLabels > 0)
        d->Painter().InvalidateFace();
    else
        Invalidate();
    d->LookRoomChanged();
}

void TCustomDialButton::SetScaleLabels(int32_t AValue)
{
    AValue = std::max(AValue, 0);
    if (AValue == ScaleLabels())
        return;
    d->Painter().Look().FScaleLabels = AValue;
    d->Painter().InvalidateFace();
    d->LookRoomChanged();
}

void TCustomDialButton::SetFaceStyle(TDialFaceStyle AValue)
{
    if (AValue == FaceStyle())
        return;
    d->Painter().Look().FFaceStyle = AValue;
    d->Painter().InvalidateFace();
}

// The skin is read before anything changes: a file that cannot be used
// raises and leaves the dial as it was.
void TCustomDialButton::SetSkinFile(const QString& AValue)
{
    if (AValue == SkinFile())
        return;
    std::shared_ptr<const TSkin> Skin = AValue.isEmpty() ? nullptr : TSkin::Load(AValue);
    TDialLook& Look = d->Painter().Look();
    Look.FSkinFile = AValue;
    Look.FSkin = std::move(Skin);
    d->Painter().InvalidateFace();
}
