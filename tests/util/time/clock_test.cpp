#include "util/time/clock.h"

#include "platform/system/clock.h"

#include <gtest/gtest.h>

TEST(Clock, ComposesCounterAndBaseTime)
{
    struct Case {
        std::int64_t now, start, frequency;
        std::uint64_t base, expected;
    } const cases[] = {
        {1000, 1000, 10000000, 500, 500},           // at start: the base time
        {1000 + 10000000, 1000, 10000000, 500, 10500}, // one second later
        {1999, 1000, 10000000, 0, 0},               // under one unit
        {2000, 1000, 10000000, 0, 1},
        {5000000000, 0, 1000000000, 0, 50000},      // nanosecond counter
        {10, 0, 9999, 7, 7},                        // frequency below one unit per tick
        {0, 100, 10000000, 70, 70},                 // never runs backwards
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeTime(c.now, c.start, c.frequency, c.base), c.expected)
            << c.now << " " << c.start << " " << c.frequency;
}

TEST(Clock, RunsInTenthsOfMillisecondsFromTheTickCount)
{
    std::uint32_t ticks = GetTickCount();
    InitTimer();
    std::uint64_t first = GetTime();
    // Near the tick count times 10 (as a 32-bit product).
    std::uint32_t base = static_cast<std::uint32_t>(ticks * 10u);
    EXPECT_GE(first, base);
    EXPECT_LT(first, static_cast<std::uint64_t>(base) + 10000);

    Sleep(20);
    std::uint64_t second = GetTime();
    // 20 ms are about 200 units; busy machines may add a lot.
    EXPECT_GE(second - first, 195u);
    EXPECT_LT(second - first, 20000u);

    float seconds = GetPerformanceTime();
    EXPECT_GE(seconds, 0.0195f);
    EXPECT_LT(seconds, 10.0f);
}

TEST(Clock, PlatformCountersAgree)
{
    EXPECT_GT(GetPerformanceFrequency(), 0);
    std::int64_t counter = GetPerformanceCounter();
    std::uint32_t ticks = GetTickCount();
    Sleep(5);
    EXPECT_GE(GetPerformanceCounter() - counter, GetPerformanceFrequency() * 5 / 1000);
    EXPECT_GE(GetTickCount() - ticks, 4u);
}
