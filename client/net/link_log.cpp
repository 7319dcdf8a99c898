/*
 * Formats log lines on the stack and passes them to one replaceable writer.
 */
#include "client/net/link_log.h"

#include <cstdarg>

namespace {

LinkLogWriter g_writer = nullptr;

}  // namespace

void SetLinkLogWriter(LinkLogWriter writer) { g_writer = writer; }

void LinkLog(LinkLogTarget target, const char* format, ...) {
    // Without a writer the arguments are not even formatted.
    if (g_writer == nullptr) return;
    char line[1024];
    std::va_list arguments;
    va_start(arguments, format);
    FormatBoundedV(line, sizeof line, format, arguments);
    va_end(arguments);
    // The line lives only during this call, so a writer that keeps it must copy it.
    g_writer(target, line);
}
