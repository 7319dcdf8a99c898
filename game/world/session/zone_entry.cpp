/*
 * Builds a region's world at zone entry and takes it down at zone exit. The zone type in slot 0
 * picks the world builder, the door collection and the lights, so the zone set must be filled
 * before loading. Feature tables come first, then the world itself, the region's models, the sky
 * and lights, and last collision, picking and detail levels. Teardown releases these systems in an
 * order of its own, and one flag tells other code whether a load has finished.
 */
#include "game/world/session/zone_entry.h"

#include <cstdint>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "game/environment/caustics/caustics.h"
#include "game/environment/grass/grass_layers.h"
#include "game/environment/grass/grass_meshes.h"
#include "game/environment/sky/sky_calls.h"
#include "game/environment/trees/trees_zone.h"
#include "game/environment/weather/underwater_dots.h"
#include "game/figures/skins/figure_skins.h"
#include "game/figures/templates/figure_template.h"
#include "game/render/lights/outdoor_lighting.h"
#include "game/render/lights/scene_fog.h"
#include "game/render/lights/world_lights.h"
#include "game/render/lightshafts/light_shafts.h"
#include "game/render/setup/frame_render.h"
#include "game/render/shadows/dynamic_shadows.h"
#include "game/render/textures/archive_cache.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/doors/door_names.h"
#include "game/world/doors/door_table.h"
#include "game/world/effects/timed_world_effects.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/housing_hooks.h"
#include "game/world/fixtures/region_nifs.h"
#include "game/world/helpers/far_ground.h"
#include "game/world/helpers/weather_surfaces.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/dungeon_world_kind.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/kinds/sky_city_world_kind.h"
#include "game/world/log_hooks.h"
#include "game/world/picking/world_picks.h"
#include "game/world/session/loading_progress.h"
#include "game/world/session/player_shadows.h"
#include "game/world/session/world_build.h"
#include "game/world/scene/content_repairs.h"
#include "game/world/session/world_session_hooks.h"
#include "game/world/tables/game_tables.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/terrain/textures/terrain_manager.h"
#include "game/state/player/player_session.h"
#include "game/world/update/world_frame.h"
#include "game/world/update/world_lod.h"
#include "game/world/water/river_water.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_features.h"
#include "game/world/zones/zone_set.h"
#include "game/world/zones/zone_tables.h"
#include "sound/system/sound_system.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/time/clock.h"

namespace {

// Set as the last step of loading and cleared as the last step of teardown, so the world still
// counts as loaded while it is being taken down.
bool gWorldLoaded = false;

// The node the camera's sight test sweeps; it lives with the world.
ObjectRef<NiNode>& CameraProbeNode() {
    // This reference keeps the node alive from loading until teardown assigns null.
    static ObjectRef<NiNode> probe;
    return probe;
}

// The world's lights by the type of slot 0's zone.
void SetLightsOfZoneType(int type) {
    constexpr int kFullLight = 50;
    constexpr int kDimLight = 20;
    switch (type) {
        case kZoneOutdoor:
        case kZoneCity:
        case kZoneHousingOutdoor:
            SetWorldLights(kSunLight, kFullLight, 0, 0);
            SetWorldLights(kOutdoorAmbientLight, kFullLight, 0, 0);
            break;
        case kZoneDungeon:
        case kZoneSkyCity:
            SetWorldLights(kSunLight, kFullLight, 0, 0);
            SetWorldLights(kOutdoorAmbientLight, kFullLight, 0, 0);
            // Dungeons and sky cities get this dim interior light on top of the two lights an
            // outdoor zone has.
            SetWorldLights(kInteriorAmbientLight, kDimLight, 0, 0);
            // The dungeon's rooms take the scene lights that suit them.
            if (type == kZoneDungeon) WldDungeonApplyLights();
            break;
        // Other zone types set only a dim outdoor ambient light and leave the sun light untouched.
        default:
            SetWorldLights(kOutdoorAmbientLight, kDimLight, 0, 0);
            break;
    }
    SetZoneVertexColorMode();
}

int UserMainInt(const char* key, int defaultValue) {
    // Starting from the default means the result is still the default if the reader leaves the
    // value alone.
    int value = defaultValue;
    IniGetInt(UserSettingsPath().c_str(), "main", key, &value, defaultValue, false);
    return value;
}

void LoadZoneFeatures(int region, ZoneTableArchives& tables) {
    WldLoadRiverRecords(tables);
    WldLoadBoundaries(tables);
    WldLoadZoneLights(tables);
    WldLoadZoneJumps(tables);
    WldLoadFogRegions(tables);
    WldLoadGrass(region, 0);
    // The second grass layer is loaded only when the region's grass definition value is exactly 2.
    if (Zones().regionFlags.grassDefs == 2) {
        WldLoadGrass(region, 1);
    }
    WldLoadDetailMap(region);
    WldLoadLightDefinitions();
    // Doors of the previous zone must go before the world is created, because creating a city,
    // dungeon or sky city adds the new ones.
    ClearDoors();
}

// Door records join the door table, each owned by the tile or room its id
// names.
void AddDoorRecords(const std::vector<DoorNodeInfo>& infos) {
    for (const DoorNodeInfo& info : infos) {
        // The owner is the id without its last two digits and without anything from the millions
        // up: 7012305 leaves 12305, which gives owner 123.
        AddDoor(info, (info.id % 1000000) / 100, info.x, info.y, info.z);
    }
}

void AddCityDoors(int zone) {
    std::vector<DoorNodeInfo> infos;
    infos.reserve(kDoorInfoBuffer);
    WldCityCollectDoors(zone, infos);
    AddDoorRecords(infos);
}

// Plain doors, state doors and second-kind animations of every room of a
// dungeon or sky city, one kind after the other.
void AddRoomDoors(int zone, int (*collect)(int zone, std::vector<DoorNodeInfo>& infos, int room, int kind)) {
    for (int kind : {kPlainDoor, kStateDoor, kSecondAnimation}) {
        // The list is new for each kind; a shared one would hand the earlier kinds' records to the
        // door table again.
        std::vector<DoorNodeInfo> infos;
        infos.reserve(kDoorInfoBuffer);
        collect(zone, infos, -1, kind);
        AddDoorRecords(infos);
    }
}

// The sky of the zone, its first update at the displayed time and its
// temperature; then the scene lights, the zone's fog and the light colours
// of a zone without fog at time 0.
void LoadZoneSky() {
    const WorldFrameState& frame = WorldFrame();
    const PlayerMotion* motion = Session().records.motion;
    // The far ground supplies the sky's name and rotation and the fog values below, so it has to
    // be loaded before this function runs.
    SkyLoad(CurrentFarGround().rotation, CurrentFarGround().name);
    // Without a motion record the sky is updated for x = 0.
    SkyUpdate(0.0f, frame.displayedTime, motion != nullptr ? motion->x : 0.0f, frame.house);
    SkySetTemperature(static_cast<int>(frame.temperature));
    // The lights are created here, before the caller sets them by zone type.
    CreateWorldLights();
    SetSceneFog(static_cast<float>(CurrentFarGround().fogAmount), static_cast<float>(CurrentFarGround().fogClip));
    SkyUpdateFog(0, 0, 0, 0, 0.0f, 0, 0);
}

void CreateWorldOfSlotZero() {
    ZoneSet& set = CurrentZoneSet();
    const ZoneSlot& slot = set.slots[0];
    const WorldOptions& options = CurrentWorldOptions();
    const std::uint64_t start = GetTime();
    switch (slot.type) {
        case kZoneOutdoor:
        case kZoneHousingOutdoor:
            WorldDebugLog("Before WldCreateTerrainWorld\n");
            set.terrainOptionA = options.terrainOptionA;
            // Old rivers are used when the flag is exactly 1 or water support is 0. Flag 0 with
            // level 0 gives 1, while flag 2 with level 1 gives 0.
            set.terrainOptionOldRivers = options.oldRiverFlag == 1 || options.waterSupportLevel == 0 ? 1 : 0;
            set.terrainOptionC = options.oldShadowFlag;
            WldCreateTerrainWorld(set.terrainOptionOldRivers != 0);
            BindRiverSlotNodes();
            WorldDebugLog("After WldCreateTerrainWorld\n");
            break;
        case kZoneCity:
            WorldDebugLog("Before WldCreateCityWorld\n");
            WldCreateCityWorld(slot.zonePath, &set);
            WorldDebugLog("After WldCreateCityWorld\n");
            // Doors are collected from the city only after it has been built, as for the room
            // worlds below.
            AddCityDoors(slot.zoneId);
            break;
        case kZoneDungeon:
            WorldDebugLog("Before WldCreateDungeonWorld\n");
            WldCreateDungeonWorld(slot.zonePath, &set, true);
            WorldDebugLog("After WldCreateDungeonWorld\n");
            AddRoomDoors(slot.zoneId, WldDungeonCollectDoors);
            break;
        case kZoneSkyCity:
            WorldDebugLog("Before WldCreateSkyCityWorld\n");
            WldCreateSkyCityWorld(slot.zonePath, &set, true);
            WorldDebugLog("After WldCreateSkyCityWorld\n");
            AddRoomDoors(slot.zoneId, WldSkyCityCollectDoors);
            break;
        // An unlisted type creates no world, but the sound update and the timing log still run.
        default:
            break;
    }
    UpdateSoundSystem();
    // The text names the terrain world for every zone type. The clock difference is divided by 10
    // and truncated, so 12345 is logged as 1234.
    WorldDebugLog("Time to WldCreateTerrainWorld: %d msecs\n", static_cast<int>((GetTime() - start) / 10));
}

}  // namespace

bool WldLoadZone(int region) {
    ShowLoadingProgress(10);
    // This is a reference into the zone set, so the later steps see the slot as it is at that
    // moment.
    const ZoneSlot& slot = CurrentZoneSet().slots[0];
    SetOutdoorLightingMode(slot.type != kZoneCity && slot.type != kZoneDungeon && slot.type != kZoneSkyCity);
    WorldSessionCalls().createOverheadFonts();
    WldLoadStyleMaps();
    UpdateSoundSystem();
    ShowLoadingProgress(20);
    if (!CurrentWorldOptions().classicRivers) {
        SetUpRiverManager();
    }
    if (!CurrentWorldOptions().oldShadowFlag) {
        ShadowTimersCreate();
    }

    WldCreateTerrainTextures();
    CausticsLoad();
    LightShaftsLoad();

    // The condition groups as (setting is 0 and sky city) ? 0 : 1. Only a sky city without the
    // forced setting turns the tree shaders off; every other zone type gets 1 whatever the setting
    // says.
    const int allowTreeShaders = UserMainInt("ForceSpeedTreeShader", 0) == 0 && slot.type == kZoneSkyCity ? 0 : 1;
    WorldDebugLog("PerfOpt: allow_tree_shaders = %d\n", allowTreeShaders);
    TreesZoneEnter(allowTreeShaders != 0);
    PreloadMarkedSkins(region);
    PreloadMarkedItemNifs(region);
    // With the key absent the default 1 picks the classic font; any value other than 1 picks the
    // bitmap font.
    WorldSessionCalls().setNameFont(UserMainInt("ClassicNameFont", 1) == 1);
    if (TimedWorldEffectList* effects = TimedWorldEffectList::Get()) effects->Reset();

    ShowLoadingProgress(30);
    // Each zone's table archive opens once for the feature tables and the
    // region NIFs.
    ZoneTableArchives tables;
    LoadZoneFeatures(region, tables);
    UpdateSoundSystem();
    ShowLoadingProgress(40);

    CreateWorldOfSlotZero();

    ShowLoadingProgress(50);
    // Clearing first keeps jump points of the previous region from mixing with the new ones.
    ClearJumpPoints();
    WldLoadJumpPoints();
    ShowLoadingProgress(52);
    UpdateSoundSystem();

    WorldDebugLog("Before WldSetupRegionNIFS\n");
    ShowLoadingProgress(55);
    // A false result does not stop the load: the remaining steps run, the world is marked as
    // loaded, and the value is only returned at the end.
    const bool nifsFound = WldSetupRegionNifs(tables);
    ShowLoadingProgress(65);
    WorldDebugLog("After WldSetupRegionNIFS\n");

    LoadFarground();
    UpdateSoundSystem();
    LoadZoneSky();
    SetLightsOfZoneType(slot.type);
    ShowLoadingProgress(70);

    // The groups are made before the camera probe is added. Teardown goes the other way: the probe
    // is removed, the groups are destroyed, and then the node is released.
    CreateCollisionGroups();
    CameraProbeNode() = new NiNode;
    AddCameraProbe(CameraProbeNode());
    ClearNearBoundaries();
    // Only zones that are not outdoor get jump nodes, and only for slot 0.
    if (!IsOutdoorZoneType(slot.type)) {
        AddZoneJumpNodes(0);
    }
    ShowLoadingProgress(75);
    UnderwaterDotsLoad();
    UpdateSoundSystem();
    CreatePickers();

    WorldDebugLog("Before WldUpdateWorldLOD\n");
    ShowLoadingProgress(80);
    WldUpdateWorldLOD(-1);
    WldUpdateWorldLOD(10000);
    WorldDebugLog("After WldUpdateWorldLOD\n");
    if (IsMarchfallRegion()) {
        PlayFrontierMusicSet();
    } else {
        PlayNormalMusicSet();
    }

    ShowLoadingProgress(100);
    UpdateSoundSystem();
    // Marks the next world frame as the first one after this load.
    WorldFrame().firstFrame = true;
    gWorldLoaded = true;
    return nifsFound;
}

void WldDestroyWorld() {
    // Runs whatever the river option says, while the shadow timers below are destroyed under the
    // same option that created them.
    FreeRiverManager();
    if (TimedWorldEffectList* effects = TimedWorldEffectList::Get()) effects->Clear();
    if (!CurrentWorldOptions().oldShadowFlag) {
        ShadowTimersDestroy();
    }
    WldFreeTerrainTextures();
    CausticsUnload();
    LightShaftsFree();
    CloseZoneArchives();
    ReleaseAllSkins();
    WorldSessionCalls().freeOverheadFonts();
    UnloadUnusedFigureTemplates();
    ClearWaterfallResources();
    // Every grass layer gets an update at (-1, -1) before the grass meshes are released.
    for (int layer = 0; layer < kGrassLayers; ++layer) {
        UpdateGrass(layer, -1.0f, -1.0f);
    }
    ReleaseGrassMeshes();
    // This reads slot 0's type again, so the slot must still describe the zone being left.
    WldDestroyPlayerShadows();
    WldReleaseRegionNifGrids();
    // The placed fixtures go with their templates while the trees and the
    // collision groups they use still stand.
    ReleaseAllFixtures();
    // Housing and keep scenes are released before the housing data is unloaded and the frontier
    // keeps are freed.
    Housing().releaseScenes();
    ReleaseKeepScenes();
    Housing().unload();
    FreeFrontierKeeps();
    TreesZoneExit();
    ResetOutdoorLightingMode();
    RemoveCameraProbe();
    DestroyCollisionGroups();
    // Drops the reference held here; the node is freed once nothing else refers to it.
    CameraProbeNode() = nullptr;
    DestroyPickers();
    Housing().releaseScenes();
    WldFreeTerrainWorld();
    UnderwaterDotsFree();
    // The roofs the weather kept the rain off go with the zone.
    ClearWeatherSurfaces();
    gWorldLoaded = false;
}

bool WldIsWorldLoaded() {
    return gWorldLoaded;
}
