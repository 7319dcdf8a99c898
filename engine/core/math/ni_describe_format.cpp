/*
 * Builds a formatted string of exactly the needed length by running the formatter twice, first to
 * measure and then to write.
 */
#include "engine/core/math/ni_describe_format.h"

#include <cstdarg>
#include <cstdio>

std::string NiFormatLine(const char* pcFormat, ...)
{
    va_list args;
    va_start(args, pcFormat);
    // Measuring consumes args, so the second pass needs its own copy, taken beforehand.
    va_list argsCopy;
    va_copy(argsCopy, args);
    const int iLength = std::vsnprintf(nullptr, 0, pcFormat, args);
    va_end(args);
    std::string kLine;
    // Empty output and a formatting error (negative length) both give an empty string.
    if (iLength > 0) {
        kLine.resize(static_cast<size_t>(iLength));
        // The extra 1 is for the terminating zero, which lands on the string's own terminator.
        std::vsnprintf(kLine.data(), kLine.size() + 1, pcFormat, argsCopy);
    }
    va_end(argsCopy);
    return kLine;
}
