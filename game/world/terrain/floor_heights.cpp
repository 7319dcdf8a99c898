/*
 * Answers height questions about world points from the 256-unit sample grid of the zone cells.
 * Terrain is interpolated between four samples, while water is taken flat from one sample, or from
 * the dungeon query in a dungeon. The floor functions combine the two: usually the higher one
 * wins, with water lowered by kSwimDepth for bodies that float in it. The player functions read
 * the session's motion record and cope with its absence.
 */
#include "game/world/terrain/floor_heights.h"

#include <algorithm>
#include <cmath>

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_cell_queries.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr float kSampleSpacing = 256.0f;
constexpr float kNearTerrain = 20.0f;

// The grid sample index of a world coordinate, truncated toward zero; a
// value far outside the world gives an index outside every cell.
int SampleIndex(float value) {
    // Converting NaN or a float beyond the int range is undefined, so such values are caught
    // before the cast.
    if (!std::isfinite(value) || std::fabs(value) >= 1.0e9f) return -1000000;
    return static_cast<int>(value) / 256;
}

}  // namespace

float GetTerrainHeight(float x, float y) { return InterpolateTerrainHeight(x, y, WldGetCellHeight); }

float InterpolateTerrainHeight(float x, float y, HeightSampler sample) {
    const int gx = SampleIndex(x);
    const int gy = SampleIndex(y);
    const float h00 = sample(gx, gy);
    const float h10 = sample(gx + 1, gy);
    const float h01 = sample(gx, gy + 1);
    const float h11 = sample(gx + 1, gy + 1);
    const float fx = x / kSampleSpacing - static_cast<float>(gx);
    const float fy = y / kSampleSpacing - static_cast<float>(gy);
    // Each square is split where fx + fy is 1. For x 64, y 128 the fractions are 0.25 and 0.5, so
    // this near triangle is used: with h00 100, h10 140 and h01 120 the height is 100 + 10 + 10 =
    // 120.
    if (fx + fy < 1.0f) return h00 + fy * (h01 - h00) + fx * (h10 - h00);
    // The far triangle is measured back from h11. On the diagonal h11 cancels out and both
    // formulas agree, so there is no step.
    return h11 + (1.0f - fy) * (h10 - h11) + (1.0f - fx) * (h01 - h11);
}

// The lava flag goes both ways: its incoming value is handed to the cell query and then replaced
// by the answer. In a dungeon it is left as it was. Null is allowed.
float GetWaterHeightAndLava(float x, float y, float z, bool* lava) {
    if (WldGetCurrentZoneType() == kZoneDungeon) return WldDungeonGetWaterHeight(x, y, z);
    int lavaFlag = lava != nullptr && *lava ? 1 : 0;
    const float height = WldGetCellWater(SampleIndex(x), SampleIndex(y), &lavaFlag);
    if (lava != nullptr) *lava = lavaFlag != 0;
    return height;
}

float GetWaterHeight(float x, float y, float z) { return GetWaterHeightAndLava(x, y, z, nullptr); }

float GetWaterHeightAtPlayer() {
    const PlayerMotion* motion = Session().records.motion;
    return motion != nullptr ? GetWaterHeight(motion->x, motion->y, motion->z) : 0.0f;
}

int GetWaterKind(float x, float y) {
    if (WldGetCurrentZoneType() != kZoneOutdoor) return 0;
    return WldGetCellWaterKind(SampleIndex(x), SampleIndex(y));
}

bool IsCellBlocked(float x, float y) {
    int border = 0;
    // A negative zone means that no zone covers the point, which counts as blocked.
    if (WldGetZoneAtPointEx(x, y, &border) < 0) return true;
    return border == 1;
}

// Needs water that lies above the terrain, and a point at or above its surface; there is no upper
// limit on z.
bool IsOnWaterSurface(float x, float y, float z) {
    const float water = GetWaterHeight(x, y, z);
    return water > GetTerrainHeight(x, y) && z >= water;
}

bool IsNearTerrain(float x, float y, float z) {
    // The fraction of z is dropped before comparing, and both bounds are exclusive: over terrain
    // at 100, a z of 80.9 counts as 80 and fails.
    const float above = std::trunc(z) - GetTerrainHeight(x, y);
    return above > -kNearTerrain && above < kNearTerrain;
}

// Highest z a swimmer may reach: with water at 500 it is 460. Objects that do not swim get
// kNoHeightLimit.
float GetSwimCeiling(int object) {
    const GameObject& record = GetGameObject(object);
    if (!record.swimming) return kNoHeightLimit;
    return GetWaterHeight(record.x, record.y, record.z) - kSwimDepth;
}

float GetObjectFloorHeight(int object) {
    const GameObject& record = GetGameObject(object);
    const float terrain = GetTerrainHeight(record.x, record.y);
    // A swimmer may go down to the bottom, so water does not hold it up.
    if (record.swimming) return terrain;
    float water = GetWaterHeight(record.x, record.y, record.z);
    // With terrain at 100 and water at 130, a ground object rests at 130, while others get 90 and
    // so stand on the terrain at 100.
    if (record.kind != kGroundObjectKind) water -= kSwimDepth;
    return std::max(terrain, water);
}

float GetPlayerFloorHeight() {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return 0.0f;
    const float terrain = GetTerrainHeight(motion->x, motion->y);
    const float water = GetWaterHeight(motion->x, motion->y, motion->z);
    if (motion->underWater == 0 && water - kSwimDepth > terrain) return water - kSwimDepth;
    return terrain;
}

// Under water the player's own z serves as the floor unless the terrain is higher, so the depth is
// kept. Otherwise the full water surface counts, without the kSwimDepth that GetPlayerFloorHeight
// takes off.
float GetPlayerFloorAt(float x, float y) {
    const float terrain = GetTerrainHeight(x, y);
    const PlayerMotion* motion = Session().records.motion;
    if (motion != nullptr && motion->underWater != 0) return std::max(terrain, motion->z);
    return std::max(terrain, GetWaterHeight(x, y, 0.0f));
}

float GetFloorHeight(float x, float y, float z, bool lowered) {
    const float water = GetWaterHeight(x, y, z) - (lowered ? kSwimDepth : 0.0f);
    return std::max(GetTerrainHeight(x, y), water);
}
