// Turning the dial: steps, mouse, auto-repeat, keyboard and click. (Input
// handling comes next; for now the hooks run their base versions.)
#include "dial/DialButton.h"

void TCustomDialButton::StepUp(TShiftState AShift)
{
    if (AShift & ssShift)
        SetPosition(int32_t(std::clamp<int64_t>(int64_t(FPosition) + FLargeChange, INT32_MIN, INT32_MAX)));
    else if (AShift & ssCtrl)
        SetPosition(FMax);
    else
        SetPosition(int32_t(std::clamp<int64_t>(int64_t(FPosition) + FSmallChange, INT32_MIN, INT32_MAX)));
}

void TCustomDialButton::StepDown(TShiftState AShift)
{
    if (AShift & ssShift)
        SetPosition(int32_t(std::clamp<int64_t>(int64_t(FPosition) - FLargeChange, INT32_MIN, INT32_MAX)));
    else if (AShift & ssCtrl)
        SetPosition(FMin);
    else
        SetPosition(int32_t(std::clamp<int64_t>(int64_t(FPosition) - FSmallChange, INT32_MIN, INT32_MAX)));
}

void TCustomDialButton::RepeatTimerTick(QObject*)
{
}

void TCustomDialButton::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y)
{
    TCustomControl::MouseDown(AButton, AShift, X, Y);
}

void TCustomDialButton::MouseMove(TShiftState AShift, int X, int Y)
{
    TCustomControl::MouseMove(AShift, X, Y);
}

void TCustomDialButton::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y)
{
    TCustomControl::MouseUp(AButton, AShift, X, Y);
}

void TCustomDialButton::Click()
{
    TCustomControl::Click();
}

void TCustomDialButton::KeyDown(uint16_t& AKey, TShiftState AShift)
{
    TCustomControl::KeyDown(AKey, AShift);
}
