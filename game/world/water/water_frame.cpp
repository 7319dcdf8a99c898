#include <cmath>
#include <numbers>

#include "engine/core/property/ni_fog_property.h"
#include "engine/render/camera/ni_camera.h"
#include "game/environment/sky/sky_calls.h"
#include "game/environment/trees/tree_batch_roots.h"
#include "game/render/lights/scene_fog.h"
#include "game/state/player/player_records.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/city/city_world.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/dungeon_world_kind.h"
#include "game/world/kinds/sky_city_world_kind.h"
#include "game/world/picking/world_picks.h"
#include "game/world/skycity/sky_city.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/water/river_water.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr float kCellSpan = static_cast<float>(kCellUnits);
constexpr float kProbeStart = 1000.0f;
constexpr float kProbeLimit = 4000.0f;
constexpr int kUnderwaterValue = 300;
constexpr int kReflectedCells = 4;
constexpr int kNearRooms = 20;
constexpr float kPi = std::numbers::pi_v<float>;

// Times one step of the frame with a profiler timer, when it started.
class ScopedWaterTimer {
public:
    ScopedWaterTimer(PerfTimerSet* profiler, int timer)
        : profiler_(profiler), timer_(timer), started_(profiler != nullptr && timer >= 0 && profiler->Start(timer) == 0) {}
    ~ScopedWaterTimer() {
        if (started_) profiler_->Stop(timer_);
    }
    ScopedWaterTimer(const ScopedWaterTimer&) = delete;
    ScopedWaterTimer& operator=(const ScopedWaterTimer&) = delete;

private:
    PerfTimerSet* profiler_;
    int timer_;
    bool started_;
};

NiVec3 CameraPosition() { return gspCamera ? gspCamera->GetWorldTransform().m_kTranslate : NiVec3{}; }

// The height of the player's water: the water height at the player, else in
// the terrain world the surface the zone's cell table names for the cell.
float PlayerWaterHeight(const RiverManager& manager) {
    float height = GetWaterHeightAtPlayer();
    const PlayerMotion* motion = Player().motion;
    if (height == 0.0f && WorldKind() == kTerrainWorld && motion != nullptr) {
        const int cx = static_cast<int>(motion->x / kCellSpan);
        const int cy = static_cast<int>(motion->y / kCellSpan);
        if (IsWorldCell(cx, cy)) height = manager.SurfaceHeight(Zones().cellTable[static_cast<std::size_t>(CellIndex(cx, cy))]);
    }
    return height;
}

// Once per zone: the detail node goes just before the rivers in the scene
// root, carrying the manager's detail meshes.
void InstallReflection(RiverWaterState& water) {
    if (gspFogProperty) water.reflection->SetFog(gspFogProperty);
    if (gspScene && gspRivers) {
        for (uint32_t i = 0; i < gspScene->GetArrayCount(); ++i) {
            if (gspScene->GetChildAt(i) != gspRivers.Get()) continue;
            for (uint32_t j = gspScene->GetArrayCount(); j-- > i;) {
                if (ObjectRef<NiAVObject> child = gspScene->RemoveChildAt(j)) gspScene->ReplaceChildAt(j + 1, child);
            }
            gspScene->ReplaceChildAt(i, water.detailNode);
            break;
        }
    }
    water.detailNode->AddChild(water.manager->DetailMeshes());
    water.manager->FirstFrame();
    water.reflectionInstalled = true;
}

void AddTerrainCells(WaterReflection& reflection, const NiVec3& camera) {
    const float worldX = camera.x + Zones().origin.x;
    const float worldY = camera.y + Zones().origin.y;
    const int firstX = static_cast<int>(worldX / kCellSpan) + FirstReflectedCellOffset(worldX);
    const int firstY = static_cast<int>(worldY / kCellSpan) + FirstReflectedCellOffset(worldY);
    for (int cx = firstX; cx < firstX + kReflectedCells; ++cx) {
        for (int cy = firstY; cy < firstY + kReflectedCells; ++cy) {
            const int slot = WldGetTerrainZoneAt(cx, cy);
            if (slot == 0) continue;
            reflection.AddMain(GetTerrainZoneMeshNode(slot));
            reflection.AddMain(GetTerrainQuadRoot(slot));
        }
    }
}

void AddRoomList(WaterReflection& reflection, const std::int16_t* rooms, NiNode* (*node)(int)) {
    if (rooms == nullptr) return;
    for (int i = 0; i < kNearRooms && rooms[i] != -1; ++i) reflection.AddMain(node(rooms[i]));
}

void CollectReflected(RiverWaterState& water, const NiVec3& camera, bool underwater) {
    WaterReflection& reflection = *water.reflection;
    switch (WorldKind()) {
        case kTerrainWorld:
            reflection.SetSkyNode(underwater ? nullptr : gspSky.Get());
            if (!underwater) AddTerrainCells(reflection, camera);
            return;
        case kSkyCityWorld:
            reflection.SetSkyNode(gspSky);
            if (cSkyCity* city = CurrentSkyCity()) {
                const int room = city->GetRoomAt(camera.x, camera.y, camera.z);
                if (room < 0) return;
                reflection.AddMain(city->GetPlacementNode(room));
                AddRoomList(reflection, city->GetViewList(room), WldSkyCityGetPlacementNode);
            }
            return;
        default:
            break;
    }
    if (cDungeon* dungeon = CurrentDungeon()) {
        if (underwater) reflection.SetEnabled(false);
        const NiVec3 view = water.manager->ReflectionViewPoint(gspCamera);
        reflection.SetSkyNode(dungeon->IsOutdoorAt(view.x, view.y, view.z) ? gspSky.Get() : nullptr);
        const int room = dungeon->GetRoomAt(camera.x, camera.y, camera.z);
        if (room >= 0) {
            reflection.AddMain(dungeon->GetFrameNode(room));
            const std::int16_t* near = dungeon->GetNearRooms(room);
            for (int i = 0; near != nullptr && i < kNearRooms && near[i] != -1; ++i) {
                reflection.AddMain(dungeon->GetFrameNode(near[i]));
            }
        }
    }
    if (cCity* city = CurrentCity()) {
        reflection.SetSkyNode(gspSky);
        reflection.AddMain(city->GetModel(city->GetTileAt(camera.x, camera.y, camera.z)));
    }
}

void ReflectionPass(RiverWaterState& water, const NiVec3& camera, bool underwater) {
    ScopedWaterTimer timer(water.profiler.get(), water.skymapTimer);
    WaterReflection& reflection = *water.reflection;
    reflection.SetEnabled(true);
    if (!water.reflectionInstalled) InstallReflection(water);
    SkyHideRain(1);
    reflection.SetCameraPosition(camera);
    float probe = kProbeStart;
    NiVec3 point = camera;
    if (PickRiverDepth(camera.x, camera.y, camera.z, &probe) != 0) point.z += MirrorProbeOffset(probe);
    reflection.SetReflectionPoint(point);
    reflection.ClearRenderLists();
    CollectReflected(water, camera, underwater);
    if (!(WorldKind() == kTerrainWorld && underwater)) {
        reflection.AddMain(GetTreeBatchRoot(TREE_BATCH_BRANCHES));
        reflection.AddSecondary(GetTreeBatchRoot(TREE_BATCH_LEAVES));
    }
    float yaw = 0.0f;
    float pitch = 0.0f;
    GetCameraAngles(yaw, pitch);
    reflection.SetAngles(yaw, 2.0f * kPi - pitch, kPi / 2.0f);
    reflection.Render();
}

void PrepareVisibleFrame(RiverWaterState& water, bool underwater, bool needsReflection) {
    RiverManager& manager = *water.manager;
    if (gspFogProperty && gspCamera) {
        const NiViewVolume& frustum = gspCamera->GetViewFrustum();
        const float depth = GetSceneFogDepth();
        manager.SetFog(frustum.m_fFar - (frustum.m_fFar - frustum.m_fNear) * depth, frustum.m_fFar,
                       gspFogProperty->GetFogColor());
    }
    const NiVec3 camera = CameraPosition();
    manager.SetCameraPosition(camera);
    if (manager.DetailLevel() == 0) return;
    const float height = PlayerWaterHeight(manager);
    if (water.reflection) {
        water.reflection->SetUnderwater(underwater);
        if (height != 0.0f) water.reflection->SetMirrorHeight(height);
    }
    manager.SetUnderwaterValue(underwater ? kUnderwaterValue : -kUnderwaterValue);
    manager.SetPlayerZonePosition(WldGetPlayerZoneX(), WldGetPlayerZoneY());
    if (needsReflection && water.reflection) ReflectionPass(water, camera, underwater);
}

}  // namespace

int FirstReflectedCellOffset(float cameraWorld) {
    const float within = std::fmod(cameraWorld, kCellSpan);
    return within < kCellSpan / 2.0f ? -2 : -1;
}

float MirrorProbeOffset(float probe) { return std::fabs(probe) > kProbeLimit ? 0.0f : probe; }

void UpdateWaterFrame(float seconds, int underwater) {
    RiverWaterState& water = RiverWater();
    water.clock += seconds;
    if (!water.manager || water.manager->SurfaceCount() == 0) return;
    RiverManager& manager = *water.manager;
    bool needsReflection = false;
    int visible = 0;
    {
        ScopedWaterTimer update(water.profiler.get(), water.updateTimer);
        visible = manager.TestVisibility(gspCamera, &needsReflection);
        if (visible > 0) PrepareVisibleFrame(water, underwater != 0, needsReflection);
        ScopedWaterTimer managerTimer(water.profiler.get(), water.managerTimer);
        manager.Update(water.clock);
        if (visible > 0) {
            for (int slot = 0; slot < kZoneSlots; ++slot) {
                NiNode* rivers = GetRiverNode(slot);
                if (rivers != nullptr && !rivers->GetAppCulled()) manager.UpdateSlot(water.clock, slot);
            }
            if (manager.DetailLevel() != 0 && needsReflection) SkyHideRain(0);
        }
    }
    if (water.profiler) water.profiler->Tick(seconds);
}
