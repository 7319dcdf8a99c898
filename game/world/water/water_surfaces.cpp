/*
 * Registers water geometry with the river manager and hands out handles one above the body index,
 * so that 0 can mean failure.
 */
#include "game/world/water/water_surfaces.h"

#include "game/world/water/river_water.h"

namespace {

constexpr int kLastSurfaceKind = 5;

}  // namespace

int RegisterWaterSurface(NiGeometry* geometry, int kind) {
    RiverWaterState& water = RiverWater();
    if (!water.manager || kind < 0 || kind > kLastSurfaceKind) return 0;
    const int index = water.manager->AddWaterGeometry(geometry, static_cast<WaterKind>(kind), true);
    PassBumpTexture(water);
    return index + 1;
}

void SetWaterSurfaceHeight(int handle, float height) {
    RiverWaterState& water = RiverWater();
    if (!water.manager) return;
    water.manager->SetWaterHeight(handle - 1, height);
    // The one mirror plane is shared, so the latest call decides its height.
    if (water.reflection) water.reflection->SetPlaneHeight(height);
}
