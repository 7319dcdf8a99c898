// Feeds arbitrary server messages to the dispatcher in every state that has
// its own table: the first byte picks the code, the second the game state,
// the rest is the payload, sized exactly.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/main_init.h"
#include "client/net/net_link.h"
#include "client/dispatch/server_dispatcher.h"
#include "client/state/client_state.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"

namespace {

void Prepare() {
    static bool prepared = [] {
        static PlayerState state;
        static PlayerNameRecord names;
        static std::int32_t stats[kPlayerStatCount];
        Player().state = &state;
        Player().name = &names;
        Player().stats = stats;
        InitGameObjectTable();
        return true;
    }();
    static_cast<void>(prepared);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Prepare();
    if (size < 2) {
        return 0;
    }
    constexpr std::int32_t kStates[] = {kStateWorld, kStateJoin, 11, kStateConnect};
    const int code = data[0];
    if (code == 34) {
        return 0;
    }
    GameState = kStates[data[1] % 4];
    ConnectionMode = kConnectionOnline;
    std::vector<std::uint8_t> payload(data + 2, data + size);
    DispatchServerMessage(code, payload.data(), static_cast<int>(payload.size()), Player().state);
    NetLink.sendRead = NetLink.sendWrite;
    return 0;
}
