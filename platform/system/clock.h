#pragma once

#include <cstdint>

// The system's clocks, all from the monotonic clock.

// Milliseconds since an arbitrary start (the boot), wrapping at 2^32.
std::uint32_t GetTickCount();

// The newest count GetTickCount has returned, without reading the clock
// (the first call reads it): for stamping events that happen far more often
// than anyone looks at their time. It lags the clock by as long as nobody has
// read it; the message pump refreshes it whenever it polls or waits.
std::uint32_t GetRecentTickCount();
// Brings that count up to the kernel's coarse clock, which costs a fraction
// of a read of the precise one and trails it by at most a kernel tick (a few
// milliseconds); a later count already taken is kept.
void RefreshRecentTickCount();

// The high-resolution counter and its ticks per second.
std::int64_t GetPerformanceCounter();
std::int64_t GetPerformanceFrequency();

// Suspends the calling thread for the given milliseconds.
void Sleep(std::uint32_t milliseconds);
