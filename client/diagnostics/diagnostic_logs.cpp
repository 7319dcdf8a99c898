#include "client/diagnostics/diagnostic_logs.h"

#include <sys/file.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>

#include "client/net/link_log.h"
#include "util/folders/data_folders.h"

namespace {

std::FILE* g_debugLog = nullptr;
std::FILE* g_criticalLog = nullptr;

// One write() of the whole line to a log opened for appending: the system
// appends it in one piece, so a second client writing the same log never
// cuts it.
void WriteText(std::FILE* file, const char* line) {
    if (file == nullptr) return;
    // A line the disk refuses is lost; the run goes on.
    const ssize_t written = write(fileno(file), line, std::strlen(line));
    (void)written;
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

// Each run starts the log empty, unless another client has it open (it
// holds a shared lock on it for its whole run): then this one appends to it.
bool Open(std::FILE*& file, const char* name) {
    SetLinkLogWriter(WriteLinkLine);
    if (file != nullptr) std::fclose(file);
    file = OpenUserFile(name, "ae", kDocumentsFolder);
    if (file == nullptr) return false;
    const int descriptor = fileno(file);
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ftruncate(descriptor, 0) != 0) {
        std::fclose(file);
        file = nullptr;
        return false;
    }
    flock(descriptor, LOCK_SH);
    return true;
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
