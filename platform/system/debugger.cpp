/*
 * Detects a tracer by reading the process's status text and scanning it line by line for the
 * tracer field, and raises the breakpoint signal.
 */
#include "platform/system/debugger.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

int ParseTracerPid(const char* statusText)
{
    static const char kField[] = "TracerPid:";
    const char* at = statusText;
    while (at != nullptr && *at != '\0') {
        // Compared at line starts only, so the name inside another line does not match.
        if (std::strncmp(at, kField, sizeof(kField) - 1) == 0) {
            const char* value = at + sizeof(kField) - 1;
            char* end = nullptr;
            long pid = std::strtol(value, &end, 10);
            if (end == value || pid < 0 || pid > 0x7FFFFFFF)
                return 0;
            return static_cast<int>(pid);
        }
        at = std::strchr(at, '\n');
        if (at != nullptr)
            ++at;
    }
    return 0;
}

bool IsDebuggerPresent()
{
    std::ifstream status("/proc/self/status");
    // An unreadable status file counts as no debugger.
    if (!status)
        return false;
    std::string text((std::istreambuf_iterator<char>(status)), std::istreambuf_iterator<char>());
    return ParseTracerPid(text.c_str()) != 0;
}

// With no tracer or handler, SIGTRAP ends the process.
void DebugBreak() { std::raise(SIGTRAP); }
