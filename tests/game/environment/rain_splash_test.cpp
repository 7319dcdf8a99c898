// Rain splashes around the player: as many new ones per frame as the rain
// asks, at most 150, each living 0.15 seconds with its alpha rising, and the
// splash node freed once the rain stopped and the last splash died. Roof
// heights of the shelters hide rain and lower splashes.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_xform.h"
#include "engine/core/scene/ni_node.h"
#include "game/environment/heights/nhd_grids.h"
#include "game/environment/weather/precipitation_shelters.h"
#include "game/environment/weather/rain_splash.h"
#include "game/state/settings/menu_options.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/water/river_water.h"

namespace {

class RainSplashes : public testing::Test {
protected:
    void SetUp() override {
        gspObjects = new NiNode;
        WorldKind() = kTerrainWorld;
    }
    void TearDown() override {
        RainSplashCreate(-1.0f, -1.0f);
        SetShelterRoofHeight(0.0f);
        WorldKind() = kNoWorld;
        gspObjects = nullptr;
    }
};

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(RainSplashes, SpawnByTheRainAndLiveAFewFrames) {
    EXPECT_EQ(RainSplashUpdate(0.0f, 0.0f, kFrame, 0.0f), 0);
    EXPECT_EQ(gspObjects->GetChildCount(), 0u);
    EXPECT_EQ(RainSplashUpdate(0.0f, 0.0f, kFrame, 1.0f), 1);
    EXPECT_EQ(RainSplashLiveCount(), 12);
    EXPECT_EQ(gspObjects->GetChildCount(), 1u);
    for (int frame = 0; frame < 30; ++frame) RainSplashUpdate(0.0f, 0.0f, kFrame, 1.0f);
    EXPECT_LE(RainSplashLiveCount(), kRainSplashSlots);
    EXPECT_GT(RainSplashLiveCount(), 100);
    // Light rain spawns none: 0.01 x 1/60 x 750 rounds down.
    RainSplashCreate(-1.0f, -1.0f);
    RainSplashUpdate(0.0f, 0.0f, kFrame, 0.01f);
    EXPECT_EQ(RainSplashLiveCount(), 0);
}

TEST_F(RainSplashes, TheRainReachesTheWater) {
    SetMenuOption(kMenuWater, kWaterKindItem, 0);
    CreateRiverManager();
    ASSERT_TRUE(::RiverWater().manager);
    RainSplashUpdate(0.0f, 0.0f, kFrame, 0.7f);
    EXPECT_TRUE(::RiverWater().manager->RainEnabled());
    RainSplashUpdate(0.0f, 0.0f, kFrame, 0.0f);
    EXPECT_FALSE(::RiverWater().manager->RainEnabled());
    FreeRiverManager();
}

TEST_F(RainSplashes, TheNodeGoesOnceTheRainStoppedAndTheLastSplashDied) {
    RainSplashUpdate(0.0f, 0.0f, kFrame, 1.0f);
    int frames = 0;
    while (RainSplashUpdate(0.0f, 0.0f, kFrame, 0.0f) == 1) ++frames;
    EXPECT_EQ(frames, 8);  // born at 0.01 s of age, gone at 0.15 s: eight more frames of 1/60 s
    EXPECT_EQ(gspObjects->GetChildCount(), 0u);
    EXPECT_EQ(RainSplashLiveCount(), 0);
}

TEST_F(RainSplashes, RoofHeightsLowerSplashesAndHideRain) {
    SetShelterRoofHeight(100.0f);
    EXPECT_EQ(RainSplashGroundHeight(5.0f, 5.0f, 150.0f), 100.0f);
    EXPECT_EQ(RainSplashGroundHeight(5.0f, 5.0f, 50.0f), 50.0f);
    std::vector<NiVec3> points{{0, 0, 50}, {0, 0, 150}, {0, 0, 99}, {0, 0, 101}};
    std::vector<std::uint8_t> flags(4, 1);
    EXPECT_EQ(PrecipitationShelterTest(4, points.data(), flags.data(), false, NiXform{}), 1);
    EXPECT_EQ(flags, (std::vector<std::uint8_t>{1, 0, 1, 0}));
    // Every second point: the first vertex of each drop.
    std::vector<std::uint8_t> drops(2, 1);
    EXPECT_EQ(PrecipitationShelterTest(4, points.data(), drops.data(), true, NiXform{}), 1);
    EXPECT_EQ(drops, (std::vector<std::uint8_t>{1, 1}));
    SetShelterRoofHeight(0.0f);
    EXPECT_EQ(PrecipitationShelterTest(4, points.data(), flags.data(), false, NiXform{}), 0);
}

TEST_F(RainSplashes, ShelterListsByWorldKind) {
    ShelterFixture fixtures[11];
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ShelterAddFixture(&fixtures[i]), 1);
    EXPECT_EQ(ShelterAddFixture(&fixtures[10]), 0);
    EXPECT_EQ(SetActiveHeightGrid(5, 1), 0);
    EXPECT_EQ(ShelterClearFixtures(nullptr), 1);
    WorldKind() = kCityWorld;
    EXPECT_EQ(ShelterAddFixture(&fixtures[0]), 0);
    EXPECT_EQ(SetActiveHeightGrid(5, 1), 1);
    EXPECT_EQ(ClearActiveHeightGrid(0), 1);
    std::vector<NiVec3> points{{0, 0, 0}};
    std::vector<std::uint8_t> flags(1, 1);
    // A city without shelters has nothing to test; a dungeon never has.
    EXPECT_EQ(PrecipitationShelterTest(1, points.data(), flags.data(), false, NiXform{}), 0);
    WorldKind() = kDungeonWorld;
    EXPECT_EQ(PrecipitationShelterTest(1, points.data(), flags.data(), false, NiXform{}), 1);
    EXPECT_EQ(flags[0], 1);
}

}  // namespace
