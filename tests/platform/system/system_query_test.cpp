/*
 * Checks ParseOsRelease on fixed texts with known answers, and runs the memory, processor, user
 * name and clock queries on the live machine, where results are held to loose bounds or to what
 * the C library reports.
 */
#include "platform/system/local_time.h"
#include "platform/system/memory_status.h"
#include "platform/system/os_version.h"
#include "platform/system/processor_info.h"
#include "platform/system/user_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

TEST(OsVersion, ParsesReleaseTexts)
{
    // A part that cannot be read counts as 0: "3.x" gives 3 and 0, while a negative or overflowing
    // major number gives 0 for both parts.
    struct Case {
        const char* release;
        int major, minor;
    } const cases[] = {
        {"6.1.0-18-amd64", 6, 1}, {"5.15.0", 5, 15}, {"4", 4, 0},   {"3.x", 3, 0},
        {"", 0, 0},               {"abc", 0, 0},     {"-1.2", 0, 0}, {"99999999999.1", 0, 0},
    };
    for (const Case& c : cases) {
        OsVersion version = ParseOsRelease(c.release);
        EXPECT_EQ(version.major, c.major) << c.release;
        EXPECT_EQ(version.minor, c.minor) << c.release;
        EXPECT_EQ(version.platform, kOsPlatformNT);
    }
    EXPECT_EQ(ParseOsRelease(nullptr).major, 0);
    EXPECT_GT(GetOsVersion().major, 0);
}

TEST(SystemQueries, ReportThisMachine)
{
    EXPECT_GT(GetPhysicalMemoryBytes(), 1u << 20);
    ProcessMemoryCounters counters;
    ASSERT_TRUE(GetProcessMemoryInfo(counters));
    EXPECT_GT(counters.workingSetSize, 0u);
    EXPECT_GE(counters.pagefileUsage, counters.workingSetSize);
    EXPECT_GE(GetProcessorCount(), 1);
}

TEST(SystemQueries, UserNameFromTheUserDatabase)
{
    const passwd* entry = getpwuid(geteuid());
    // An account without a database entry falls back to USER, and to an empty name when that is
    // unset too.
    if (entry != nullptr)
        EXPECT_EQ(GetUserName(), entry->pw_name);
    else
        EXPECT_EQ(GetUserName(), std::getenv("USER") != nullptr ? std::getenv("USER") : "");
}

TEST(SystemQueries, LocalTimeMatchesTheCLibrary)
{
    std::time_t before = std::time(nullptr);
    SystemTime now = GetLocalTime();
    std::tm parts{};
    localtime_r(&before, &parts);
    // Year and month are compared exactly; the smaller fields can change between the two clock
    // reads, so they are only held to their ranges.
    EXPECT_EQ(now.year, parts.tm_year + 1900);
    EXPECT_EQ(now.month, parts.tm_mon + 1);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
    EXPECT_LT(now.hour, 24);
    EXPECT_LT(now.minute, 60);
    // A leap second may be reported as 60.
    EXPECT_LT(now.second, 61);
    EXPECT_LT(now.milliseconds, 1000);
}
