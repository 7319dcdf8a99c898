#pragma once

#include <benchmark/benchmark.h>

#include "engine/render/camera/ni_camera.h"
#include "game/figures/animation/anim_node_list.h"
#include "game/figures/tables/figure_tables.h"
#include "game/play/update/view_warm_up.h"
#include "game/render/setup/frame_render.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/state/settings/character_versions.h"
#include "game/world/session/loading_progress.h"
#include "game/world/session/zone_entry.h"
#include "game/world/tables/creature_tables.h"
#include "game/world/tables/game_tables.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/update/world_lod.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cells.h"
#include "util/folders/data_folders.h"

// The demo figures' data loaded as the client loads it at start: the
// animation nodes, animations and their tables, the figure skins (loaded when
// first drawn), the game tables and the creature models. False, with the
// state skipped, when the tables do not load.
inline bool LoadDemoFigureData(benchmark::State& state)
{
    constexpr int kFiguresFolder = 4;
    SetSkellmoorFigures(1);
    LoadAnimNodes(GetFolderPath(kFiguresFolder, "animnode.dat"));
    WldLoadAnimations();
    LoadAnimationTables();
    WldLoadFigureSkins(true);
    if (!WldLoadGameTables() || !LoadCreatureTables(false)) {
        state.SkipWithError("the demo's tables do not load");
        return false;
    }
    return true;
}

// The headless stand-in of the loading screen: a cleared frame, shown.
inline void ShowHeadlessLoadingFrame(int)
{
    ClearFrame(kClearFrameColour);
    Rendering().activeCamera->PresentFrame();
}

// Enters the region's first zone as the client's zone load enters it, the
// player's motion record (which the session then names) standing in the
// middle of the zone, the first look around it included (the loading
// screen's stand-in shows a cleared frame after each of its views). False,
// with the state skipped, when the zone does not load.
inline bool EnterDemoZone(benchmark::State& state, int region, PlayerMotion& motion, PlayerState& player)
{
    Session().records.motion = &motion;
    Session().records.state = &player;
    if (!LoadRegionZones(region) || !WldLoadZone(region)) {
        state.SkipWithError("the demo zone does not load");
        return false;
    }
    const ZoneSlot* zone = GetZoneSlot(0);
    motion.x = zone->originX + 4 * 8192.0f;
    motion.y = zone->originY + 4 * 8192.0f;
    motion.z = GetTerrainHeight(motion.x, motion.y);
    WldUpdateWorldLOD(-1);
    WldUpdateWorldLOD(kForcedLodPass);
    SetLoadingProgressWriter(ShowHeadlessLoadingFrame);
    WarmUpZoneView();
    SetLoadingProgressWriter(nullptr);
    return true;
}

// Leaves the zone and the session's player records, then the renderer.
inline void LeaveDemoZone()
{
    WldDestroyWorld();
    WldDestroyTerrainRoots();
    FreeZoneCells();
    Session().records.motion = nullptr;
    Session().records.state = nullptr;
    DestroySceneRoot();
    DestroyRenderer();
}
