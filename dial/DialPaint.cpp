// Face and tick painting into the cached bitmap. (Drawing comes next; for
// now the operations keep their checks and draw nothing.)
#include "dial/DialButton.h"

TColor BlendColors(TColor A, TColor B, double Weight)
{
    const long double W = Weight;
    const long double Inverse = double(1.0 - Weight);
    TColor Result = 0;
    for (int Shift = 0; Shift <= 16; Shift += 8) {
        const long double Mixed = ((A >> Shift) & 0xFF) * W + ((B >> Shift) & 0xFF) * Inverse;
        Result |= (TColor(int64_t(Mixed)) & 0xFF) << Shift;
    }
    return Result;
}

void TCustomDialButton::PaintBitmap()
{
}

void TCustomDialButton::PaintFace()
{
}

void TCustomDialButton::PaintTicks()
{
}

void TCustomDialButton::PaintTick(TCanvas*, TDialTick& ATick)
{
    ATick.Changed = false;
}

void TCustomDialButton::SetButtonEdge(int32_t AValue)
{
    AValue = std::clamp(AValue, 0, 100);
    if (AValue == FButtonEdge)
        return;
    FButtonEdge = AValue;
    if (FBitmapInvalid)
        return;
    FBitmapInvalid = true;
    Invalidate();
}
