// The paint cycle: a full paint lays the background, copies the cached face
// over it and draws the frame and the pointer on top; the face bitmap is
// redrawn first when it is stale (or always under themes, where the corners
// show what lies behind the control).
//
// Everything is drawn in canvas pixels, PaintScale() of them per logical
// pixel (DialScaledDrawing.h).
//
// A step may run a handler (the labels' words, the owner-drawn pointer, a
// subclass's override of a step), and a handler may delete the dial: each
// level that holds the dial's canvas, painter or bitmap stops as soon as a
// step it called deleted it, and the level above learns of it from its own
// watch, so nothing of the dial is touched again on the way out.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"
#include "dial/internal/DialScaledDrawing.h"

#include "platform/LivePointer.h"
#include "platform/canvas/PaintScale.h"
#include "platform/canvas/Themes.h"

#include <QScopeGuard>

#include <optional>

void TCustomDialButton::Paint()
{
    if (ControlState() & csCreating)
        return;
    TCanvas& C = *Canvas();
    C.Brush.Color = ParentBrushColor();
    C.Brush.Style = bsSolid;
    const TRect Client = ClientRect();
    if (rotaview::ThemeServicesEnabled() && parentWidget() && (ControlStyle() & csParentBackground))
        PaintParentBackground(Client);
    else
        C.FillRect(CanvasRect(Client));
    const TLivePointer<TCustomDialButton> Self(this);
    PaintBitmap();
    if (!Self)
        return;
    C.Draw(0, 0, *d->Painter().FBitmap);
    d->Painter().ForgetShownLook();
    PaintFrame();
    if (!Self)
        return;
    PaintPointer();
}

void TCustomDialButton::PaintFrame()
{
    TCanvas& C = *Canvas();
    TRect R = d->FaceRect();
    InflateRect(R, -1, -1);
    const TRect Frame = CanvasRect(R);
    C.Brush.Style = bsClear;
    // Under themes the background need not be one colour; the face bitmap's
    // corner holds what lies behind the frame's top-left corner.
    if (rotaview::ThemeServicesEnabled()) {
        const TLivePointer<TCustomDialButton> Self(this);
        PaintBitmap();
        if (!Self)
            return;
        C.Pen.Color = d->Painter().FBitmap->Canvas()->Pixel(0, 0);
    } else {
        C.Pen.Color = ParentBrushColor();
    }
    // In the background colour: wipes out an earlier focus rectangle.
    rotaview::ScaledRectOutline(C, Frame, PaintScale());
    C.Brush.Style = bsSolid;
    if (Focused())
        C.DrawFocusRect(Frame, PaintScale());
}

TBitmap* TCustomDialButton::Bitmap() const { return d->Painter().FBitmap.get(); }
bool TCustomDialButton::BitmapInvalid() const { return d->Painter().FBitmapInvalid; }

void TCustomDialButton::PaintBitmap()
{
    rotaview::TDialFacePainter& P = d->Painter();
    if (!P.FBitmap) {
        P.FBitmap = std::make_unique<TBitmap>();
        P.FBitmapInvalid = true;
    }
    // System colours in the face resolve as the control's own canvas resolves
    // them, so face, ticks and pointer agree.
    P.FBitmap->Canvas()->SetPalette(&palette());

    // In canvas pixels.
    const int K = PaintScale();
    // The labels' room follows the font's height: the radius is fitted to
    // the new font before the face is drawn in it.
    if (P.LabelsStale())
        d->FitRadius();
    P.FaceStale(K);
    // Under themes the face is drawn afresh at every paint over what the
    // canvas holds behind it. A look's smooth edges, labels and arc would be
    // laid over their own copy there (and a frame drawn outside a paint
    // copies the arc too), so a dial with a look keeps its face until it goes
    // stale, as without themes.
    const bool Themed = rotaview::ThemeServicesEnabled();
    if (!P.FBitmapInvalid && (!Themed || P.LookIfAny()))
        return;
    const std::optional<rotaview::TSharedFaceKey> Unshared = P.PrepareBitmap(P.BitmapSize(K), Themed);
    const TLivePointer<TCustomDialButton> Self(this);
    const auto Adopted = qScopeGuard([&P, &Self] {
        if (Self)
            P.FFaceAdopted = false;
    });
    PaintFace();
    if (!Self)
        return;
    PaintTicks();
    if (!Self || !P.DrawLabels())
        return;
    if (Unshared) {
        P.FBitmap->Canvas()->EndPaint();
        rotaview::TSharedFaces::Instance().Keep(*Unshared, *P.FBitmap);
    }
}

// A face drawn at another scale is stale (the control went to a screen of
// another density), and labels drawn in another font or colour.
bool rotaview::TDialFacePainter::FaceStale(int AScale)
{
    if (AScale != FBitmapScale) {
        FBitmapScale = AScale;
        FBitmapInvalid = true;
    }
    if (LabelsStale())
        FBitmapInvalid = true;
    return FBitmapInvalid;
}

// A face that a like dial has drawn already is taken as it is, its pixels
// shared, and the face steps find it drawn (FFaceAdopted). Otherwise the
// bitmap gets its size and, under themes, what lies behind the control; the
// key returned is the one to keep the face under once it is drawn.
std::optional<rotaview::TSharedFaceKey> rotaview::TDialFacePainter::PrepareBitmap(TPoint ASize, bool AThemed)
{
    std::optional<TSharedFaceKey> Key = SharedFaceKey(ASize, AThemed);
    const TBitmap* Shared = Key ? TSharedFaces::Instance().Find(*Key) : nullptr;
    FBitmapRect = rotaview::Rect(0, 0, ASize.X, ASize.Y);
    FFaceAdopted = Shared != nullptr;
    if (Shared) {
        FBitmap->Assign(*Shared);
        return std::nullopt;
    }
    if (FBitmap->Width() != ASize.X || FBitmap->Height() != ASize.Y) {
        FBitmap->SetWidth(ASize.X);
        FBitmap->SetHeight(ASize.Y);
    }
    // Under themes the corners outside the round face show what lies behind
    // the control, so the background is taken from the control's canvas.
    if (AThemed)
        FBitmap->Canvas()->CopyRect(FBitmapRect, *D.FDial->Canvas(), FBitmapRect);
    return Key;
}
