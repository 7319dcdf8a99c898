#include "platform/system/clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

// The newest tick GetTickCount returned (0: none yet).
std::atomic<std::uint32_t> g_newestTick{0};

} // namespace

std::uint32_t GetTickCount()
{
    const auto tick = static_cast<std::uint32_t>(static_cast<std::uint64_t>(MonotonicNanoseconds()) / 1000000u);
    g_newestTick.store(tick, std::memory_order_relaxed);
    return tick;
}

std::uint32_t GetRecentTickCount()
{
    const std::uint32_t newest = g_newestTick.load(std::memory_order_relaxed);
    return newest != 0 ? newest : GetTickCount();
}

std::int64_t GetPerformanceCounter() { return MonotonicNanoseconds(); }

std::int64_t GetPerformanceFrequency() { return kNanosecondsPerSecond; }

void Sleep(std::uint32_t milliseconds)
{
    timespec remaining{static_cast<time_t>(milliseconds / 1000),
                       static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}
