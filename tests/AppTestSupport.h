// Test support for the program's main window: TMainFormScope, which names a
// test's window as the program's Form1 for as long as the test holds it.
#pragma once

#include "app/Unit1.h"

// The window's code may reach the window through the global Form1, as the
// program sets it up. The scope clears it again on every way out of a test,
// early returns of failed assertions too, so no later test finds Form1
// pointing at a window that is gone.
class TMainFormScope {
public:
    explicit TMainFormScope(TForm1& AForm) { Form1 = &AForm; }
    ~TMainFormScope() { Form1 = nullptr; }

    TMainFormScope(const TMainFormScope&) = delete;
    TMainFormScope& operator=(const TMainFormScope&) = delete;
};
