#pragma once

#include <cstdint>

// The game clock for frame timing, time-outs and animation clocks. Serves the
// main thread only.

// Reads the counter frequency, the counter and the tick count. Called once at
// start-up before any GetTime.
void InitTimer();

// Time in units of 0.1 ms: counter ticks since InitTimer divided by
// (frequency / 10000), plus ten times the tick count at InitTimer. It starts
// near the tick count times 10 and never runs backwards.
std::uint64_t GetTime();

// Seconds since the counter value taken by InitTimer.
float GetPerformanceTime();

// The composition of GetTime from its parts.
std::uint64_t ComposeTime(std::int64_t counterNow, std::int64_t counterAtStart,
                          std::int64_t frequency, std::uint64_t baseTime);
