/*
 * Formats log lines and hands them, like error tags, to function pointers that start out null, so
 * a call before registration does nothing.
 */
#include "game/world/log_hooks.h"

#include <cstdarg>
#include <cstdio>

namespace {

WorldLogWriter gDebugWriter = nullptr;
WorldLogWriter gCriticalWriter = nullptr;
ClientErrorReporter gErrorReporter = nullptr;

void Write(WorldLogWriter first, WorldLogWriter second, const char* format, std::va_list args) {
    // Tested first so that no text is formatted when nobody listens.
    if (first == nullptr && second == nullptr) {
        return;
    }
    // Formatted once and shared, as a va_list cannot be walked a second time without a copy. The
    // buffer lives only for this call, so a writer that keeps the line must copy it.
    char line[1024];
    std::vsnprintf(line, sizeof(line), format, args);
    if (first != nullptr) {
        first(line);
    }
    if (second != nullptr) {
        second(line);
    }
}

}  // namespace

void SetWorldLogWriters(WorldLogWriter debug, WorldLogWriter critical) {
    gDebugWriter = debug;
    gCriticalWriter = critical;
}

void WorldDebugLog(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Write(gDebugWriter, nullptr, format, args);
    va_end(args);
}

void WorldCriticalLog(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Write(gCriticalWriter, nullptr, format, args);
    va_end(args);
}

void WorldCriticalAndDebugLog(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Write(gCriticalWriter, gDebugWriter, format, args);
    va_end(args);
}

void SetClientErrorReporter(ClientErrorReporter reporter) { gErrorReporter = reporter; }

void WorldReportClientError(const char* tag) {
    if (gErrorReporter != nullptr) gErrorReporter(tag);
}
