/// \file
/// Running a handler from inside Qt's event delivery or meta-object system.
///
/// An exception must not unwind through Qt's own frames, which are built
/// without clean-up for it: it ends here and is shown as the application
/// shows any failed handler. Every place that runs a handler where an
/// exception must stop goes through it: the application's event boundary, the
/// base control's input and focus handling, the pop-up menu, the alignment,
/// the drag, the timer, the track bar, the radio group and the dial's Qt
/// properties.
#pragma once

#include "platform/application/Application.h"

#include <exception>
#include <utility>

namespace rotaview {

/// True when AHook returned normally.
template <class F> bool Guarded(F&& AHook)
{
    try {
        std::forward<F>(AHook)();
        return true;
    } catch (...) {
        rotaview::ShowException(std::current_exception());
        return false;
    }
}

} // namespace rotaview
