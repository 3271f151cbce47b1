// Whether controls take their themed drawing paths.
#pragma once

// Asked afresh at every call: true unless the application runs the classic
// "Windows" style.
bool ThemeServicesEnabled();
