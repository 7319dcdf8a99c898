/*
 * Answers start-up's questions about memory and the system version by turning platform values into
 * small numbers. The process-memory query counts as loaded while its pointer is set.
 */
#include "util/system/system_info.h"

#include "platform/system/memory_status.h"

namespace {

using ProcessMemoryQuery = bool (*)(ProcessMemoryCounters&);

// The process-memory query, present while loaded.
ProcessMemoryQuery gGetProcessMemoryInfo = nullptr;

} // namespace

// Part of a megabyte is dropped; 8589934592 bytes give 8192.
int GetPhysicalMemoryMB() { return static_cast<int>(GetPhysicalMemoryBytes() >> 20); }

bool LoadPsapi()
{
    // One trial call decides whether the query works here; the pointer is set only after it
    // succeeds.
    ProcessMemoryCounters probe;
    if (!GetProcessMemoryInfo(probe))
        return false;
    gGetProcessMemoryInfo = &GetProcessMemoryInfo;
    return true;
}

void UnloadPsapi() { gGetProcessMemoryInfo = nullptr; }

bool IsPsapiLoaded() { return gGetProcessMemoryInfo != nullptr; }

int WindowsVersionCode(const OsVersion& version)
{
    struct Entry {
        int platform, major, minor, code;
    };
    static const Entry kCodes[] = {
        {kOsPlatformWin9x, 4, 0, 1}, {kOsPlatformWin9x, 4, 10, 2}, {kOsPlatformWin9x, 4, 90, 3},
        {kOsPlatformNT, 3, 51, 4},   {kOsPlatformNT, 4, 0, 5},     {kOsPlatformNT, 5, 0, 6},
        {kOsPlatformNT, 5, 1, 7},    {kOsPlatformNT, 5, 2, 8},     {kOsPlatformNT, 6, 0, 9},
    };
    for (const Entry& entry : kCodes) {
        // Platform, major and minor must all match exactly: NT 5.1 gives 7, but NT 6.1 is not in
        // the table and gives 0, not the code of 6.0.
        if (entry.platform == version.platform && entry.major == version.major &&
            entry.minor == version.minor)
            return entry.code;
    }
    return 0;
}

int GetWindowsVersion() { return WindowsVersionCode(GetOsVersion()); }
