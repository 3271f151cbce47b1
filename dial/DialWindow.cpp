// The dial as a window: border style, focus frame, colour reactions and the
// end of loading.
#include "dial/DialButton.h"

void TCustomDialButton::CreateParams(TCreateParams& AParams)
{
    TCustomControl::CreateParams(AParams);
    if (FBorderStyle == bsSingle)
        AParams.Style |= WS_BORDER;
    if (Ctl3D() && FBorderStyle == bsSingle) {
        AParams.Style &= ~WS_BORDER;
        AParams.ExStyle |= WS_EX_STATICEDGE;
    }
}

void TCustomDialButton::SetBorderStyle(TBorderStyle AValue)
{
    if (AValue == FBorderStyle)
        return;
    FBorderStyle = AValue;
    if (HandleAllocated()) {
        RecreateWnd();
        PaintFrame();
    }
}

void TCustomDialButton::FocusGained()
{
    TCustomControl::FocusGained();
    if (HandleAllocated())
        PaintFrame();
}

void TCustomDialButton::FocusLost()
{
    TCustomControl::FocusLost();
    if (HandleAllocated())
        PaintFrame();
}

void TCustomDialButton::ColorChanged()
{
    FBitmapInvalid = true;
    TCustomControl::ColorChanged();
}

void TCustomDialButton::ParentColorChanged()
{
    FBitmapInvalid = true;
    TCustomControl::ParentColorChanged();
}

void TCustomDialButton::Ctl3DChanged()
{
    TCustomControl::Ctl3DChanged();
    FBitmapInvalid = true;
    RecreateWnd();
}

void TCustomDialButton::SysColorChanged()
{
    // Every change of the system colours reaches the dial, so its face is
    // rebuilt from the current ones at the next paint.
    InvalidateFace();
}

void TCustomDialButton::Loaded()
{
    TCustomControl::Loaded();
    DoChange();
}
