#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// The times of a fixed number of frames, in microseconds, and the
// allocations made in them: reported as the median, 99th percentile and
// worst frame and the allocations per frame.
struct FrameTimes {
    std::vector<double> micros;
    std::uint64_t allocations = 0;

    void Report(benchmark::State& state) {
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["worst_us"] = micros.back();
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(micros.size());
    }
};
