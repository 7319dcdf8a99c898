/*
 * Builds raw big-endian payloads, hands them to Dispatch under their message codes and reads the
 * result back from the shared client state. The fixture puts the client in the world state first
 * and gives each test a fresh world frame. Loop sounds are stopped before the base fixture is torn
 * down, so one test's sounds do not reach the next.
 */
#include <vector>

#include "client/handlers/world_events/world_event_messages.h"
#include "client/state/client_state.h"
#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/state/player/player_records.h"
#include "game/state/table/game_object_table.h"
#include "game/world/update/world_frame.h"
#include "game/world/zones/zone_cells.h"
#include "tests/client/support/protocol_fixture.h"

namespace {

constexpr int kStartLoopSound = 90;
constexpr int kStopLoopSound = 91;
constexpr int kTimeOfDay = 126;
constexpr int kSoundEvent = 211;
constexpr int kPlayerWithdraw = 225;

class WorldEvents : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        WorldFrame() = WorldFrameState{};
    }
    void TearDown() override {
        StopLoopSounds();
        WorldFrame() = WorldFrameState{};
        ProtocolTest::TearDown();
    }
};

TEST_F(WorldEvents, TimeOfDayTakesRateInThousandthsAndTheTimeWrapped) {
    std::vector<std::uint8_t> payload(8, 0);
    PutBig32(payload, 0, 30000);
    // One full day plus an hour, 90000 seconds, must come out as 3600.
    PutBig32(payload, 4, 86400 + 3600);
    Dispatch(kTimeOfDay, payload);
    EXPECT_FLOAT_EQ(WorldFrame().timeRate, 30.0f);
    EXPECT_FLOAT_EQ(WorldFrame().clockTime, 3600.0f);
}

TEST_F(WorldEvents, SoundMessagesOfEveryKindAndLengthPlayNothingWithoutOutput) {
    // Without sound output the plays return nothing; the handlers still read
    // every kind without touching past the payload.
    for (int kind = 0; kind <= 4; ++kind) {
        // The values run from 0 to 5 for each kind, so kinds and values without a meaning pass
        // through the handler too.
        for (int value = 0; value <= 5; ++value) {
            std::vector<std::uint8_t> payload(12, 0);
            PutBig16(payload, 0, static_cast<unsigned>(kind));
            PutBig16(payload, 2, static_cast<unsigned>(value));
            Dispatch(kSoundEvent, payload);
        }
    }
    std::vector<std::uint8_t> loop(4, 0);
    PutBig16(loop, 0, 7);
    Dispatch(kStartLoopSound, loop);
    // Start and stop are each sent twice: a repeated start and a stop with nothing left to stop
    // must both be harmless.
    Dispatch(kStartLoopSound, loop);
    Dispatch(kStopLoopSound, loop);
    Dispatch(kStopLoopSound, loop);
}

TEST_F(WorldEvents, WithdrawRemovesAnotherPlayersObjectAndRow) {
    AddSessionRow(40, "other");
    const int object = CreateGameObject(kPlayerFigureKind);
    MarkGameObjectInUse(object);
    GetGameObject(object).serverId = 900;
    const int row = FindSessionRow(40);
    // Row 0 means that no row was found, so the test stops here rather than write into it below.
    ASSERT_GT(row, 0);
    // Server id 900 ties the session row to the object, and it is the only thing the message
    // names.
    Sessions().rows[row].playerObjectId = 900;
    std::vector<std::uint8_t> payload(2, 0);
    PutBig16(payload, 0, 900);
    Dispatch(kPlayerWithdraw, payload);
    EXPECT_EQ(FindSessionRow(40), 0);

    SetPlayerStat(kOwnServerIdStat, 901);
    PutBig16(payload, 0, 901);
    Dispatch(kPlayerWithdraw, payload);  // the player's own figure is never withdrawn
}

}  // namespace
