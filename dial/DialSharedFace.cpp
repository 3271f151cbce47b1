// Faces drawn once and shared (DialSharedFace.h): which dials may share a
// face, the description of their face, and the store that keeps the faces
// drawn.
#include "dial/internal/DialSharedFace.h"
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialLook.h"

#include "platform/canvas/Colors.h"

#include <algorithm>
#include <typeinfo>

namespace {

// Tick lists longer than this are drawn by their dial: comparing them would
// cost about what drawing them does.
constexpr size_t MostSharedTicks = 64;
// Faces no dial shows any more, kept for dials that come back to them.
constexpr size_t KeptUnused = 4;

bool SameRule(const TDialTickList::TRule& A, const TDialTickList::TRule& B)
{
    return A.First == B.First && A.Step == B.Step && A.Count == B.Count;
}

// The background the face bitmap is painted on, resolved; clNone when it is
// a pattern, whose pixels differ from dial to dial.
TColor FaceBackground(const TCustomDialButton& ADial, bool AThemed)
{
    if (AThemed && ADial.parentWidget() && (ADial.ControlStyle() & csParentBackground))
        return ADial.ParentBackgroundColor();
    return ColorToRGB(ADial.ParentBrushColor(), ADial.palette());
}

// The tick list into AKey; false when a tick has a colour of its own, which
// the key does not describe.
bool DescribeTicks(const TDialTickList& ATicks, rotaview::TSharedFaceKey& AKey)
{
    AKey.Rule = ATicks.Rule();
    for (const auto& [Value, Changed] : ATicks.RuleLengths())
        AKey.RuleLengths.emplace_back(Value, Changed.Length);
    for (const TDialTick& Record : ATicks.Records()) {
        if (Record.Color != clBtnText)
            return false;
        AKey.Records.emplace_back(Record.Value, Record.Length);
    }
    return true;
}

} // namespace

bool rotaview::TSharedFaceKey::operator==(const TSharedFaceKey& B) const
{
    return Side == B.Side && Button == B.Button && Background == B.Background && Themed == B.Themed && Min == B.Min && Max == B.Max && MinAngle == B.MinAngle && MaxAngle == B.MaxAngle && Skew == B.Skew && Inverted == B.Inverted
           && TickStyle == B.TickStyle && SameRule(Rule, B.Rule) && RuleLengths == B.RuleLengths
           && Records == B.Records && Look == B.Look;
}

rotaview::TSharedFaces& rotaview::TSharedFaces::Instance()
{
    static TSharedFaces Faces;
    return Faces;
}

const TBitmap* rotaview::TSharedFaces::Find(const TSharedFaceKey& AKey) const
{
    for (auto Entry = FEntries.rbegin(); Entry != FEntries.rend(); ++Entry)
        if (Entry->Key == AKey)
            return Entry->Face.get();
    return nullptr;
}

void rotaview::TSharedFaces::Keep(const TSharedFaceKey& AKey, const TBitmap& ABitmap)
{
    auto Face = std::make_unique<TBitmap>();
    Face->Assign(ABitmap);
    FEntries.push_back(TEntry{AKey, std::move(Face)});
    // A face whose pixels only the store holds is shown by no dial; the
    // most recent few of those stay.
    size_t Unused = 0;
    for (auto Entry = FEntries.rbegin(); Entry != FEntries.rend(); ++Entry)
        Unused += Entry->Face->Image().isDetached();
    for (auto Entry = FEntries.begin(); Entry != FEntries.end() && Unused > KeptUnused;) {
        if (Entry->Face->Image().isDetached()) {
            Entry = FEntries.erase(Entry);
            --Unused;
        } else {
            ++Entry;
        }
    }
}

rotaview::TLookFaceKey rotaview::TDialFacePainter::LookFaceKey(int32_t AHeight) const
{
    TLookFaceKey Key{AHeight, FaceOffset(), 0, 0, false};
    if (!FLook)
        return Key;
    Key.Style = FLook->FFaceStyle;
    if (FLook->FFaceStyle == TCustomDialButton::fsFlat)
        Key.Rim = ColorToRGB(clMid, D.FDial->palette());
    Key.Skinned = FLook->Skinned();
    return Key;
}

// Only the dial classes themselves share: a subclass may draw the face its
// own way in any painting step.
std::optional<rotaview::TSharedFaceKey> rotaview::TDialFacePainter::SharedFaceKey(TPoint ASize, bool AThemed) const
{
    const TCustomDialButton& Dial = *D.FDial;
    const TDialValue& Value = D.Value();
    const TDialTickMarks& Marks = D.TickMarks();
    if (typeid(Dial) != typeid(TDialButton) && typeid(Dial) != typeid(TCustomDialButton))
        return std::nullopt;
    TCanvas& C = *FBitmap->Canvas();
    const TColor Background = FaceBackground(Dial, AThemed);
    // A moved origin or a clip leaves parts of the bitmap as they were
    // before, which differ from dial to dial.
    const bool MovedOrigin = C.ViewportOrg().X != 0 || C.ViewportOrg().Y != 0;
    // Labels come from the value's words, which a handler may give.
    if (C.HasClip() || MovedOrigin || Background == clNone
        || Marks.FTicks.Records().size() + Marks.FTicks.RuleLengths().size() > MostSharedTicks
        || (FLook && FLook->FScaleLabels > 0))
        return std::nullopt;
    TSharedFaceKey Key;
    Key.Side = ASize.X;
    Key.Look = LookFaceKey(ASize.Y);
    Key.Button = ButtonKey();
    Key.Background = Background;
    Key.Themed = AThemed;
    Key.Min = Value.FMin;
    Key.Max = Value.FMax;
    Key.MinAngle = Value.FMinAngle;
    Key.MaxAngle = Value.FMaxAngle;
    Key.Skew = D.Arc().Skew;
    Key.Inverted = D.Arc().Inverted;
    Key.TickStyle = Marks.FTickStyle;
    if (!DescribeTicks(Marks.FTicks, Key))
        return std::nullopt;
    return Key;
}
