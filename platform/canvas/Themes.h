/// \file
/// Whether controls take their themed drawing paths.
#pragma once

#include "platform/Export.h"

namespace rotaview {

/// Asked afresh at every call: true unless the application runs the classic
/// "Windows" style.
ROTAVIEW_PLATFORM_EXPORT bool ThemeServicesEnabled();

} // namespace rotaview
