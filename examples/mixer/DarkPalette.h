// A dark palette for the mixer's --dark option: a way to see the window,
// and its dials, on a dark desktop without changing the desktop.
#pragma once

#include <QPalette>

namespace mixer {

// Dark grey surfaces, light text, a blue highlight; the disabled group
// greyed further.
QPalette DarkPalette();

} // namespace mixer
