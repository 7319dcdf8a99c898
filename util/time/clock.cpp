#include "util/time/clock.h"

#include "platform/system/clock.h"

namespace {

std::int64_t gFrequency = 0;
std::int64_t gCounterAtStart = 0;
std::uint64_t gBaseTime = 0;
float gSecondsPerCount = 0.0f;

} // namespace

void InitTimer()
{
    gFrequency = GetPerformanceFrequency();
    gCounterAtStart = GetPerformanceCounter();
    // The tick count times 10 as a 32-bit product, as the clock always did.
    gBaseTime = static_cast<std::uint32_t>(GetTickCount() * 10u);
    gSecondsPerCount = gFrequency > 0 ? 1.0f / static_cast<float>(gFrequency) : 0.0f;
}

std::uint64_t ComposeTime(std::int64_t counterNow, std::int64_t counterAtStart,
                          std::int64_t frequency, std::uint64_t baseTime)
{
    std::int64_t countsPerUnit = frequency / 10000;
    if (countsPerUnit <= 0)
        return baseTime; // a clock that was never set up stands still
    std::int64_t elapsed = counterNow - counterAtStart;
    if (elapsed < 0)
        elapsed = 0;
    return baseTime + static_cast<std::uint64_t>(elapsed / countsPerUnit);
}

std::uint64_t GetTime()
{
    return ComposeTime(GetPerformanceCounter(), gCounterAtStart, gFrequency, gBaseTime);
}

float GetPerformanceTime()
{
    return static_cast<float>(GetPerformanceCounter() - gCounterAtStart) * gSecondsPerCount;
}
