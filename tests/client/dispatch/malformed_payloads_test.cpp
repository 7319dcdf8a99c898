#include <vector>

#include "client/state/service_replies.h"
#include "client/net/net_link.h"
#include "client/state/client_state.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "platform/runtime/crt_rand.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"

namespace {

using MalformedPayloads = ProtocolTest;

// Every code in every table's states, with payloads from empty to past
// every layout, of zeros, of 0xFF (long counts and lengths) and of noise.
// The payloads are sized exactly, so any read past them faults under the
// address sanitizer.
TEST_F(MalformedPayloads, EveryCodeAndLengthStaysInsideThePayload) {
    CrtSrand(5);
    for (const std::int32_t gameState : {kStateWorld, kStateJoin, kStateConnect}) {
        Client().run.gameState = gameState;
        for (int code = 0; code < 256; ++code) {
            if (code == 34) {
                continue;  // the key exchange answers; its own tests cover it
            }
            for (int length = 0; length <= 96; ++length) {
                for (const int fill : {0x00, 0xFF, -1}) {
                    std::vector<std::uint8_t> payload(static_cast<std::size_t>(length));
                    for (auto& byte : payload) {
                        byte = static_cast<std::uint8_t>(fill >= 0 ? fill : CrtRand());
                    }
                    Dispatch(code, payload);
                    Client().run.gameState = gameState;
                }
            }
            TakeSentFrames();
        }
    }
    EXPECT_LE(GameObjectHighestUsed(), kGameObjectSlots);
}

// The appearance, spell, horse and siege codes reach deep only when their
// objects exist: the player's own object answers to id 0 (zero fill) and
// another creature or player figure to 0xFFFF (0xFF fill).
TEST_F(MalformedPayloads, ObjectCodesWithKnownObjectsStayInsideThePayload) {
    constexpr int kObjectCodes[] = {4, 21, 27, 71, 78, 114, 115, 141, 219, 227, 239, 249};
    CrtSrand(9);
    Client().run.gameState = kStateWorld;
    PlayerMotion motion;
    Session().records.motion = &motion;
    const int own = CreateGameObject(kPlayerFigureKind);
    MarkGameObjectInUse(own);
    state_.ownObjectId = own;
    for (const std::int16_t kind : {kCreatureKind, kPlayerFigureKind}) {
        const int other = CreateGameObject(kind);
        MarkGameObjectInUse(other);
        GetGameObject(other).serverId = 0xFFFF;
        for (const int code : kObjectCodes) {
            for (int length = 0; length <= 64; ++length) {
                for (const int fill : {0x00, 0xFF, -1}) {
                    std::vector<std::uint8_t> payload(static_cast<std::size_t>(length));
                    for (auto& byte : payload) {
                        byte = static_cast<std::uint8_t>(fill >= 0 ? fill : CrtRand());
                    }
                    Dispatch(code, payload);
                    Client().run.gameState = kStateWorld;
                }
            }
            TakeSentFrames();
        }
        RemoveGameObject(other);
    }
    Session().records.motion = nullptr;
    EXPECT_LE(GameObjectHighestUsed(), kGameObjectSlots);
}

}  // namespace
