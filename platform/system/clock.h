#pragma once

#include <cstdint>

// The system's clocks, all from the monotonic clock.

// Milliseconds since an arbitrary start (the boot), wrapping at 2^32.
std::uint32_t GetTickCount();

// The same count read cheaply (no more than a few milliseconds behind, but
// never behind a count GetTickCount has returned), for stamping events that
// happen far more often than anyone looks at their time.
std::uint32_t GetCoarseTickCount();

// The high-resolution counter and its ticks per second.
std::int64_t GetPerformanceCounter();
std::int64_t GetPerformanceFrequency();

// Suspends the calling thread for the given milliseconds.
void Sleep(std::uint32_t milliseconds);
