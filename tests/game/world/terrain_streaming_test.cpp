/*
 * Drives the level-of-detail update around a made-up player and checks how terrain cells are
 * bound, queued as pending and placed. The fixture points the session's motion record at its own
 * member, so a test moves the player by changing motion and calling WldUpdateWorldLOD. Elapsed
 * time gathers in WorldLod().accumulator, and a forced pass first settles the starting cells
 * before timed passes are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/state/player/player_session.h"
#include "game/world/update/world_lod.h"
#include "terrain_fixture.h"

namespace {

constexpr int kFirstCell = 20;

int PendingEntries() {
    const auto& cells = WorldLod().pendingCells;
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const PendingCellEntry& e) { return e.inUse != 0; }));
}

class TerrainStreaming : public ::testing::Test {
protected:
    TerrainStreaming() : region(kFirstCell, kFirstCell) {
        WldCreateTerrainWorld(false);
        // The player stands 100 units inside cell 23, so the five cells bound along each axis are
        // 21 to 25, and adding 8192 lands at the same offset in the next cell.
        motion.x = 8192.0f * (kFirstCell + 3) + 100.0f;
        motion.y = 8192.0f * (kFirstCell + 3) + 100.0f;
        Session().records.motion = &motion;
        WorldLod() = WorldLodState{};
    }
    ~TerrainStreaming() override {
        // The session holds a pointer to a member of this fixture, so it must be cleared before
        // that member is destroyed.
        Session().records.motion = nullptr;
        WorldLod() = WorldLodState{};
        CurrentWorldOrigin() = WorldOrigin{};
    }

    TerrainRegion region;
    PlayerMotion motion;
};

TEST_F(TerrainStreaming, ZoneEntryBindsTheCellsAroundThePlayerAndPlacesThemAtOnce) {
    WldUpdateWorldLOD(-1);
    EXPECT_TRUE(WldUpdateWorldLOD(kForcedLodPass));
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            EXPECT_NE(WldGetTerrainZoneAt(kFirstCell + 3 + dx, kFirstCell + 3 + dy), 0) << dx << "," << dy;
        }
    }
    EXPECT_EQ(WldGetTerrainZoneAt(kFirstCell + 6, kFirstCell + 3), 0);
    // 25 cells were pending, so the forced pass placed them all.
    EXPECT_EQ(WorldLod().pendingCount, 0);
    EXPECT_EQ(PendingEntries(), 0);
    // The world origin follows the zone slot under the player.
    EXPECT_EQ(WorldLod().lastZoneSlot, 0);
    EXPECT_FLOAT_EQ(CurrentWorldOrigin().x, 8192.0f * kFirstCell);
}

TEST_F(TerrainStreaming, FewPendingCellsArePlacedOnePerPassUntilNoneWait) {
    WldUpdateWorldLOD(-1);
    WldUpdateWorldLOD(kForcedLodPass);
    // One cell along x binds a new column of five cells.
    motion.x += 8192.0f;
    WldUpdateWorldLOD(kLodPassInterval);
    EXPECT_EQ(WorldLod().pendingCount, 5);
    EXPECT_EQ(WorldLod().accumulator, 500);
    // The first wait starts from 500 and the later ones from 900: 900 + 99 = 999 just misses the
    // interval of 1000, and the missing millisecond then triggers the pass.
    for (int pass = 1; pass <= 5; ++pass) {
        EXPECT_FALSE(WldUpdateWorldLOD(99)) << "the next pass waits 100 ms";
        EXPECT_TRUE(WldUpdateWorldLOD(kLodPassInterval - WorldLod().accumulator));
        EXPECT_EQ(PendingEntries(), 5 - pass);
        EXPECT_EQ(WorldLod().accumulator, 900);
    }
    // With the list empty the count clears, and streaming goes on.
    EXPECT_EQ(WorldLod().pendingCount, 0);
    motion.y += 8192.0f;
    WldUpdateWorldLOD(kLodPassInterval);
    EXPECT_EQ(WorldLod().pendingCount, 5);
}

TEST_F(TerrainStreaming, TheLevelOfDetailGathersMillisecondsTowardsAPass) {
    WldUpdateWorldLOD(-1);
    WldUpdateWorldLOD(kForcedLodPass);
    WorldLod().accumulator = 0;
    EXPECT_FALSE(WldUpdateWorldLOD(0)) << "a zero frame adds nothing";
    EXPECT_FALSE(WldUpdateWorldLOD(999));
    EXPECT_TRUE(WldUpdateWorldLOD(1));
}

}  // namespace
