// The printf-style formatting of the platform's exception messages
// (Exceptions.h).
#include "platform/application/Exceptions.h"

#include <cstdarg>
#include <cstdio>

// Measures the text, then writes it into a string of that size; a formatting error gives an empty
// string.
std::string rotaview::Format(const char* AFormat, ...)
{
    va_list Args;
    va_start(Args, AFormat);
    // Measuring uses up its list, so it gets a copy.
    va_list Copy;
    va_copy(Copy, Args);
    const int Needed = std::vsnprintf(nullptr, 0, AFormat, Copy);
    va_end(Copy);
    std::string Result;
    if (Needed > 0) {
        // Room for vsnprintf's terminator: three characters need 4 bytes, then shrink to 3.
        Result.resize(size_t(Needed) + 1);
        std::vsnprintf(Result.data(), Result.size(), AFormat, Args);
        Result.resize(size_t(Needed));
    }
    va_end(Args);
    return Result;
}
