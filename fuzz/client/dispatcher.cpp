// Feeds a sequence of server messages to the dispatcher after setting up a
// session, so that handlers which need an earlier message (a figure's state
// after its creation, an enciphered link after the key exchange) are reached.
//
// Input: one byte that picks the game state (its two low bits) and whether
// the player's own object is in the world before the messages (bit 2), then
// messages, each a code byte, a big-endian 16-bit payload length and the
// payload (cut to what is left of the input and to the frame buffer's 2060
// bytes). The own object's server id is 9.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "client/dispatch/server_dispatcher.h"
#include "client/net/built_in_service_key.h"
#include "client/net/frame_codec.h"
#include "client/net/key_exchange.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/packet_crypto.h"
#include "client/net/service_key.h"
#include "client/state/client_state.h"
#include "client/state/session_table.h"
#include "game/state/player/player_session.h"
#include "game/play/player/player_object.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "platform/window/message_queue.h"
#include "tests/support/whole_world_zone.h"

namespace {

constexpr std::int32_t kStates[] = {kStateWorld, kStateJoin, kStateCharacterCreation, kStateConnect};
// Sessions the service announced before the input's messages; the player's
// own session is the first.
constexpr int kSessions[] = {1, 2, 3, 12};
constexpr int kOwnServerId = 9;
constexpr int kOwnFigureModel = 1;

PlayerState gState;
PlayerNameRecord gNames;
std::int32_t gStats[kPlayerStatCount];

void PrepareOnce() {
    static const bool prepared = [] {
        Session().records.state = &gState;
        Session().records.name = &gNames;
        Session().records.stats = gStats;
        InitGameObjectTable();
        // One zone holds every point, so that the objects the messages create
        // enter the world and later messages move and change them.
        PlaceWholeWorldZone();
        InitPacketCrypto();
        ServiceLink().serviceKey.reset(ImportServiceKey(kBuiltInServiceKeyBlob, kBuiltInServiceKeyBlobSize));
        return true;
    }();
    static_cast<void>(prepared);
}

// Removes the objects the last input created; the table itself is made once,
// as making its 2000 records costs more than a whole input.
void ClearObjects() {
    ReleasePlayerObject(&gState);
    for (std::int32_t id = 1; id < GameObjectHighestUsed(); ++id) {
        if (IsGameObjectActive(id)) {
            RemoveGameObject(id);
        }
    }
}

void StartSession(std::int32_t gameState, bool withOwnObject) {
    ClearObjects();
    gState = PlayerState{};
    gNames = PlayerNameRecord{};
    std::memset(gStats, 0, sizeof(gStats));
    SetPlayerStat(kSessionIdStat, kSessions[0]);
    SetPlayerStat(kOwnServerIdStat, kOwnServerId);
    ClearSessionTable();
    for (const int session : kSessions) {
        AddSessionRow(session, "fuzz");
    }
    ServiceLink().linkState = LinkState::Plain;
    ServiceLink().keyExchangeFailed = 0;
    ConnectionMode = kConnectionOnline;
    GameState = gameState;
    if (withOwnObject) {
        // A figure model, so that the own object's figure is built.
        gState.figureModel = kOwnFigureModel;
        CreatePlayerObject();
    }
}

void EndSession() {
    ServiceLink().sendRead = ServiceLink().sendWrite;
    ResetMessageQueue();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareOnce();
    if (size < 1) {
        return 0;
    }
    StartSession(kStates[data[0] % std::size(kStates)], (data[0] & 4) != 0);
    std::vector<std::uint8_t> payload;
    for (std::size_t at = 1; at + 3 <= size;) {
        const int code = data[at];
        std::size_t length = (std::size_t{data[at + 1]} << 8) | data[at + 2];
        at += 3;
        length = std::min({length, size - at, std::size_t{kFrameBufferSize}});
        payload.assign(data + at, data + at + length);
        at += length;
        DispatchServerMessage(code, payload.data(), static_cast<int>(length), Session().records.state);
        ServiceLink().sendRead = ServiceLink().sendWrite;
    }
    EndSession();
    return 0;
}
