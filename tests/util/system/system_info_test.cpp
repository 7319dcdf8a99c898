/*
 * Checks the code given to a Windows version, the size of physical memory and the loading of the
 * process memory query. The version cases use fixed numbers; the other tests ask the running
 * system.
 */
#include "util/system/system_info.h"

#include "platform/system/memory_status.h"

#include <gtest/gtest.h>

TEST(SystemInfo, VersionCodes)
{
    // The platform counts as well as the number: 4.10 gives 2 on Win9x but 0 on NT. Versions
    // without a code, such as NT 6.1, give 0.
    struct Case {
        int platform, major, minor, code;
    } const cases[] = {
        {kOsPlatformWin9x, 4, 0, 1}, {kOsPlatformWin9x, 4, 10, 2}, {kOsPlatformWin9x, 4, 90, 3},
        {kOsPlatformNT, 3, 51, 4},   {kOsPlatformNT, 4, 0, 5},     {kOsPlatformNT, 5, 0, 6},
        {kOsPlatformNT, 5, 1, 7},    {kOsPlatformNT, 5, 2, 8},     {kOsPlatformNT, 6, 0, 9},
        {kOsPlatformNT, 6, 1, 0},    {kOsPlatformNT, 10, 0, 0},    {kOsPlatformWin9x, 5, 1, 0},
        {kOsPlatformNT, 4, 10, 0},   {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        OsVersion version;
        version.platform = c.platform;
        version.major = c.major;
        version.minor = c.minor;
        EXPECT_EQ(WindowsVersionCode(version), c.code) << c.major << "." << c.minor;
    }
}

TEST(SystemInfo, PhysicalMemoryInMegabytes)
{
    int megabytes = GetPhysicalMemoryMB();
    EXPECT_GT(megabytes, 0);
    // Shifting by 20 divides by 1048576 and rounds down, so a part of a megabyte is dropped.
    EXPECT_EQ(static_cast<std::uint64_t>(megabytes), GetPhysicalMemoryBytes() >> 20);
}

TEST(SystemInfo, ProcessMemoryQueryLoadsAndUnloads)
{
    EXPECT_FALSE(IsPsapiLoaded());
    EXPECT_TRUE(LoadPsapi());
    EXPECT_TRUE(IsPsapiLoaded());
    UnloadPsapi();
    EXPECT_FALSE(IsPsapiLoaded());
}
