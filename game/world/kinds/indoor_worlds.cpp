#include "game/world/kinds/indoor_worlds.h"

#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

void CreateIndoorWorld(int kind) {
    WorldKind() = kind;
    const ServerRegionOffset& offset = Zones().serverOffset;
    WorldOrigin& origin = CurrentWorldOrigin();
    IndoorWorldOrigin(offset.x, offset.y, &origin.x, &origin.y);
    // provisional: the full version loads the world object of the zone path and builds its scene nodes
}

void DestroyWorldKind(int kind) {
    if (WorldKind() == kind) {
        WorldKind() = kNoWorld;
    }
}

}  // namespace

void IndoorWorldOrigin(int offsetX, int offsetY, float* x, float* y) {
    const bool offset = offsetX >= 1 || offsetY >= 1;
    *x = offset ? static_cast<float>((offsetX - 1) * kCellUnits) : 0.0f;
    *y = offset ? static_cast<float>((offsetY - 1) * kCellUnits) : 0.0f;
}

void WldCreateDungeonWorld(const char*, ZoneSet*, bool) {
    CreateIndoorWorld(kDungeonWorld);
}

void WldDestroyDungeonWorld() {
    DestroyWorldKind(kDungeonWorld);
}

void WldDestroyCurrentWorldKind() {
    switch (WorldKind()) {
        case kCityWorld: WldDestroyCityWorld(); break;
        case kDungeonWorld: WldDestroyDungeonWorld(); break;
        case kSkyCityWorld: WldDestroySkyCityWorld(); break;
        default: break;
    }
}
