// Feeds a sequence of server messages to the dispatcher after setting up a
// session, so that handlers which need an earlier message (a figure's state
// after its creation, an enciphered link after the key exchange) are reached.
//
// Input: one byte that picks the game state (its two low bits) and whether
// the player's own object is in the world before the messages (bit 2), then
// messages, each a code byte, a big-endian 16-bit payload length and the
// payload (cut to what is left of the input and to the frame buffer's 2060
// bytes). The own object's server id is 9.
//
// Figure models 1 to 8 are one small model held in memory, so that the own
// object and the objects whose messages name those models build figures and
// the code that changes and rebuilds figures is reached.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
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
#include "engine/core/stream/ni_object_stream.h"
#include "fuzz/engine/object_stream_fuzz.h"
#include "game/figures/templates/figure_template.h"
#include "game/state/player/player_session.h"
#include "game/play/player/player_object.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "platform/file/memory_files.h"
#include "platform/window/message_queue.h"
#include "tests/support/whole_world_zone.h"

namespace {

constexpr std::int32_t kStates[] = {kStateWorld, kStateJoin, kStateCharacterCreation, kStateConnect};
// Sessions the service announced before the input's messages; the player's
// own session is the first.
constexpr int kSessions[] = {1, 2, 3, 12};
constexpr int kOwnServerId = 9;
constexpr int kOwnFigureModel = 1;
constexpr int kFigureModels = 8;
constexpr char kFigureFolder[] = "fuzz_figures";
constexpr char kFigureName[] = "figure";

PlayerState gState;
PlayerNameRecord gNames;
std::int32_t gStats[kPlayerStatCount];

// A node with the skeleton root a figure model must hold, saved as the
// figure file of every model the input may name.
void HoldFigureModels() {
    StartEngineOnce();
    ObjectRef<NiNode> model = new NiNode;
    model->SetName(kFigureName);
    auto* skeleton = new NiNode;
    skeleton->SetName("Bip01");
    model->AddChild(skeleton);
    NiObjectStream stream;
    stream.InsertTopObject(model);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    if (!stream.SaveBuffer(bytes, length)) std::abort();
    const std::unique_ptr<char[]> saved(bytes);
    SetMemoryFolder(kFigureFolder);
    SetMemoryFile((std::string(kFigureFolder) + "/" + kFigureName + ".nif").c_str(),
                  std::vector<std::uint8_t>(saved.get(), saved.get() + length));
    for (int number = 1; number <= kFigureModels; ++number) {
        RegisterFigureTemplate(number, 0, kFigureFolder, kFigureName, false, 0, 0, 0);
    }
}

void PrepareOnce() {
    static const bool prepared = [] {
        HoldFigureModels();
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
    Client().run.gameState = gameState;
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
