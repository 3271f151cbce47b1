// TKeyEvents: the handlers of the shared key events and the hooks that fire
// them (KeyEvents.h).
#include "platform/control/KeyEvents.h"

#include <utility>

struct TKeyEvents::THandlers {
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
};

TKeyEvents::TKeyEvents(QObject* ASender)
    : FSender(ASender)
{
}

// Defined here because the unique_ptr needs the complete THandlers to delete it.
TKeyEvents::~TKeyEvents() = default;

TKeyEvents::THandlers& TKeyEvents::Handlers()
{
    // Only the setters come through here; the getters and hooks test the pointer themselves, so
    // reading or firing an event allocates nothing.
    if (!FHandlers)
        FHandlers = std::make_unique<THandlers>();
    return *FHandlers;
}

TKeyEvent TKeyEvents::OnKeyDown() const
{
    // With no handlers made yet, the result is an empty event, the same as one never set.
    return FHandlers ? FHandlers->OnKeyDown : nullptr;
}

void TKeyEvents::SetOnKeyDown(TKeyEvent AHandler)
{
    Handlers().OnKeyDown = std::move(AHandler);
}

TKeyPressEvent TKeyEvents::OnKeyPress() const
{
    return FHandlers ? FHandlers->OnKeyPress : nullptr;
}

void TKeyEvents::SetOnKeyPress(TKeyPressEvent AHandler)
{
    Handlers().OnKeyPress = std::move(AHandler);
}

TKeyEvent TKeyEvents::OnKeyUp() const
{
    return FHandlers ? FHandlers->OnKeyUp : nullptr;
}

void TKeyEvents::SetOnKeyUp(TKeyEvent AHandler)
{
    Handlers().OnKeyUp = std::move(AHandler);
}

void TKeyEvents::KeyDown(uint16_t& AKey, TShiftState AShift)
{
    // The second test covers an object that has set only other key events. The key goes by
    // reference, so a handler's change or 0 reaches the dispatch that called the hook.
    if (FHandlers && FHandlers->OnKeyDown)
        FHandlers->OnKeyDown(FSender, AKey, AShift);
}

void TKeyEvents::KeyPress(char16_t& AKey)
{
    if (FHandlers && FHandlers->OnKeyPress)
        FHandlers->OnKeyPress(FSender, AKey);
}

void TKeyEvents::KeyUp(uint16_t& AKey, TShiftState AShift)
{
    if (FHandlers && FHandlers->OnKeyUp)
        FHandlers->OnKeyUp(FSender, AKey, AShift);
}
