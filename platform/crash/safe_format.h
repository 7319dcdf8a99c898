#pragma once

#include <cstdarg>
#include <cstddef>

// printf-style formatting without the C library, for the crash path
// (async-signal-safe). Conversions: %d %i %u %x %X %c %s %%, the flags '0' and
// '-', a width, and the sizes l, ll and z. The result is always terminated and
// cut to fit; returns its length.
std::size_t SafeFormatV(char* buffer, std::size_t size, const char* format, std::va_list arguments);
std::size_t SafeFormat(char* buffer, std::size_t size, const char* format, ...);
