// The far ground of a zone, the weight of its transition regions and the
// night-light switch.

#include <gtest/gtest.h>

#include <cstring>

#include "game/world/helpers/far_ground.h"
#include "game/world/helpers/night_lights.h"
#include "game/world/helpers/region_weight.h"
#include "game/world/session/world_session_values.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/world/zone_install.h"

namespace {

class FarGroundLoad : public ::testing::Test {
protected:
    // Installs a zone list with zone 1 in region 1 and the test's own sector text, then loads that
    // region. Both archives must be in place before the load, and LoadFarground comes after it.
    void Load(const std::string& sector) {
        install_.Archive("zones/zones.mpk",
                         {{"zones.dat", ZoneInstall::Text("[region001]\n[zone001]\nenabled=1\nregion=1\ntype=1\n")}});
        install_.Archive("zones/zone001/dat001.mpk", {{"sector.dat", ZoneInstall::Text(sector)}});
        ASSERT_TRUE(LoadRegionZones(1));
    }
    // The far ground is shared by the tests, so values set in one would otherwise carry over into
    // the next.
    void TearDown() override {
        FreeZoneCells();
        CurrentFarGround() = FarGround{};
    }
    ZoneInstall install_;
};

TEST_F(FarGroundLoad, FogRotationAndNameComeWithTheAmount) {
    Load("[fog]\namount=60\n[rotate]\nrotate=90\n[farground]\nfarground=hills.nif\n");
    ASSERT_TRUE(LoadFarground());
    EXPECT_EQ(CurrentFarGround().fogAmount, 60);
    // The sector names no clip, so 640 does not come from its text.
    EXPECT_EQ(CurrentFarGround().fogClip, 640);
    EXPECT_EQ(CurrentFarGround().rotation, 90);
    EXPECT_STREQ(CurrentFarGround().name, "hills.nif");
}

// The amount decides whether the rest is taken: without it the clip of 900 and the rotation of 90
// are passed over, yet the load still reports success. The odd values 7 and 3 tell untouched
// fields from reset ones.
TEST_F(FarGroundLoad, WithoutAnAmountTheValuesStay) {
    CurrentFarGround().fogAmount = 7;
    CurrentFarGround().rotation = 3;
    Load("[fog]\nclip=900\n[rotate]\nrotate=90\n");
    EXPECT_TRUE(LoadFarground());
    EXPECT_EQ(CurrentFarGround().fogAmount, 7);
    EXPECT_EQ(CurrentFarGround().fogClip, 640);
    EXPECT_EQ(CurrentFarGround().rotation, 3);
}

TEST_F(FarGroundLoad, AZoneWithoutArchivesKeepsTheValues) {
    install_.Archive("zones/zones.mpk",
                     {{"zones.dat", ZoneInstall::Text("[region001]\n[zone001]\nenabled=1\nregion=1\ntype=1\n")}});
    // The zone list alone is enough for the region to load; it is the far ground that fails
    // without the zone's own archive.
    ASSERT_TRUE(LoadRegionZones(1));
    EXPECT_FALSE(LoadFarground());
}

TEST(RegionWeight, OneInsideAndFadingAcrossTheTransition) {
    ResetZoneWorld(0);
    ZoneSlot slot;
    slot.loaded = 1;
    // Region shapes are relative to the zone's origin while the query takes world positions, hence
    // the ox added to each x below.
    slot.originX = 8192.0f;
    FogRegion region;
    region.rectangleCount = 1;
    region.rectangles[0] = {100.0f, 100.0f, 200.0f, 200.0f};
    region.circleCount = 1;
    region.circles[0] = {1000.0f, 1000.0f, 50.0f};
    region.transition = 100;
    slot.fogRegions.push_back(region);
    SetZoneSlot(0, slot);
    const float ox = 8192.0f;
    EXPECT_FLOAT_EQ(GetZoneRegionWeight(0, ox + 200.0f, 100.0f), 1.0f);  // on the border
    EXPECT_FLOAT_EQ(GetZoneRegionWeight(0, ox + 250.0f, 150.0f), 0.5f);
    // Past a corner the larger axis distance counts: 50 in x and 75 in y give 1 - 75 / 100 = 0.25,
    // not the diagonal's 0.1.
    EXPECT_FLOAT_EQ(GetZoneRegionWeight(0, ox + 250.0f, 275.0f), 0.25f);
    EXPECT_FLOAT_EQ(GetZoneRegionWeight(0, ox + 1000.0f, 1049.0f), 1.0f);
    // A circle fades from its rim: 125 from the centre less the radius of 50 leaves 75 of the 100
    // wide transition.
    EXPECT_FLOAT_EQ(GetZoneRegionWeight(0, ox + 1000.0f, 1125.0f), 0.25f);
    EXPECT_FLOAT_EQ(GetZoneRegionWeight(0, ox + 5000.0f, 5000.0f), 0.0f);
    // Slot 1 was not filled here, and it weighs nothing.
    EXPECT_FLOAT_EQ(GetZoneRegionWeight(1, ox, 0.0f), 0.0f);
    ResetZoneWorld(0);
}

TEST(NightLights, OnUpToSevenAndFromSeventeenAtOnceFirstInEachWorldSession) {
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        // While the switch is -1 the lights come on at once; after the first call it holds 1 or 0,
        // and later lightings fade.
        WorldSession().dayNightSwitch = -1;  // as each world session starts
        EXPECT_EQ(UpdateNightLights(7.0f, 16), kLightsOnAtOnce);
        EXPECT_EQ(WorldSession().dayNightSwitch, 1);
        EXPECT_EQ(UpdateNightLights(7.0f, 16), kLightsFadeOn);
        EXPECT_EQ(UpdateNightLights(7.5f, 16), kLightsOff);
        EXPECT_EQ(WorldSession().dayNightSwitch, 0);
        EXPECT_EQ(UpdateNightLights(16.9f, 16), kLightsOff);
        EXPECT_EQ(UpdateNightLights(17.0f, 16), kLightsFadeOn);
    }
    WorldSession().dayNightSwitch = -1;
}

}  // namespace
