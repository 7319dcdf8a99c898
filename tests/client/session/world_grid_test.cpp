/*
 * Checks loading and tearing down a region's world, mostly through the lines written to debug.log,
 * and the player's collision sizes. The grid tests run inside a WorldInstall, whose zone text
 * decides whether a region can be found. The size test uses the protocol fixture instead, with a
 * monster row and an own object it makes itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/session/world_session.h"
#include "client/state/client_state.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "game/world/zones/region_zones.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/session/world_install.h"

namespace {

// Searched for as one string, so the three lines must follow one another with nothing between
// them.
constexpr char kGridLines[] = "Loading Grid: [3]\nAll samples freed\nGrid Loaded.\n";

TEST(WorldGrid, ARegionWithoutZoneDataFailsAfterTheGridLines) {
    // Region 3 is missing in two ways: there is no archive, or the archive describes region 4
    // alone.
    const std::pair<const char*, const char*> installs[] = {
        {"no archive", ""},
        {"no section of the region", "[region004]\nexpansion=2\n"},
    };
    for (const auto& [what, zonesDat] : installs) {
        WorldInstall install(zonesDat);
        EXPECT_FALSE(LoadWorldGrid(3)) << what;
        // The log is still open here, so its lines must already have reached the file when it is
        // read.
        const std::string log = install.DebugLogText();
        EXPECT_NE(log.find(kGridLines), std::string::npos) << what;
        EXPECT_EQ(log.find("Wld World Initialized."), std::string::npos) << what;
    }
}

TEST(WorldGrid, ARegionWithItsSectionLoadsAndTakesItsExpansion) {
    WorldInstall install("[region003]\nexpansion=3\n");
    EXPECT_TRUE(LoadWorldGrid(3));
    EXPECT_EQ(RegionExpansion(), 3);
    EXPECT_NE(install.DebugLogText().find(std::string(kGridLines) + "Wld World Initialized.\n"), std::string::npos);
}

TEST(WorldGrid, TheZoneLoadErrorShowsReason14AndEndsTheClient) {
    WorldInstall install("");
    // Cleared first, so that the 1 checked below can come from the call alone.
    Client().run.startupFailed = 0;
    Client().run.quitMessageSeen = 1;  // ends the error screen's wait for Escape
    ShowZoneLoadError(3);
    EXPECT_EQ(Client().run.startupFailed, 1);
    EXPECT_NE(install.DebugLogText().find("The destination zone could not be loaded.\n"), std::string::npos);
    Client().run.startupFailed = 0;
    Client().run.quitMessageSeen = 0;
}

TEST(WorldGrid, TearDownTimesEachStep) {
    WorldInstall install("");
    TearDownWorld();
    const std::string log = install.DebugLogText();
    // The second and third search texts begin with the end of the line before, so they also prove
    // that the steps' lines are adjacent and that each of the first two ends in a time.
    const auto destroy = log.find("Time to WldDestroyWorld: ");
    const auto clear = log.find(" msecs\nTime to WldClearWorld: ");
    const auto messages = log.find(" msecs\nTime to ClearMessages: ");
    // A failed find returns npos, the largest value, so a missing last line would pass the order
    // checks below if it were not ruled out here.
    ASSERT_NE(destroy, std::string::npos);
    ASSERT_NE(clear, std::string::npos);
    ASSERT_NE(messages, std::string::npos);
    EXPECT_LT(destroy, clear);
    EXPECT_LT(clear, messages);
}

using PlayerSize = ProtocolTest;

TEST_F(PlayerSize, CollisionSizesFollowTheModelAndTheObjectsSize) {
    constexpr int kMonster = 77;
    MonsterRecord& row = MonsterRecordTable()[kMonster];
    row.column[3] = 5;
    row.column[13] = 150;
    EXPECT_FALSE(ApplyPlayerSize());  // no own object yet

    state_.ownObjectId = CreateGameObject(kPlayerFigureKind);
    ASSERT_GT(state_.ownObjectId, 0);
    GameObject& own = GetGameObject(state_.ownObjectId);
    own.monsterId = kMonster;
    // The row's 150 is a percentage, and the object's size is a second one, with 0 counting as
    // 100. Size 0 gives 1.5, so a height of 68 * 1.5 = 102; size 200 gives 1.5 * 2 = 3.0, so 204.
    const std::pair<int, float> sizes[] = {{0, 1.5f}, {200, 3.0f}};
    for (const auto& [size, scale] : sizes) {
        own.size = static_cast<std::uint16_t>(size);
        EXPECT_TRUE(ApplyPlayerSize());
        EXPECT_FLOAT_EQ(state_.collisionHeight, 68.0f * scale) << size;
        EXPECT_FLOAT_EQ(state_.collisionRadius1, 40.0f * scale) << size;
        EXPECT_FLOAT_EQ(state_.collisionRadius2, 40.0f * scale) << size;
    }
    // The monster table is shared by the process, so the row is emptied for later tests.
    row = MonsterRecord{};
}

}  // namespace
