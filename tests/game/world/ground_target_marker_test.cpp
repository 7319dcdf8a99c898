/*
 * Tests how a ground target is set ahead of the player, how its marker counts down over frames,
 * and how a vehicle destination in zone coordinates becomes a world point. The tested functions
 * read the player and the frame interval from global state, so the fixture points the session at
 * its own motion record, resets the target and installs a sender that records what it gets. The
 * destructor undoes this, because those globals outlive each test and would keep a pointer to a
 * dead record.
 */
#include <gtest/gtest.h>

#include "game/state/player/player_session.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/ground_target_marker.h"
#include "game/world/update/world_frame.h"
#include "game/world/zones/zone_coordinates.h"
#include "terrain_fixture.h"

namespace {

struct SentPoint {
    int calls = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
SentPoint g_sent;

int RecordPoint(float x, float y, float z) {
    // The old count is read before the assignment replaces the struct, so calls adds up while the
    // coordinates are those of the latest call.
    g_sent = SentPoint{g_sent.calls + 1, x, y, z};
    return 7;
}

class GroundTargetMarker : public ::testing::Test {
protected:
    GroundTargetMarker() : region(2, 2) {
        TerrainRegion::BindAround(start, start);
        motion.x = start;
        motion.y = start;
        motion.z = GetTerrainHeight(start, start);
        Session().records.motion = &motion;
        ResetGroundTarget();
        SetGroundPointSender(RecordPoint);
        g_sent = SentPoint{};
    }
    ~GroundTargetMarker() override {
        Session().records.motion = nullptr;
        SetGroundPointSender(nullptr);
        ResetGroundTarget();
        WorldFrame().frameInterval = 0;
    }

    const float start = 2 * 8192.0f + 20000.0f;
    TerrainRegion region;
    PlayerMotion motion;
};

TEST_F(GroundTargetMarker, TheGroundSetDistanceIsAThirdTrimmedAndCapped) {
    struct Case {
        int d;
        float distance;
        float ahead;
    };
    // The stored distance is a third of the request, less 0.3 for the larger ones: 300 / 3 - 0.3 =
    // 99.7, and the target then lies 3 * 99.7 = 299.1 ahead. 9000 is capped at 4800, giving
    // 1599.7; 9 stays an untrimmed 3.0.
    for (const Case c : {Case{300, 99.7f, 299.1f}, Case{9000, 1599.7f, 4799.1f}, Case{9, 3.0f, 9.0f},
                         Case{0, 0.0f, 0.0f}, Case{-50, 0.0f, 0.0f}}) {
        Session().groundTarget.heightOffset = 30.0f;
        SetGroundTargetAhead(c.d);
        const GroundTargetState& target = Session().groundTarget;
        EXPECT_NEAR(target.distance, c.distance, 1e-3f) << c.d;
        EXPECT_NEAR(target.y - motion.y, c.ahead, 0.01f) << "heading 0 faces +y, " << c.d;
        EXPECT_FLOAT_EQ(target.x, motion.x) << c.d;
        EXPECT_EQ(target.placing, 1);
        EXPECT_EQ(target.markerCountdown, 1999);
        if (c.d <= 0) {
            EXPECT_EQ(target.heightOffset, 0.0f) << "no distance drops the offset";
            EXPECT_FLOAT_EQ(target.z, GetPlayerFloorAt(motion.x, motion.y));
        }
    }
}

TEST_F(GroundTargetMarker, AboveWaterANegativeOffsetBecomesZero) {
    Session().groundTarget.heightOffset = -40.0f;
    SetGroundTargetAhead(600);
    EXPECT_EQ(Session().groundTarget.heightOffset, 0.0f);
}

TEST_F(GroundTargetMarker, TheFirstMarkerFadesAndTheSecondTakesItsPlace) {
    GroundTargetState& target = Session().groundTarget;
    target.markerCountdown = 150;
    // The interval counts tenths of a millisecond, so this frame takes 200 from a countdown of
    // 150, which ends at 0 and not below.
    WorldFrame().frameInterval = 2000;  // 200 ms
    UpdateGroundTargetMarker();
    EXPECT_EQ(target.markerCountdown, 0) << "replaced within the same frame";
    // 2000 holds the marker as it is; 0 has nothing to animate.
    target.markerCountdown = 2000;
    UpdateGroundTargetMarker();
    EXPECT_EQ(target.markerCountdown, 2000);
    target.markerCountdown = 1999;
    WorldFrame().frameInterval = 1000;
    UpdateGroundTargetMarker();
    EXPECT_EQ(target.markerCountdown, 1899);
}

TEST_F(GroundTargetMarker, ADestinationIsClampedToTheZoneAndSent) {
    // The 7 is RecordPoint's result passed through. 70000 is cut to 65000 and -5 to 0, then the
    // zone's world origin, the player's world position less its zone position, is added.
    EXPECT_EQ(SetVehicleDestination(70000, -5), 7);
    const float zoneX = static_cast<float>(WldWorldToZoneX(motion.x, motion.y));
    const float zoneY = static_cast<float>(WldWorldToZoneY(motion.x, motion.y));
    ASSERT_EQ(g_sent.calls, 1);
    EXPECT_FLOAT_EQ(g_sent.x, motion.x - zoneX + 65000.0f);
    EXPECT_FLOAT_EQ(g_sent.y, motion.y - zoneY) << "a negative coordinate lies on the zone's low edge";
    EXPECT_FLOAT_EQ(g_sent.z, 0.0f);
    EXPECT_EQ(Session().groundTarget.placing, 0);
    EXPECT_EQ(Session().groundTarget.markerCountdown, 1999);
    // Without a player nothing is sent.
    Session().records.motion = nullptr;
    EXPECT_EQ(SetVehicleDestination(10, 10), 0);
    EXPECT_EQ(g_sent.calls, 1);
}

}  // namespace
