// The pointer, the frame and the paint cycle. (Drawing comes next; for now
// the operations keep their checks and draw nothing.)
#include "dial/DialButton.h"

#include <algorithm>

int32_t Min3(int32_t A, int32_t B, int32_t C)
{
    return std::min({A, B, C});
}

int32_t Max3(int32_t A, int32_t B, int32_t C)
{
    return std::max({A, B, C});
}

void TCustomDialButton::Paint()
{
    if (ControlState() & csCreating)
        return;
    TCustomControl::Paint();
}

void TCustomDialButton::PaintFrame()
{
}

void TCustomDialButton::PaintPointer()
{
    if (!HandleAllocated())
        return;
}

void TCustomDialButton::SetState(bool AValue)
{
    if (AValue == FState)
        return;
    FState = AValue;
    PaintPointer();
}

void TCustomDialButton::SetPointerColorOn(TColor AValue)
{
    if (AValue == FPointerColor)
        return;
    FPointerColor = AValue;
    if (FState)
        PaintPointer();
}

void TCustomDialButton::SetPointerColorOff(TColor AValue)
{
    if (AValue == FPointerColorOff)
        return;
    FPointerColorOff = AValue;
    if (!FState)
        PaintPointer();
}

void TCustomDialButton::SetPointerSize(int32_t AValue)
{
    AValue = std::clamp(AValue, 1, 100);
    if (AValue == FPointerSize)
        return;
    FPointerSize = AValue;
    PaintPointer();
}

void TCustomDialButton::SetPointerShape(TDialPointerShape AValue)
{
    if (AValue == FPointerShape)
        return;
    FPointerShape = AValue;
    Invalidate();
}
