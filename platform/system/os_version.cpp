/*
 * Takes the kernel's release text from uname and parses its leading numbers; the platform field
 * keeps its default throughout.
 */
#include "platform/system/os_version.h"

#include <cstdlib>
#include <sys/utsname.h>

OsVersion ParseOsRelease(const char* release)
{
    OsVersion version;
    if (release == nullptr)
        return version;
    char* end = nullptr;
    long major = std::strtol(release, &end, 10);
    // No digits leaves end at the start; the version then stays 0.0.
    if (end == release || major < 0 || major > 0xFFFF)
        return version;
    long minor = 0;
    if (*end == '.') {
        const char* minorText = end + 1;
        minor = std::strtol(minorText, &end, 10);
        // A bad minor number does not discard the major: "5.x" gives 5.0.
        if (end == minorText || minor < 0 || minor > 0xFFFF)
            minor = 0;
    }
    version.major = static_cast<int>(major);
    version.minor = static_cast<int>(minor);
    return version;
}

OsVersion GetOsVersion()
{
    utsname names{};
    if (uname(&names) != 0)
        return OsVersion{};
    return ParseOsRelease(names.release);
}
