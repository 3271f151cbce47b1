/// \file
/// TKeyEvents: the key events that controls and forms share, OnKeyDown,
/// OnKeyPress and OnKeyUp, and the key hooks that fire them.
///
/// A control's key dispatch (KeyDispatch.cpp) offers every key to the
/// previewing forms first and then to the control, through the key hooks of
/// each; their base versions here fire the events with the control or the
/// form as the sender.
#pragma once

#include "platform/Events.h"
#include "platform/Export.h"

#include <cstdint>
#include <memory>

class QObject;

/// The key events of a control or a form, OnKeyDown, OnKeyPress and
/// OnKeyUp, and the hooks that fire them.
class ROTAVIEW_PLATFORM_EXPORT TKeyEvents {
public:
    ///@{
    /// The key's virtual-key code and the Shift state as it goes down; a
    /// handler may change the key, and 0 ends the key there.
    TKeyEvent OnKeyDown() const;
    void SetOnKeyDown(TKeyEvent AHandler);
    ///@}
    ///@{
    /// Each character a key press types; a handler may change it, and #0
    /// swallows it.
    TKeyPressEvent OnKeyPress() const;
    void SetOnKeyPress(TKeyPressEvent AHandler);
    ///@}
    ///@{
    /// The key and the Shift state at its release.
    TKeyEvent OnKeyUp() const;
    void SetOnKeyUp(TKeyEvent AHandler);
    ///@}

protected:
    /// ASender: the control or form the events are sent by.
    explicit TKeyEvents(QObject* ASender);
    virtual ~TKeyEvents();
    TKeyEvents(const TKeyEvents&) = delete;
    TKeyEvents& operator=(const TKeyEvents&) = delete;

    ///@{
    /// The key hooks, each firing its event in the base version.
    virtual void KeyDown(uint16_t& AKey, TShiftState AShift);
    virtual void KeyPress(char16_t& AKey);
    virtual void KeyUp(uint16_t& AKey, TShiftState AShift);
    ///@}

private:
    struct THandlers;
    // The handlers, made when one is first set: most controls set none.
    THandlers& Handlers();

    QObject* const FSender;
    std::unique_ptr<THandlers> FHandlers;
};
