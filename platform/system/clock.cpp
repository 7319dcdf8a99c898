#include "platform/system/clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

std::int64_t Nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

std::int64_t MonotonicNanoseconds() { return Nanoseconds(CLOCK_MONOTONIC); }

std::uint32_t Milliseconds(std::int64_t nanoseconds)
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(nanoseconds) / 1000000u);
}

// The newest tick GetTickCount returned (0: none yet).
std::atomic<std::uint32_t> g_newestTick{0};

} // namespace

std::uint32_t GetTickCount()
{
    const std::uint32_t tick = Milliseconds(MonotonicNanoseconds());
    g_newestTick.store(tick, std::memory_order_relaxed);
    return tick;
}

void RefreshRecentTickCount()
{
    // The coarse clock is the monotonic clock as of the kernel's last tick:
    // never ahead of a count GetTickCount returned later, so an older count
    // is left as it is rather than stepped back.
    const std::uint32_t coarse = Milliseconds(Nanoseconds(CLOCK_MONOTONIC_COARSE));
    std::uint32_t newest = g_newestTick.load(std::memory_order_relaxed);
    while ((newest == 0 || static_cast<std::int32_t>(coarse - newest) > 0) &&
           !g_newestTick.compare_exchange_weak(newest, coarse, std::memory_order_relaxed)) {
    }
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
