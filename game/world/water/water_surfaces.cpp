#include "game/world/water/water_surfaces.h"

#include "game/world/water/river_water.h"

namespace {

constexpr int kLastSurfaceKind = 5;

}  // namespace

int RegisterWaterSurface(NiGeometry* geometry, int kind) {
    RiverWaterState& water = RiverWater();
    if (!water.manager || kind < 0 || kind > kLastSurfaceKind) return 0;
    const int handle = water.manager->RegisterSurface(geometry, kind);
    PassBumpTexture(water);
    return handle;
}

void SetWaterSurfaceHeight(int handle, float height) {
    RiverWaterState& water = RiverWater();
    if (!water.manager) return;
    water.manager->SetSurfaceHeight(handle, height);
    if (water.reflection) water.reflection->SetMirrorHeight(height);
}
