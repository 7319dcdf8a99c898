#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/support/allocation_counter.h"

inline double WallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The frame benchmarks' counters: median_ms, p99_ms and worst_ms of the
// frame times, and the allocations of a steady frame.
inline void ReportFrameTimes(benchmark::State& state, std::vector<double> times, double allocationsPerFrame)
{
    std::sort(times.begin(), times.end());
    const auto at = [&times](double fraction) {
        return times[static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = times.back();
    state.counters["allocations_per_frame"] = allocationsPerFrame;
}

// Every iteration of the benchmark runs frames calls of frame(number), each
// timed by the wall clock; reported are the last iteration's times and the
// allocations of a frame over all iterations.
template <typename Frame>
void TimeFrames(benchmark::State& state, int frames, Frame&& frame)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        times.clear();
        const std::uint64_t before = AllocationCount();
        for (int number = 0; number < frames; ++number) {
            const double start = WallMs();
            frame(number);
            times.push_back(WallMs() - start);
        }
        allocations += AllocationCount() - before;
    }
    ReportFrameTimes(state, times,
                     static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * frames));
}
