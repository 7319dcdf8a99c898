#pragma once

#include <cstdint>

// The system's clocks, all from the monotonic clock.

// Milliseconds since an arbitrary start (the boot), wrapping at 2^32.
std::uint32_t GetTickCount();

// The high-resolution counter and its ticks per second.
std::int64_t GetPerformanceCounter();
std::int64_t GetPerformanceFrequency();

// Suspends the calling thread for the given milliseconds.
void Sleep(std::uint32_t milliseconds);
