/*
 * Connects the world session to keep code supplied by the client and switches the underwater view.
 * The keep calls go through three function pointers; unset ones do nothing, except that a pending
 * build falls back to advancing the animations. The underwater switch records its state in the
 * player's motion record, then changes caustics, sky, shadows and fixtures according to the zone
 * type.
 */
#include "game/world/session/world_build.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/render/camera/ni_camera.h"
#include "game/environment/caustics/caustics.h"
#include "game/environment/sky/sky_calls.h"
#include "game/render/shadows/dynamic_shadows.h"
#include "game/state/player/player_session.h"
#include "game/world/housing_hooks.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/fixtures/fixture_cells.h"
#include "game/world/keeps/keep_animation.h"
#include "game/world/kinds/dungeon_world_kind.h"
#include "game/world/session/world_session_values.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/update/world_lod.h"
#include "game/world/zones/zone_cell_queries.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr float kUnderwaterDomeScale = 10.0f;

PendingKeepBuilder gPendingKeepBuilder = nullptr;
KeepCellUnloader gKeepCellUnloader = nullptr;
KeepSceneReleaser gKeepSceneReleaser = nullptr;

}  // namespace

void ResetWorldFrameStats() {
    std::int32_t* counters = WorldSession().frameCounters;
    // The size is taken from the array itself, because the pointer no longer carries its length.
    std::fill(counters, counters + std::size(WorldSession().frameCounters), 0);
}

void SetPendingKeepBuilder(PendingKeepBuilder builder) { gPendingKeepBuilder = builder; }

void SetKeepCellUnloader(KeepCellUnloader unloader) { gKeepCellUnloader = unloader; }

void UnloadKeepsInCell(int cellX, int cellY) {
    if (gKeepCellUnloader != nullptr) gKeepCellUnloader(cellX, cellY);
}

void SetKeepSceneReleaser(KeepSceneReleaser releaser) { gKeepSceneReleaser = releaser; }

void ReleaseKeepScenes() {
    if (gKeepSceneReleaser != nullptr) gKeepSceneReleaser();
}

void BuildPendingKeeps(float seconds, int forced) {
    // A builder is called even for zero seconds, while the fallback needs time to have passed.
    if (gPendingKeepBuilder != nullptr) {
        gPendingKeepBuilder(seconds, forced);
    } else if (seconds > 0.0f) {
        AdvanceKeepAnimations(seconds);
    }
}

void WldSetDivingViewsAllowed(bool allowed) { WorldSession().divingViewsAllowed = allowed ? 1 : 0; }

void WldSetUnderwater(int on) {
    PlayerMotion* motion = Session().records.motion;
    // Permission is tested only for going under. Surfacing is let through even after the
    // permission is withdrawn, so the player cannot be held in the underwater view.
    if (motion == nullptr || (on != 0 && WorldSession().divingViewsAllowed == 0)) {
        return;
    }
    const bool dungeon = WldGetCurrentZoneType() == kZoneDungeon;
    motion->underWater = on != 0 ? 1 : 0;
    // In a dungeon only the caustics change here; the sky and the dynamic shadows are left as they
    // are.
    if (dungeon && on != 0) {
        CausticsEnterDungeonWater();
    } else if (dungeon) {
        CausticsLeaveDungeonWater();
    } else if (on != 0) {
        SkySetVisible(0);
        UpdateNearFixtures();
        SkySetCelestialScale(kUnderwaterDomeScale);
        SkyHideCelestials(1);
        SetDynamicShadowsEnabled(0);
    } else {
        // Surfacing undoes the changes made on going under, including the celestial scale, which
        // returns from 10 to 1.
        CausticsDetachAll(kFigureCaustics);
        CausticsDetachAll(kGroundCaustics);
        SkySetVisible(1);
        SkyHideCelestials(0);
        SkySetCelestialScale(1.0f);
        SetDynamicShadowsEnabled(1);
    }
    // The one case left out is going under in a dungeon. Surfacing runs this in every zone type,
    // with false as the last argument.
    if (on == 0 || !dungeon) {
        ApplyHeightCutToAllFixtures(GetWaterHeight(motion->x, motion->y, motion->z), on != 0);
    }
    if (WorldKind() != kTerrainWorld && CurrentDungeon() != nullptr) {
        const NiVec3 camera = Rendering().camera ? Rendering().camera->GetWorldTransform().m_kTranslate : NiVec3{};
        CurrentDungeon()->UpdateWaterPlaneAlpha(camera.x, camera.y, camera.z);
    }
}

void ApplyInstanceOrigin(int valueA, int valueB) {
    // One non-zero value is enough, and the other is then used as 0: (3, 0) asks for the origin
    // (24576, 0). Two zeros keep the current origin.
    if (valueA != 0 || valueB != 0) {
        WldSetCurrentZoneOrigin(valueA * kCellUnits, valueB * kCellUnits);
    }
}

bool LoadHousingData() { return Housing().load(); }
