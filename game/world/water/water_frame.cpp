/*
 * Runs the water's share of a frame: it advances the water clock, gives the river manager its
 * lights, fog and viewer, renders the mirrored scene and then updates the manager and the zones on
 * show. UpdateWaterFrame drives it all through the one RiverWaterState. When water is visible,
 * PrepareVisibleFrame sets the manager up and, outside classic mode, may run ReflectionPass, which
 * empties the reflection's roots, collects those for the current kind of world, sets the mirror
 * camera and only then updates the target.
 */
#include <cmath>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/render/camera/ni_camera.h"
#include "game/environment/sky/sky_calls.h"
#include "game/environment/trees/tree_batch_roots.h"
#include "game/render/lights/scene_fog.h"
#include "game/render/lights/world_lights.h"
#include "game/state/player/player_session.h"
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

// Times one step of the frame with a profiler timer, when it started.
class ScopedWaterTimer {
public:
    // Start returns 0 on success. A missing profiler, a timer still at -1 or a failed start leaves
    // started_ false, so the destructor stops only what this object started.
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

NiVec3 CameraPosition() { return Rendering().camera ? Rendering().camera->GetWorldTransform().m_kTranslate : NiVec3{}; }

// The height of the player's water: the water height at the player, else in
// the terrain world the water of the zone slot the player's cell belongs to.
float PlayerWaterHeight(const RiverManager& manager) {
    float height = GetWaterHeightAtPlayer();
    const PlayerMotion* motion = Session().records.motion;
    // A height of 0 stands for no water found, here and in PrepareVisibleFrame.
    if (height == 0.0f && WorldKind() == kTerrainWorld && motion != nullptr) {
        const int cx = static_cast<int>(motion->x / kCellSpan);
        const int cy = static_cast<int>(motion->y / kCellSpan);
        if (IsWorldCell(cx, cy)) height = manager.GetWaterHeight(Zones().cellTable[static_cast<std::size_t>(CellIndex(cx, cy))]);
    }
    return height;
}

// Once per zone: the detail node goes just before the rivers in the scene
// root, carrying the manager's detail meshes, and the detail water starts
// moving.
void InstallReflection(RiverWaterState& water) {
    if (Rendering().scene && gspRivers) {
        for (uint32_t i = 0; i < Rendering().scene->GetArrayCount(); ++i) {
            if (Rendering().scene->GetChildAt(i) != gspRivers.Get()) continue;
            // The children from the rivers upward each move up one place, highest first so that
            // none is overwritten: with the rivers at 3 and six entries, 5, 4 and 3 go to 6, 5 and
            // 4, and the detail node takes 3.
            for (uint32_t j = Rendering().scene->GetArrayCount(); j-- > i;) {
                if (ObjectRef<NiAVObject> child = Rendering().scene->RemoveChildAt(j)) Rendering().scene->ReplaceChildAt(j + 1, child);
            }
            Rendering().scene->ReplaceChildAt(i, water.detailNode);
            break;
        }
    }
    if (NiNode* meshes = water.manager->DetailMeshesNode()) water.detailNode->AddChild(meshes);
    water.manager->WarmUpDetail();
    water.reflectionInstalled = true;
}

void AddTerrainCells(ReflectionTarget& reflection, const NiVec3& camera) {
    // The camera is relative to the zone origin, while cells count in world coordinates, so the
    // origin is added before dividing.
    const float worldX = camera.x + Zones().origin.x;
    const float worldY = camera.y + Zones().origin.y;
    // A camera at world x 20000 is in cell 2, 3616 units in, so the offset is -2 and cells 0 to 3
    // are taken; at 22000 it is 5616 in and cells 1 to 4 are.
    const int firstX = static_cast<int>(worldX / kCellSpan) + FirstReflectedCellOffset(worldX);
    const int firstY = static_cast<int>(worldY / kCellSpan) + FirstReflectedCellOffset(worldY);
    for (int cx = firstX; cx < firstX + kReflectedCells; ++cx) {
        for (int cy = firstY; cy < firstY + kReflectedCells; ++cy) {
            const int slot = WldGetTerrainZoneAt(cx, cy);
            if (slot == 0) continue;
            reflection.AddClippedRoot(GetTerrainZoneMeshNode(slot));
            reflection.AddClippedRoot(GetTerrainQuadRoot(slot));
        }
    }
}

void AddRoomList(ReflectionTarget& reflection, const std::int16_t* rooms, NiNode* (*node)(int)) {
    if (rooms == nullptr) return;
    for (int i = 0; i < kNearRooms && rooms[i] != -1; ++i) reflection.AddClippedRoot(node(rooms[i]));
}

void CollectReflected(RiverWaterState& water, const NiVec3& camera, bool underwater) {
    ReflectionTarget& reflection = *water.reflection;
    switch (WorldKind()) {
        case kTerrainWorld:
            reflection.SetSkyRoot(underwater ? nullptr : gspSky.Get());
            if (!underwater) AddTerrainCells(reflection, camera);
            return;
        case kSkyCityWorld:
            reflection.SetSkyRoot(gspSky);
            if (cSkyCity* city = CurrentSkyCity()) {
                const int room = city->GetRoomAt(camera.x, camera.y, camera.z);
                // A negative room means the camera is in none: the sky, already set, stays, and
                // the trees still follow in ReflectionPass.
                if (room < 0) return;
                reflection.AddClippedRoot(city->GetPlacementNode(room));
                AddRoomList(reflection, city->GetViewList(room), WldSkyCityGetPlacementNode);
            }
            return;
        default:
            break;
    }
    if (cDungeon* dungeon = CurrentDungeon()) {
        NiVec3 waterCentre;
        water.manager->FindNearestWaterCentre(waterCentre, camera);
        // Replaces the height PrepareVisibleFrame took from the player's water: in a dungeon the
        // plane lies at the height of the nearest water's centre, and the sky shows only if that
        // point is outdoors.
        reflection.SetPlaneHeight(waterCentre.z);
        reflection.SetSkyRoot(dungeon->IsOutdoorAt(waterCentre.x, waterCentre.y, waterCentre.z) ? gspSky.Get() : nullptr);
        const int room = dungeon->GetRoomAt(camera.x, camera.y, camera.z);
        if (room >= 0) {
            reflection.AddClippedRoot(dungeon->GetFrameNode(room));
            const std::int16_t* near = dungeon->GetNearRooms(room);
            for (int i = 0; near != nullptr && i < kNearRooms && near[i] != -1; ++i) {
                reflection.AddClippedRoot(dungeon->GetFrameNode(near[i]));
            }
        }
    }
    if (cCity* city = CurrentCity()) {
        reflection.SetSkyRoot(gspSky);
        reflection.AddClippedRoot(city->GetModel(city->GetTileAt(camera.x, camera.y, camera.z)));
    }
}

void ReflectionPass(RiverWaterState& water, const NiVec3& camera, bool underwater) {
    ScopedWaterTimer timer(water.profiler.get(), water.skymapTimer);
    ReflectionTarget& reflection = *water.reflection;
    if (!water.reflectionInstalled) InstallReflection(water);
    // Rain stays hidden from here through the manager's and zones' updates, until UpdateWaterFrame
    // calls SkyHideRain(0).
    SkyHideRain(1);
    reflection.SetEyePosition(camera);
    float probe = kProbeStart;
    NiVec3 ground = camera;
    // With a pick of 250 the ground point lies 250 above the camera; with 5000 MirrorProbeOffset
    // gives 0 and it stays at the camera, as it does on a miss.
    if (PickRiverDepth(camera.x, camera.y, camera.z, &probe) != 0) ground.z += MirrorProbeOffset(probe);
    reflection.SetGroundPosition(ground);
    reflection.ClearRoots();
    CollectReflected(water, camera, underwater);
    if (!(WorldKind() == kTerrainWorld && underwater)) {
        reflection.AddClippedRoot(GetTreeBatchRoot(TREE_BATCH_BRANCHES));
        reflection.AddUnclippedRoot(GetTreeBatchRoot(TREE_BATCH_LEAVES));
    }
    reflection.SetCameraOnPlane(false);
    if (Rendering().camera) {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        MirrorCameraAngles(Rendering().camera->m_worldRotate, x, y, z);
        reflection.SetAngleY(y);
        reflection.SetAngleZ(z);
        reflection.SetAngleX(x);
    }
    reflection.Update();
}

void SetLights(RiverManager& manager) {
    const WorldLights& lights = GetWorldLights();
    if (lights.sun) manager.SetDirectionalLight(lights.sun);
    if (lights.outdoorAmbient) manager.SetAmbientLight(lights.outdoorAmbient);
    if (lights.carriedA) manager.SetPointLight(lights.carriedA);
}

void PrepareVisibleFrame(RiverWaterState& water, bool underwater, bool anyWater) {
    RiverManager& manager = *water.manager;
    SetLights(manager);
    if (Rendering().fogProperty && Rendering().camera) {
        const NiViewVolume& frustum = Rendering().camera->GetViewFrustum();
        const float depth = GetSceneFogDepth();
        // A depth of 0 starts the fog at the far plane and 1 at the near plane: near 100, far
        // 10100 and depth 0.25 give a start of 10100 - 10000 * 0.25 = 7600.
        manager.SetFogStart(frustum.m_fFar - (frustum.m_fFar - frustum.m_fNear) * depth);
        manager.SetFogEnd(frustum.m_fFar);
        manager.SetFogColour(Rendering().fogProperty->GetFogColor());
    }
    const NiVec3 camera = CameraPosition();
    if (Rendering().camera) manager.SetEyePosition(camera);
    if (manager.Mode() == Classic) return;
    manager.SetEyeHeightOffset(static_cast<float>(underwater ? kUnderwaterValue : -kUnderwaterValue));
    manager.SetViewerPosition(static_cast<float>(WldGetPlayerZoneX()), static_cast<float>(WldGetPlayerZoneY()));
    if (anyWater && water.reflection) {
        const float height = PlayerWaterHeight(manager);
        // Set before the pass, because CollectReflected may put a dungeon's own height over it.
        // With no height the plane stays where it was.
        if (height != 0.0f) water.reflection->SetPlaneHeight(height);
        ReflectionPass(water, camera, underwater);
    }
    NiColor tint;
    if (manager.Mode() == Nerewyn && SkyGetWaterTint(&tint)) manager.SetSkyColour(tint);
}

}  // namespace

int FirstReflectedCellOffset(float cameraWorld) {
    const float within = std::fmod(cameraWorld, kCellSpan);
    // Half a cell decides, so for coordinates from 0 up the four cells reach at least one and a
    // half cells to either side of the camera.
    return within < kCellSpan / 2.0f ? -2 : -1;
}

// A size of exactly 4000 still counts and the sign is kept: -3000 gives -3000, 4001 gives 0.
float MirrorProbeOffset(float probe) { return std::fabs(probe) > kProbeLimit ? 0.0f : probe; }

void MirrorCameraAngles(const NiMat3x3& view, float& x, float& y, float& z) {
    // Each axis turned over the plane (z negated), and up negated once more so
    // the rotation stays proper: the picture comes out upside down, which the
    // bump shader's texture bias takes back.
    NiMat3x3 mirror;
    // Columns hold the camera's axes and row 2 their z parts. An identity view becomes the
    // diagonal 1, -1, -1, a half turn about x; entry (2, 1) is negated twice and keeps its value.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float turned = row == 2 ? -view.GetEntry(row, column) : view.GetEntry(row, column);
            mirror.SetEntry(row, column, column == 1 ? -turned : turned);
        }
    }
    mirror.ToEulerAnglesXYZ(x, y, z);
}

void UpdateWaterFrame(float seconds, int underwater) {
    RiverWaterState& water = RiverWater();
    // Counts on even without a manager or water, so the clock stays in step with the frames that
    // have passed.
    water.clock += seconds;
    if (!water.manager || water.manager->BodyCount() == 0) return;
    RiverManager& manager = *water.manager;
    bool anyWater = false;
    int visible = 0;
    {
        ScopedWaterTimer update(water.profiler.get(), water.updateTimer);
        visible = manager.CountVisibleWater(Rendering().camera, anyWater);
        if (visible > 0) PrepareVisibleFrame(water, underwater != 0, anyWater);
        ScopedWaterTimer managerTimer(water.profiler.get(), water.managerTimer);
        // Runs even when nothing is visible; only the set-up and the per-zone updates depend on
        // that.
        manager.Update(water.clock);
        if (visible > 0) {
            for (int slot = 0; slot < kZoneSlots; ++slot) {
                NiNode* rivers = GetRiverNode(slot);
                if (rivers != nullptr && !rivers->GetAppCulled()) manager.UpdateZone(water.clock, slot);
            }
            // Holds whenever ReflectionPass has run this frame, so the rain it hid is shown again.
            if (manager.Mode() != Classic && anyWater) SkyHideRain(0);
        }
    }
    // Outside the block, so both timers have stopped before the profiler's tick.
    if (water.profiler) water.profiler->Tick(seconds);
}
