#pragma once

#include <memory>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "game/environment/water/reflection_target.h"
#include "game/environment/water/river_manager.h"
#include "util/time/perf_timer_set.h"

class ArchiveEntryStream;
class NiTexture;

// The rivers, lakes and lava of a zone as the world drives them: the river
// manager and the reflection target, created at zone entry and released at
// zone exit, and the water clock wakes and splashes are timed against.

struct RiverWaterState {
    std::unique_ptr<RiverManager> manager;
    std::unique_ptr<ReflectionTarget> reflection;
    std::unique_ptr<PerfTimerSet> profiler;
    int updateTimer = -1;
    int managerTimer = -1;
    int skymapTimer = -1;
    float clock = 0.0f;
    bool reflectionInstalled = false;
    ObjectRef<NiNode> detailNode;  // "gspRiverDetailNode"
    ObjectRef<NiTexture> bumpTexture;
};
RiverWaterState& RiverWater();

// The water animation clock (seconds since zone entry).
float WaterClock();

// Zone entry, unless the classic river mode is on: the clock restarts and,
// with a renderer, CreateRiverManager runs.
void SetUpRiverManager();
// The manager with its textures, effect models, water mode (the "water"
// option) and reflection target.
void CreateRiverManager();
// Hangs the manager's river and lava node of every zone slot under the
// slot's water roots, at the slot's origin.
void BindRiverSlotNodes();
// In the bump water mode (2) every body takes the bump texture, so it is
// passed again whenever bodies were added.
void PassBumpTexture(RiverWaterState& water);
// A slot's river configuration, loose or from the zone archive.
void LoadRiverSectorFile(int slot, const char* path);
void LoadRiverSector(int slot, ArchiveEntryStream& sector);
// Per frame, after the sky and outside city zones.
void UpdateWaterFrame(float seconds, int underwater);
// The river manager exists, the world is the terrain world and the water
// mode is not the classic one.
bool AreWaterSurfacesActive();
void AddWaterWake(int id, float x, float y, float z);
void RemoveWaterWake(int id);
void AddWaterSplash(float x, float y, float z);
// 0 stops the rain on the water; any other amount is its chance.
void SetRainOnWater(float amount);
// Zone exit.
void FreeRiverManager();

// The cell offsets of the 4 x 4 reflected terrain block along one axis:
// -2..1 in the lower half of the camera's 8192-unit cell, else -1..2.
int FirstReflectedCellOffset(float cameraWorld);
// The probe value that raises the reflection point: 0 above 4000 in size.
float MirrorProbeOffset(float probe);
// The mirror camera's angles (x, y, z) for a view camera's rotation: the
// view turned over the water plane, up turned with it.
void MirrorCameraAngles(const NiMat3x3& view, float& x, float& y, float& z);
