// Running a handler from inside Qt's event delivery.
//
// An exception must not unwind through Qt's own frames, which are built
// without clean-up for it: it ends here and is shown as the application
// shows any failed handler. The same rule as the base control's own input
// handling, for the pop-up menu, the alignment and the drag, which run
// their handlers from event filters and menu actions.
#pragma once

#include "Application.h"

#include <exception>

namespace rotaview {

// True when AHook returned normally.
template <class F> bool Guarded(F&& AHook)
{
    try {
        AHook();
        return true;
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

} // namespace rotaview
