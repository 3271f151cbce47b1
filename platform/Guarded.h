// Guarded: runs code called from inside Qt's own frames.
#pragma once

#include "Application.h"

#include <exception>
#include <utility>

// Runs a hook called from Qt's event delivery or meta-object system. An
// exception must not unwind through Qt's own frames, which are built without
// clean-up for it: it ends here and is shown as the application shows any
// failed handler. True when the hook returned normally.
template <class F> bool Guarded(F&& AHook)
{
    try {
        std::forward<F>(AHook)();
        return true;
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}
