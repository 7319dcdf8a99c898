// Decoding and dispatch of a recorded mixed stream of 100,000 server
// messages: the message sequences the protocol tests recorded as the
// dispatcher's fuzz seeds, replayed in the world state over and over. Each
// round dispatches the whole stream; beside it, in paired rounds, the same
// payloads are only copied (the least any receiver does with them). Reports
// messages per second and the allocations per message of a steady round.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "client/dispatch/server_dispatcher.h"
#include "client/net/frame_codec.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/packet_crypto.h"
#include "client/state/client_state.h"
#include "client/state/session_table.h"
#include "game/state/player/player_session.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "platform/window/message_queue.h"

namespace {

constexpr int kStreamMessages = 100000;
constexpr int kWorldStatePick = 0;  // the seeds' first byte picks the game state; 0 is the world

struct Message {
    int code;
    std::vector<std::uint8_t> payload;
};

// Every message of the world-state seeds, in file name order.
std::vector<Message> RecordedMessages() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_SOURCE_DIR "/fuzz/client/dispatcher.seeds"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Message> messages;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (data.empty() || data[0] % 4 != kWorldStatePick) continue;
        for (std::size_t at = 1; at + 3 <= data.size();) {
            const int code = data[at];
            const std::size_t length = (std::size_t{data[at + 1]} << 8) | data[at + 2];
            at += 3;
            if (length > data.size() - at || length > std::size_t{kFrameBufferSize}) break;
            messages.push_back({code, {data.begin() + static_cast<std::ptrdiff_t>(at),
                                       data.begin() + static_cast<std::ptrdiff_t>(at + length)}});
            at += length;
        }
    }
    return messages;
}

struct OnlinePlayer {
    PlayerState state;
    PlayerNameRecord names;
    std::int32_t stats[kPlayerStatCount] = {};
    OnlinePlayer() {
        Session().records.state = &state;
        Session().records.name = &names;
        Session().records.stats = stats;
        InitGameObjectTable();
        InitPacketCrypto();
        SetPlayerStat(kSessionIdStat, 1);
        for (const int session : {1, 2, 3, 12}) AddSessionRow(session, "bench");
        ConnectionMode = kConnectionOnline;
        Client().run.gameState = kStateWorld;
    }
};

void BM_DispatchRecordedStream(benchmark::State& state) {
    static OnlinePlayer player;
    const std::vector<Message> recorded = RecordedMessages();
    if (recorded.empty()) {
        state.SkipWithError("no recorded messages");
        return;
    }
    std::vector<const Message*> stream;
    for (int i = 0; i < kStreamMessages; ++i) stream.push_back(&recorded[static_cast<std::size_t>(i) % recorded.size()]);
    std::vector<std::uint8_t> frame(kFrameBufferSize);
    auto dispatchAll = [&] {
        for (const Message* m : stream) {
            std::memcpy(frame.data(), m->payload.data(), m->payload.size());
            DispatchServerMessage(m->code, frame.data(), static_cast<int>(m->payload.size()), Session().records.state);
            ServiceLink().sendRead = ServiceLink().sendWrite;
            Client().run.gameState = kStateWorld;
        }
        ResetMessageQueue();
    };
    dispatchAll();  // the first round fills the tables; the rounds after it are steady
    const std::uint64_t allocationsBefore = AllocationCount();
    dispatchAll();
    const std::uint64_t steadyAllocations = AllocationCount() - allocationsBefore;
    RunPairedRounds(state, dispatchAll, [&] {
        for (const Message* m : stream) {
            std::memcpy(frame.data(), m->payload.data(), m->payload.size());
            benchmark::DoNotOptimize(frame.data());
        }
    });
    state.counters["messages_per_s"] =
        benchmark::Counter(double(state.iterations()) * kStreamMessages, benchmark::Counter::kIsRate);
    state.counters["allocations_per_message"] = double(steadyAllocations) / kStreamMessages;
    state.counters["distinct_recorded"] = double(recorded.size());
}
BENCHMARK(BM_DispatchRecordedStream)->Unit(benchmark::kMillisecond);

}  // namespace
