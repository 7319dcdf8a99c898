#include "game/world/session/world_build.h"

#include "game/environment/sky/sky_calls.h"
#include "game/objects/player/player_records.h"
#include "game/world/keeps/keep_animation.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/update/world_lod.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_set.h"

void ResetWorldFrameStats() {
    // provisional: the full version zeroes the world's per-frame counters
}

void BuildPendingKeeps(float seconds, int) {
    // provisional: the full version first builds the scene of the nearest keep of the keep list that is still pending
    if (seconds > 0.0f) {
        AdvanceKeepAnimations(seconds);
    }
}

void WldSetUnderwater(int on) {
    // provisional: the full version also hides the sky dome, moves the caustics, switches the dynamic shadows and cuts the fixtures at the water height
    PlayerMotion* motion = Player().motion;
    if (motion == nullptr) {
        return;
    }
    motion->underWater = on != 0 ? 1 : 0;
    SkyHideCelestials(on != 0 ? 1 : 0);
    if (on != 0 && WorldKind() == kTerrainWorld) {
        UpdateNearFixtures();
    }
}

void ApplyInstanceOrigin(int valueA, int valueB) {
    if (valueA != 0 || valueB != 0) {
        WldSetCurrentZoneOrigin(valueA * kCellUnits, valueB * kCellUnits);
    }
}

bool LoadHousingData() {
    // provisional: the full version reads "ph_houses.csv" and "ph_textures.csv" when the housing data is present
    return false;
}
