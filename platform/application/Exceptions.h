/// \file
/// Exceptions of the platform layer and the message texts they carry.
#pragma once

#include "platform/Export.h"

#include <stdexcept>
#include <string>

/// Raised for an operation that the object's state does not allow.
class ROTAVIEW_PLATFORM_EXPORT EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Raised when the system cannot provide a resource such as a timer.
class ROTAVIEW_PLATFORM_EXPORT EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// \name Message texts
/// Message texts, formatted with printf-style conversions.
///@{
/// A range whose ends would cross; \%s is the class name.
inline constexpr const char* SPropertyOutOfRange = "%s property out of range";
/// A value outside a range; the two \%d are its ends.
inline constexpr const char* SOutOfRange = "Value must be between %d and %d";
/// No timer could be started.
inline constexpr const char* SNoTimers = "Not enough timers available";
///@}

namespace rotaview {

/// Formats a message text; the result is never truncated.
ROTAVIEW_PLATFORM_EXPORT std::string Format(const char* AFormat, ...) __attribute__((format(printf, 1, 2)));

} // namespace rotaview
