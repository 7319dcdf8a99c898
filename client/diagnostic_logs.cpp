#include "client/diagnostic_logs.h"

#include <cstdarg>
#include <cstdio>

void DebugLog(const char* format, ...) {
    // provisional: the full log writes to debug.log in the documents user folder
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void CriticalLog(const char* format, ...) {
    // provisional: the full log writes to critical.log in the documents user folder
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}
