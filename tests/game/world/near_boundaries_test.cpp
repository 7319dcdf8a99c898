// The list of zone-boundary segments near the player.

#include <gtest/gtest.h>

#include "game/world/update/world_lod.h"
#include "game/world/zones/zone_cells.h"

namespace {

TEST(NearBoundaries, SegmentsComeAndGoWithThePlayer) {
    ClearZoneCells();
    ClearNearBoundaries();
    ZoneSlot slot;
    slot.loaded = 1;
    slot.originX = 8192.0f;
    BoundarySegment wall;
    wall.count = 3;
    wall.x[1] = 4000;
    wall.x[2] = 4000;
    wall.y[2] = 4000;
    SetZoneSlot(0, slot);
    SetZoneFeatures(0, {}, {wall}, {});

    // Next to the first segment's box (1024 around it), not the second's.
    EXPECT_EQ(CollectNearBoundarySegments(0, 8192.0f + 1000.0f, -1024.0f), 1);
    ApplyNearBoundaryChanges();
    const auto& list = WorldLod().nearBoundaries;
    EXPECT_EQ(list[0].inUse, 1);
    EXPECT_EQ(list[0].segment, 0);
    EXPECT_EQ(list[0].state, kBoundaryNotSeen);
    // At the corner both are near; the known one stays first.
    EXPECT_EQ(CollectNearBoundarySegments(0, 8192.0f + 4000.0f, 0.0f), 2);
    EXPECT_EQ(list[0].state, kBoundaryStillNear);
    EXPECT_EQ(list[1].state, kBoundaryNew);
    ApplyNearBoundaryChanges();
    // Far up the second segment only it stays; the first is removed and the
    // list closes up.
    EXPECT_EQ(CollectNearBoundarySegments(0, 8192.0f + 4000.0f, 4000.0f), 1);
    ApplyNearBoundaryChanges();
    EXPECT_EQ(list[0].segment, 1);
    EXPECT_EQ(list[1].inUse, 0);
    EXPECT_EQ(CollectNearBoundarySegments(-1, 0.0f, 0.0f), 0);
    ClearNearBoundaries();
    ClearZoneCells();
}

TEST(WorldLod, APassRunsOnceASecondAndAResetForcesOne) {
    WldUpdateWorldLOD(-1);
    EXPECT_TRUE(WldUpdateWorldLOD(0));
    EXPECT_FALSE(WldUpdateWorldLOD(999));
    EXPECT_TRUE(WldUpdateWorldLOD(1));
    EXPECT_FALSE(WldUpdateWorldLOD(0));
}

}  // namespace
