// The dial as a window: border style, focus frame, colour reactions and the
// end of loading.
#include "dial/DialButton.h"
#include "dial/internal/DialButtonPrivate.h"

void TCustomDialButton::CreateParams(TCreateParams& AParams)
{
    TCustomControl::CreateParams(AParams);
    if (d->FBorderStyle == bsSingle)
        AParams.Style |= WS_BORDER;
    if (Ctl3D() && d->FBorderStyle == bsSingle) {
        AParams.Style &= ~WS_BORDER;
        AParams.ExStyle |= WS_EX_STATICEDGE;
    }
}

TBorderStyle TCustomDialButton::BorderStyle() const { return d->FBorderStyle; }

void TCustomDialButton::SetBorderStyle(TBorderStyle AValue)
{
    if (AValue == d->FBorderStyle)
        return;
    d->FBorderStyle = AValue;
    if (HandleAllocated()) {
        // The focus frame the new window draws may run the labels' handler,
        // which may delete the dial.
        const TLivePointer<TCustomDialButton> Self(this);
        RecreateWnd();
        if (Self)
            PaintFrame();
    }
}

void TCustomDialButton::FocusGained()
{
    const TLivePointer<TCustomDialButton> Self(this);
    TCustomControl::FocusGained();
    if (Self && HandleAllocated())
        PaintFrame();
}

void TCustomDialButton::FocusLost()
{
    const TLivePointer<TCustomDialButton> Self(this);
    TCustomControl::FocusLost();
    if (Self && HandleAllocated())
        PaintFrame();
}

void TCustomDialButton::ColorChanged()
{
    d->Painter().FBitmapInvalid = true;
    TCustomControl::ColorChanged();
}

void TCustomDialButton::ParentColorChanged()
{
    d->Painter().FBitmapInvalid = true;
    TCustomControl::ParentColorChanged();
}

void TCustomDialButton::Ctl3DChanged()
{
    TCustomControl::Ctl3DChanged();
    d->Painter().FBitmapInvalid = true;
    RecreateWnd();
}

void TCustomDialButton::SysColorChanged()
{
    // Every change of the system colours reaches the dial, so its face is
    // rebuilt from the current ones at the next paint.
    d->Painter().InvalidateFace();
}

void TCustomDialButton::Loaded()
{
    TCustomControl::Loaded();
    DoChange();
}
