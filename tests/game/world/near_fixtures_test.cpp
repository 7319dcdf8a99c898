/*
 * Moves the player along x from a single fixture and checks after each UpdateNearFixtures pass
 * whether the fixture is in collision and whether it casts a shadow. The fixture's parentMode
 * serves as its collision radius, and the shadow reaches further than the collision. The world
 * frame and the shadow registry are global, so TearDown resets what the tests change in them.
 */
#include <gtest/gtest.h>

#include "game/render/shadows/shadow_registry.h"
#include "game/world/update/world_frame.h"
#include "game/world/update/world_lod.h"
#include "game/world/zones/fixture_placement.h"
#include "tests/game/world/one_cell_zone.h"

namespace {

// Must not be 0, because slot 0 means that no fixture is placed.
constexpr int kFixture = 3;

// One placed fixture in the middle of a cell and the player walking away
// from it along x.
class NearFixtures : public ::testing::Test {
protected:
    static ZoneCell OneFixture() {
        ZoneCell cell;
        FixturePlacement placement;
        placement.fixtureSlot = kFixture;
        placement.x = OneCellZone::kMiddle;
        placement.y = OneCellZone::kMiddle;
        cell.fixtures.push_back(placement);
        return cell;
    }
    void TearDown() override {
        WorldFrame().house = 0;
        GetShadowRegistry().fixtureCount = 0;
    }
    FixturePlacement& Placement() { return zone_.Cell().fixtures.front(); }
    // Steps the player to dx units east of the fixture.
    void StandAt(float dx) {
        zone_.motion.x = Placement().x + dx;
        UpdateNearFixtures();
    }
    // Requires exactly one entry. StandAt does not empty the registry, so a pass that added to the
    // previous pass's list would fail here.
    static bool CastsShadow() {
        const ShadowRegistry& shadows = GetShadowRegistry();
        return shadows.fixtureCount == 1 && shadows.fixtures[0] == kFixture;
    }
    OneCellZone zone_{OneFixture()};
};

TEST_F(NearFixtures, ACollisionRadiusPutsTheFixtureIntoCollisionAndShadow) {
    struct Case {
        int radius;
        float dx;
        bool collides;
        bool shadow;
    };
    // The rows run in order on one placement, so the collision state carries over from row to row;
    // the last row depends on the fixture having left in the rows before it. For radius 300 the
    // shadow limit is 300 + 2048 = 2348, which still casts, while 2349 does not.
    const Case cases[] = {
        {0, 0.0f, false, false},        // no radius: neither
        {1, 1023.0f, true, true},       // 1 stands for 1024
        {1, 1024.0f, false, true},      // closer than the radius only
        {300, 299.0f, true, true},
        {300, 2348.0f, false, true},    // the shadow reaches radius + 2048
        {300, 2349.0f, false, false},
        {300, 0.0f, true, true},        // back near after leaving
    };
    for (const Case& c : cases) {
        Placement().parentMode = c.radius;
        StandAt(c.dx);
        EXPECT_EQ(Placement().inCollision != 0, c.collides) << c.radius << " at " << c.dx;
        EXPECT_EQ(CastsShadow(), c.shadow) << c.radius << " at " << c.dx;
    }
}

TEST_F(NearFixtures, NoFixtureShadowFromInsideAHouseAndNoneUnplaced) {
    Placement().parentMode = 300;
    WorldFrame().house = 7;
    StandAt(0.0f);
    EXPECT_NE(Placement().inCollision, 0) << "the house keeps the collision";
    EXPECT_FALSE(CastsShadow());
    WorldFrame().house = 0;
    StandAt(0.0f);
    EXPECT_TRUE(CastsShadow());
    // The earlier passes put the fixture into collision, so the flag is cleared by hand; if it
    // were set after this pass, the pass itself would have done it.
    Placement().fixtureSlot = 0;
    Placement().inCollision = 0;
    StandAt(0.0f);
    EXPECT_EQ(Placement().inCollision, 0);
    EXPECT_EQ(GetShadowRegistry().fixtureCount, 0);
}

}  // namespace
