#include "game/world/helpers/weather_surfaces.h"

#include <array>
#include <cmath>

#include "game/environment/weather/precipitation_shelters.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/fixture_placement.h"

namespace {

// A placement shelters the player this far beyond its height grid's radius.
constexpr float kWeatherReach = 512.0f;

// The shelter list keeps the addresses of these records until it is
// emptied.
struct WeatherSurfaces {
    std::array<ShelterFixture, kShelterSlots> fixtures;
    int count = 0;
};

WeatherSurfaces& Surfaces() {
    static WeatherSurfaces surfaces;
    return surfaces;
}

}  // namespace

void ClearWeatherSurfaces() {
    if (WorldKind() != kTerrainWorld) return;
    ShelterClearFixtures(nullptr);
    ShelterClearKeepPieces();
    Surfaces().count = 0;
}

bool AddWeatherSurface(const FixturePlacement& placement) {
    WeatherSurfaces& surfaces = Surfaces();
    if (WorldKind() != kTerrainWorld || surfaces.count >= kShelterSlots) return false;
    ShelterFixture& record = surfaces.fixtures[static_cast<std::size_t>(surfaces.count)];
    record = ShelterFixture{placement.fixtureSlot, placement.scale, placement.heightGridHandle};
    if (ShelterAddFixture(&record) == 0) return false;
    ++surfaces.count;
    return true;
}

void SetWeatherWaterLevel(float waterHeight) {
    // The shelters work in scene heights, which grow downwards.
    if (WorldKind() == kTerrainWorld && waterHeight != 0.0f) SetShelterRoofHeight(-waterHeight);
}

bool AddNearWeatherSurface(const FixturePlacement& placement, float x, float y, int storm) {
    if (storm <= 0 || placement.heightGridRadius <= 0) return false;
    const float reach = static_cast<float>(placement.heightGridRadius) + kWeatherReach;
    return std::fabs(placement.x - x) < reach && std::fabs(placement.y - y) < reach && AddWeatherSurface(placement);
}
