#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <time.h>

// The CPU time of the calling thread alone (ThreadCpuClock: work a driver
// hands to threads of its own, and waits for them, stay out) or of the whole
// process (ProcessCpuClock: every thread's work counted).
template <clockid_t ClockId>
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept {
        timespec now{};
        clock_gettime(ClockId, &now);
        return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
    }
};
using ThreadCpuClock = CpuClock<CLOCK_THREAD_CPUTIME_ID>;
using ProcessCpuClock = CpuClock<CLOCK_PROCESS_CPUTIME_ID>;

// Times the same work done by this project ("ours") and by a peer (another
// library, plain OpenGL, a plain queue) in paired rounds: every benchmark
// iteration runs one round of each side, the side that goes first alternating,
// so that a busy machine slows both sides of a round alike. Reports the median
// of the per-round time ratios, which drifts far less between runs than the
// ratio of two separately measured benchmarks:
//   time_ratio   ours / peer (below 1: ours is faster)
//   speed_ratio  peer / ours (above 1: ours is faster)
//   ours_ms, peer_ms  the median round of each side
// Each side is a callable taking no arguments; its result is kept from the
// optimiser. Rounds are timed by the wall clock unless another clock is
// given (ThreadCpuClock for the calling thread's CPU time). The optional
// last callable runs untimed after every round (to undo or prepare what the
// sides work on).
template <class Clock = std::chrono::steady_clock, class Ours, class Peer, class Between>
void RunPairedRounds(benchmark::State& state, Ours&& ours, Peer&& peer, Between&& between) {
    auto timed = [](auto& side) {
        const auto start = Clock::now();
        side();
        benchmark::ClobberMemory();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> oursTimes, peerTimes, ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double oursTime = 0.0, peerTime = 0.0;
        if (oursFirst) {
            oursTime = timed(ours);
            peerTime = timed(peer);
        } else {
            peerTime = timed(peer);
            oursTime = timed(ours);
        }
        oursFirst = !oursFirst;
        between();
        oursTimes.push_back(oursTime);
        peerTimes.push_back(peerTime);
        ratios.push_back(peerTime > 0.0 ? oursTime / peerTime : 0.0);
    }
    if (ratios.empty()) return;
    auto median = [](std::vector<double>& values) {
        auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    };
    const double ratio = median(ratios);
    state.counters["time_ratio"] = ratio;
    state.counters["speed_ratio"] = ratio > 0.0 ? 1.0 / ratio : 0.0;
    state.counters["ours_ms"] = median(oursTimes);
    state.counters["peer_ms"] = median(peerTimes);
    char label[64];
    std::snprintf(label, sizeof label, "%zu paired rounds", ratios.size());
    state.SetLabel(label);
}

template <class Clock = std::chrono::steady_clock, class Ours, class Peer>
void RunPairedRounds(benchmark::State& state, Ours&& ours, Peer&& peer) {
    RunPairedRounds<Clock>(state, ours, peer, [] {});
}
