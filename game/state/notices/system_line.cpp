/*
 * Formats a line into a 512-byte stack buffer, cutting longer text, and passes it to the installed
 * sink, which must copy what it keeps.
 */
#include "game/state/notices/system_line.h"

#include <cstdarg>
#include <cstdio>

namespace {
SystemLineSink g_sink = nullptr;
}

void SetSystemLineSink(SystemLineSink sink) { g_sink = sink; }

void ShowSystemLine(const char* format, ...) {
    if (g_sink == nullptr) return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    g_sink(line);
}
