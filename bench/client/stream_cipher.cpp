// Throughput of the link's stream cipher on frames of typical sizes.

#include <benchmark/benchmark.h>

#include <vector>

#include "client/net/stream_cipher.h"

namespace {

// Each benchmark schedules its key once, outside the timed loop, then runs the cipher in place
// over one buffer, so every pass works on the bytes the last one left. The cipher state carries on
// between passes too, as it would along a stream of frames. Throughput is the frame size times the
// iterations.
void BM_StreamEncrypt(benchmark::State& state) {
    std::uint8_t key[kSessionKeySize];
    for (int i = 0; i < kSessionKeySize; ++i) key[i] = static_cast<std::uint8_t>(i * 3 + 1);
    std::uint8_t cipherState[kStreamStateSize];
    ScheduleStreamKey(key, cipherState);
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state) {
        StreamEncrypt(frame.data(), frame.size(), cipherState);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StreamEncrypt)->Arg(16)->Arg(128)->Arg(1024)->Arg(2058);

void BM_StreamDecrypt(benchmark::State& state) {
    // Only the first byte is given; the language sets the rest to zero.
    std::uint8_t key[kSessionKeySize] = {1};
    std::uint8_t cipherState[kStreamStateSize];
    ScheduleStreamKey(key, cipherState);
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(state.range(0)), 0xA5);
    for (auto _ : state) {
        StreamDecrypt(frame.data(), frame.size(), cipherState);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StreamDecrypt)->Arg(2058);

}  // namespace
