#include "client/diagnostics/diagnostic_logs.h"

#include <cstdarg>

#include "client/net/link_log.h"
#include "util/folders/data_folders.h"

namespace {

std::FILE* g_debugLog = nullptr;
std::FILE* g_criticalLog = nullptr;

void WriteText(std::FILE* file, const char* line) {
    if (file == nullptr) return;
    std::fputs(line, file);
    std::fflush(file);
}

void WriteLine(std::FILE* file, const char* format, std::va_list arguments) {
    if (file == nullptr) return;
    char line[1024];
    FormatBoundedV(line, sizeof line, format, arguments);
    WriteText(file, line);
}

// The writer the network floor logs through.
void WriteLinkLine(LinkLogTarget target, const char* line) {
    if (target != LinkLogTarget::Debug) WriteText(g_criticalLog, line);
    if (target != LinkLogTarget::Critical) WriteText(g_debugLog, line);
}

bool Open(std::FILE*& file, const char* name) {
    SetLinkLogWriter(WriteLinkLine);
    if (file != nullptr) std::fclose(file);
    file = OpenUserFile(name, "w", kDocumentsFolder);
    return file != nullptr;
}

void Close(std::FILE*& file) {
    if (file != nullptr) std::fclose(file);
    file = nullptr;
}

}  // namespace

bool OpenDebugLog() { return Open(g_debugLog, "debug.log"); }

bool OpenCriticalLog() { return Open(g_criticalLog, "critical.log"); }

void CloseLogs() {
    Close(g_debugLog);
    Close(g_criticalLog);
}

bool IsDebugLogOpen() { return g_debugLog != nullptr; }

void DebugLog(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    WriteLine(g_debugLog, format, arguments);
    va_end(arguments);
}

void CriticalLog(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    WriteLine(g_criticalLog, format, arguments);
    va_end(arguments);
}

void CriticalAndDebugLog(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list copy;
    va_copy(copy, arguments);
    WriteLine(g_criticalLog, format, arguments);
    WriteLine(g_debugLog, format, copy);
    va_end(copy);
    va_end(arguments);
}
