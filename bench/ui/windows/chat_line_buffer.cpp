// The chat line buffer: 2,500 appends that fill it (and overwrite the oldest
// lines once it is full) and a chat control's read of all of them, paired
// against a plain loop over the same texts into a vector ring of 2,500
// strings; with the allocations of a steady round (the buffer's entries are
// made once and keep their text storage).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "ui/framework/data/chat_line_buffer.h"

namespace {

constexpr int kLines = ChatLineBuffer::kCapacity;

struct PlainLine {
    std::string text;
    float displayTime = 0.0f;
    int category = 0;
    int index = 0;
};

std::vector<std::string> MakeTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < kLines; ++i)
        texts.push_back("[Guild] Rowan: line " + std::to_string(i) + " of the evening's talk about the river");
    return texts;
}

void ChatLineBufferAppendAndRead(benchmark::State& state) {
    const std::vector<std::string> texts = MakeTexts();
    ChatLineBuffer buffer;
    std::vector<PlainLine> plain(kLines);
    int plainNext = 0;
    std::size_t checksum = 0;
    int lastRead = -1;
    // The reader keeps its line record from round to round, as a control
    // keeps its own.
    ChatBufferLine line;
    auto ours = [&] {
        for (int i = 0; i < kLines; ++i) buffer.AddLine(texts[static_cast<std::size_t>(i)].c_str(), 90.0f, i % 16);
        int next = lastRead + 1 < buffer.FirstSequence() ? buffer.FirstSequence() : lastRead + 1;
        for (bool found = buffer.ReadFrom(next, line); found; found = buffer.ReadNext(line)) {
            checksum += line.text.size();
            lastRead = line.index;
        }
    };
    std::vector<PlainLine> read(1);
    auto peer = [&] {
        for (int i = 0; i < kLines; ++i) {
            PlainLine& entry = plain[static_cast<std::size_t>(plainNext % kLines)];
            entry.text.assign(texts[static_cast<std::size_t>(i)]);
            entry.displayTime = 90.0f;
            entry.category = i % 16;
            entry.index = plainNext++;
        }
        for (int i = 0; i < kLines; ++i) {
            read[0] = plain[static_cast<std::size_t>((plainNext + i) % kLines)];
            checksum += read[0].text.size();
        }
    };
    ours();
    peer();
    RunPairedRounds(state, ours, peer);
    const std::uint64_t before = AllocationCount();
    ours();
    state.counters["allocations_per_round"] = static_cast<double>(AllocationCount() - before);
    benchmark::DoNotOptimize(checksum);
}
BENCHMARK(ChatLineBufferAppendAndRead)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

}  // namespace
