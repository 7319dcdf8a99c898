#pragma once

#include <cstdarg>
#include <cstddef>

// Formatting and copying into a buffer of a given size. The result is always
// terminated and cut to fit; nothing is written past size bytes. Each returns
// false when the text had to be cut (or size is 0, when nothing is written).

#if defined(__GNUC__)
#define UTIL_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define UTIL_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

bool FormatBounded(char* buffer, std::size_t size, const char* format, ...)
    UTIL_PRINTF_FORMAT(3, 4);
bool FormatBoundedV(char* buffer, std::size_t size, const char* format, std::va_list arguments);

bool CopyBounded(char* buffer, std::size_t size, const char* text);

// Appends text to the terminated contents of the buffer.
bool AppendBounded(char* buffer, std::size_t size, const char* text);
