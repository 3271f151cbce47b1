// Whether controls take their themed drawing paths.
#pragma once

#include "Export.h"

// Asked afresh at every call: true unless the application runs the classic
// "Windows" style.
ROTAVIEW_PLATFORM_EXPORT bool ThemeServicesEnabled();
