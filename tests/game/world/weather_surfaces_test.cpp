// The weather's lists of what stands near the player: the roofs of fixtures
// and keep pieces that keep rain off, and the water level at the player.
#include <gtest/gtest.h>

#include <optional>

#include "game/environment/weather/precipitation_shelters.h"
#include "game/world/helpers/weather_surfaces.h"
#include "game/world/update/world_lod.h"
#include "game/world/zones/fixture_placement.h"
#include "tests/game/world/one_cell_zone.h"

namespace {

constexpr float kWater = 100.0f;

class WeatherSurfaces : public ::testing::Test {
protected:
    void SetUp() override {
        WorldKind() = kTerrainWorld;
        ClearWeatherSurfaces();
    }
    void TearDown() override {
        ClearWeatherSurfaces();
        WorldKind() = kNoWorld;
    }
    // Where a splash over ground at scene height 0 lands: on the water
    // surface (scene heights grow downwards) while the level is set.
    static float SplashHeight() { return RainSplashGroundHeight(0.0f, 0.0f, 0.0f); }
    // A test's zone, cleared after the weather's lists (which only a terrain
    // world clears).
    std::optional<OneCellZone> zone_;
};

TEST_F(WeatherSurfaces, NearPlacementsShelterOnlyWhileAStormBlowsAndTenAtMost) {
    FixturePlacement placement;
    placement.fixtureSlot = 3;
    placement.x = 1000.0f;
    placement.y = 1000.0f;
    placement.heightGridRadius = 100;
    struct Case {
        float x, y;
        int storm;
        int radius;
        bool added;
    };
    const Case cases[] = {
        {1000.0f, 1000.0f, 0, 100, false},   // no storm
        {1000.0f, 1000.0f, 50, 0, false},    // no height grid
        {1611.0f, 1000.0f, 50, 100, true},   // within radius + 512 in both axes
        {1612.0f, 1000.0f, 50, 100, false},  // just out of reach in x
        {1000.0f, 388.0f, 50, 100, false},   // and in y
    };
    for (const Case& c : cases) {
        ClearWeatherSurfaces();
        placement.heightGridRadius = c.radius;
        EXPECT_EQ(AddNearWeatherSurface(placement, c.x, c.y, c.storm), c.added) << c.x << " " << c.y;
    }
    ClearWeatherSurfaces();
    for (int i = 0; i < kShelterSlots; ++i) EXPECT_TRUE(AddWeatherSurface(placement)) << i;
    EXPECT_FALSE(AddWeatherSurface(placement)) << "the list holds ten";
    ClearWeatherSurfaces();
    EXPECT_TRUE(AddWeatherSurface(placement)) << "emptied again";
    WorldKind() = kCityWorld;
    EXPECT_FALSE(AddWeatherSurface(placement)) << "terrain worlds only";
}

TEST_F(WeatherSurfaces, TheWaterLevelHoldsUntilTheListsAreGatheredAgain) {
    SetWeatherWaterLevel(kWater);
    EXPECT_EQ(SplashHeight(), -kWater);
    SetWeatherWaterLevel(0.0f);
    EXPECT_EQ(SplashHeight(), -kWater) << "no water at the player leaves the level";
    ClearWeatherSurfaces();
    EXPECT_EQ(SplashHeight(), 0.0f);
}

// The proximity step starts afresh each pass: the water under the player
// sets the level, and a player who left the water leaves none.
TEST_F(WeatherSurfaces, TheProximityStepTakesTheWaterAtThePlayer) {
    ZoneCell cell;
    for (auto& row : cell.waterHeights)
        for (auto& height : row) height = static_cast<std::uint16_t>(kWater);
    zone_.emplace(cell);
    UpdateNearFixtures();
    EXPECT_EQ(SplashHeight(), -kWater);
    zone_->motion.x = (OneCellZone::kCell + 5.5f) * kCellUnits;
    UpdateNearFixtures();
    EXPECT_EQ(SplashHeight(), 0.0f);
}

}  // namespace
