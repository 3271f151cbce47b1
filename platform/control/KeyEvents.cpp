// TKeyEvents: the handlers of the shared key events and the hooks that fire
// them (KeyEvents.h).
#include "platform/control/KeyEvents.h"

#include <utility>

TKeyEvents::TKeyEvents(QObject* ASender)
    : FSender(ASender)
{
}

TKeyEvents::~TKeyEvents() = default;

TKeyEvent TKeyEvents::OnKeyDown() const
{
    return FOnKeyDown;
}

void TKeyEvents::SetOnKeyDown(TKeyEvent AHandler)
{
    FOnKeyDown = std::move(AHandler);
}

TKeyPressEvent TKeyEvents::OnKeyPress() const
{
    return FOnKeyPress;
}

void TKeyEvents::SetOnKeyPress(TKeyPressEvent AHandler)
{
    FOnKeyPress = std::move(AHandler);
}

TKeyEvent TKeyEvents::OnKeyUp() const
{
    return FOnKeyUp;
}

void TKeyEvents::SetOnKeyUp(TKeyEvent AHandler)
{
    FOnKeyUp = std::move(AHandler);
}

void TKeyEvents::KeyDown(uint16_t& AKey, TShiftState AShift)
{
    if (FOnKeyDown)
        FOnKeyDown(FSender, AKey, AShift);
}

void TKeyEvents::KeyPress(char16_t& AKey)
{
    if (FOnKeyPress)
        FOnKeyPress(FSender, AKey);
}

void TKeyEvents::KeyUp(uint16_t& AKey, TShiftState AShift)
{
    if (FOnKeyUp)
        FOnKeyUp(FSender, AKey, AShift);
}
