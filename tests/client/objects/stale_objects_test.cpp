/*
 * Checks which objects SweepStaleObjects removes once their last update is too old, and how the
 * memory of recent object requests fills up. Tests create objects through Dispatch, set lastUpdate
 * back by hand and then sweep, so no real waiting is needed.
 */
#include <gtest/gtest.h>

#include "client/session/world_session.h"
#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "tests/client/objects/object_payloads.h"
#include "util/time/clock.h"

namespace {

constexpr std::uint32_t kStaleMs = 60001;

// Gives the time in the unit of lastUpdate. The arithmetic is unsigned, so on a clock below
// kStaleMs the subtraction wraps, and taking the result from Now() still gives 60001.
std::uint32_t Now() {
    return static_cast<std::uint32_t>(GetTime() / 10);
}

class StaleObjects : public ObjectMessageTest {
protected:
    static int PlayerFigure(unsigned session, unsigned serverId) {
        PlayerCreateFields fields;
        fields.session = session;
        fields.serverId = serverId;
        fields.names[0] = std::string("P").append(std::to_string(session));
        Dispatch(75, PlayerCreatePayload(fields));
        return FindObjectByServerId(static_cast<int>(serverId));
    }
};

TEST_F(StaleObjects, AFigureAndItsRowGoWhenEitherIsStale) {
    const int staleFigure = PlayerFigure(21, 401);
    const int staleRow = PlayerFigure(22, 402);
    const int fresh = PlayerFigure(23, 403);
    // One player has only the figure aged and the other only the row; in both cases figure and row
    // must go together.
    GetGameObject(staleFigure).lastUpdate = Now() - kStaleMs;
    Sessions().rows[FindSessionRow(22)].lastUpdate = Now() - kStaleMs;

    SweepStaleObjects();
    EXPECT_FALSE(IsGameObjectActive(staleFigure));
    EXPECT_FALSE(IsSessionKnown(21));
    EXPECT_FALSE(IsGameObjectActive(staleRow));
    EXPECT_FALSE(IsSessionKnown(22));
    EXPECT_TRUE(IsGameObjectActive(fresh));
    EXPECT_TRUE(IsSessionKnown(23));
}

TEST_F(StaleObjects, OnlyCreaturesMovingObjectsAndOtherPlayersAge) {
    Dispatch(218, CreaturePayload(500, 1, "Wolf"));
    Dispatch(218, CreaturePayload(501, 1, "Fresh wolf"));
    // The 0x02 flag is what sets the ship apart from the rock, which is just as old but stays.
    Dispatch(217, GroundObjectPayload(217, 502, 10, 1, "Ship", 0x02));
    Dispatch(217, GroundObjectPayload(217, 503, 10, 1, "Rock"));
    // Creature 506 uses monster row 2, and with 3 in this column it outlasts the sweep although it
    // is as old as wolf 500.
    MonsterRecordTable()[2].column[98] = 3;
    Dispatch(218, CreaturePayload(506, 2, "Horse"));
    PlayerFigure(24, 504);
    const int own = PlayerFigure(25, 505);
    state_.ownObjectId = own;

    // Creature 501 is left out on purpose, to show that a fresh one of the same sort stays.
    for (const int serverId : {500, 502, 503, 504, 505, 506}) {
        GetGameObject(FindObjectByServerId(serverId)).lastUpdate = Now() - kStaleMs;
    }
    SweepStaleObjects();
    EXPECT_EQ(FindObjectByServerId(500), 0);
    EXPECT_GT(FindObjectByServerId(501), 0);
    EXPECT_EQ(FindObjectByServerId(502), 0);
    EXPECT_GT(FindObjectByServerId(503), 0);
    EXPECT_EQ(FindObjectByServerId(504), 0);
    EXPECT_FALSE(IsSessionKnown(24));
    EXPECT_TRUE(IsGameObjectActive(own));
    EXPECT_GT(FindObjectByServerId(506), 0);
}

TEST_F(StaleObjects, RequestMemoryHoldsFourHundredRecentIds) {
    for (int id = 1; id <= 400; ++id) {
        NoteObjectRequest(id);
    }
    // All 400 places hold recent ids, so the newcomer is not remembered and no older id is pushed
    // out for it.
    NoteObjectRequest(401);
    EXPECT_FALSE(WasObjectRequestedRecently(401));
    EXPECT_TRUE(WasObjectRequestedRecently(400));
    // Id 7 is already held, so noting it again takes no second place. Forgetting it frees one,
    // which 401 can then use.
    NoteObjectRequest(7);
    ForgetObjectRequest(7);
    EXPECT_FALSE(WasObjectRequestedRecently(7));
    NoteObjectRequest(401);
    EXPECT_TRUE(WasObjectRequestedRecently(401));
}

}  // namespace
