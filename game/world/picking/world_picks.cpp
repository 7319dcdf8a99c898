#include "game/world/picking/world_picks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/collision/pick/ni_ray_picker.h"
#include "game/world/picking/pick_classify.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_nodes.h"
#include "game/world/zones/ground_pick.h"
#include "game/world/zones/zone_cells.h"

namespace {

constexpr float kMinimumGroundReach = 64.0f;
constexpr float kCeilingMargin = 64.0f;
constexpr float kClimbLift = 8.0f;
constexpr float kClimbSlack = 4.0f;

struct Pickers {
    NiRayPicker click;
    NiRayPicker ground;
    NiRayPicker line;
    NiVec3 pickPoint;
};

std::unique_ptr<Pickers>& ThePickers() {
    static std::unique_ptr<Pickers> pickers;
    return pickers;
}

NiVec3 ToScene(float x, float y, float z) {
    const WorldOrigin& origin = CurrentWorldOrigin();
    return {x - origin.x, y - origin.y, -z};
}

// Casts into the nine quads around a scene point, the first clearing the
// results; plain nodes too when asked. True when anything was hit.
bool PickQuads(NiRayPicker& picker, const NiVec3& origin, const NiVec3& direction, bool withPlain) {
    bool hit = false;
    bool append = false;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int plain = 0; plain <= (withPlain ? 1 : 0); ++plain) {
                NiNode* root = plain == 0 ? WldGetTerrainQuadNode(dx, dy, origin)
                                          : WldGetTerrainQuadPlainNode(dx, dy, origin);
                if (root == nullptr) {
                    continue;
                }
                picker.m_spRoot = root;
                hit = picker.PickObjects(origin, direction, append) || hit;
                append = true;
            }
        }
    }
    picker.m_spRoot = nullptr;
    return hit && !picker.m_kResults.empty();
}

// The results, nearest first, without the empty slots.
template <class Visit>
void ForEachResult(const NiRayPicker& picker, Visit&& visit) {
    for (const NiRayPickResult* result : picker.m_kResults) {
        if (result != nullptr && !visit(*result)) {
            return;
        }
    }
}

const NiRayPickResult* Nearest(const NiRayPicker& picker) {
    const NiRayPickResult* nearest = nullptr;
    ForEachResult(picker, [&](const NiRayPickResult& result) {
        nearest = &result;
        return false;
    });
    return nearest;
}

bool TerrainReady() { return ThePickers() != nullptr && WorldKind() == kTerrainWorld; }

}  // namespace

void CreatePickers() {
    ThePickers() = std::make_unique<Pickers>();
    Pickers& p = *ThePickers();
    p.click.m_bFrontFacesOnly = false;
    p.ground.m_bFrontFacesOnly = true;
    p.line.m_bFrontFacesOnly = false;
}

void DestroyPickers() { ThePickers().reset(); }

int WldGetGroundHeight(float x, float y, float z, float zRef, float* length) {
    if (length == nullptr || !TerrainReady()) {
        return kGroundMiss;
    }
    const float reach = *length != 0.0f ? *length : std::max(zRef - z, kMinimumGroundReach);
    NiRayPicker& picker = ThePickers()->ground;
    picker.m_eTestLevel = NiRayPicker::TEST_TRIANGLES;
    picker.m_bFrontFacesOnly = true;
    if (!PickQuads(picker, ToScene(x, y, z + reach), NiVec3(0.0f, 0.0f, 1.0f), false)) {
        return kGroundMiss;
    }
    *length = Nearest(picker)->m_fDistance - reach;
    return kGroundHit;
}

int PickCeiling(float x, float y, float z, float zRef, float* height, int* fixture) {
    if (!TerrainReady()) {
        return 0;
    }
    const float start = zRef - z + kCeilingMargin;
    NiRayPicker& picker = ThePickers()->ground;
    picker.m_eTestLevel = NiRayPicker::TEST_TRIANGLES;
    picker.m_bFrontFacesOnly = true;
    if (!PickQuads(picker, ToScene(x, y, z + start), NiVec3(0.0f, 0.0f, -1.0f), false)) {
        return 0;
    }
    const NiRayPickResult& hit = *Nearest(picker);
    if (height != nullptr) *height = start + hit.m_fDistance;
    int number = 0;
    const int kind = ClassifyPickedNode(hit.m_spObject, false, &number);
    if (fixture != nullptr) *fixture = kind == kPickStructure ? number : 0;
    return 1;
}

int ClimbPick(const NiVec3& from, const NiVec3& to, int* kind) {
    if (kind != nullptr) *kind = 0;
    if (!TerrainReady()) {
        return 0;
    }
    const NiVec3 origin = ToScene(from.x, from.y, from.z + kClimbLift);
    NiVec3 direction(to.x - from.x, to.y - from.y, 0.0f);
    if (direction.Unitize() == 0.0f) {
        return 0;
    }
    NiRayPicker& picker = ThePickers()->click;
    picker.m_eTestLevel = NiRayPicker::TEST_TRIANGLES;
    picker.m_bFrontFacesOnly = false;
    if (!PickQuads(picker, origin, direction, false)) {
        return 0;
    }
    int found = 0;
    float first = -1.0f;
    ForEachResult(picker, [&](const NiRayPickResult& result) {
        int number = 0;
        const int classified = ClassifyPickedNode(result.m_spObject, false, &number);
        const bool nearFirst = first < 0.0f || result.m_fDistance - first < kClimbSlack;
        if ((classified == kPickClimb || classified == kPickWallClimb) && nearFirst) {
            if (kind != nullptr) *kind = classified == kPickClimb ? 1 : 2;
            found = static_cast<int>(result.m_fDistance + 1.0f);
            return false;
        }
        if (first < 0.0f) {
            first = result.m_fDistance;
            return true;
        }
        return result.m_fDistance - first <= kClimbSlack;
    });
    return found;
}

bool LineOfSightClear(const NiVec3& a, const NiVec3& b, float tolerance) {
    if (!TerrainReady()) {
        return false;
    }
    NiVec3 direction(b.x - a.x, b.y - a.y, a.z - b.z);
    const float length = direction.Unitize();
    if (length == 0.0f) {
        return true;
    }
    NiRayPicker& picker = ThePickers()->line;
    picker.m_eTestLevel = NiRayPicker::TEST_TRIANGLES;
    picker.m_bFrontFacesOnly = false;
    if (!PickQuads(picker, ToScene(a.x, a.y, a.z), direction, true)) {
        return true;
    }
    const float limit = length + tolerance;
    bool clear = true;
    ForEachResult(picker, [&](const NiRayPickResult& result) {
        int number = 0;
        const int kind = ClassifyPickedNode(result.m_spObject, false, &number);
        const bool deciding = (kind >= kPickItem && kind <= kPickTerrain) || kind == kPickBlocker ||
                              kind == kPickDungeonSwitch;
        if (!deciding) {
            return true;
        }
        clear = result.m_fDistance >= limit;
        return false;
    });
    return clear;
}

void GetPickPoint(float* x, float* y, float* z) {
    const NiVec3 point = ThePickers() != nullptr ? ThePickers()->pickPoint : NiVec3();
    const WorldOrigin& origin = CurrentWorldOrigin();
    if (x != nullptr) *x = origin.x + point.x;
    if (y != nullptr) *y = origin.y + point.y;
    if (z != nullptr) *z = -point.z;
}
