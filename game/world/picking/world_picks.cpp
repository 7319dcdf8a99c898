/*
 * Answers ray questions about the scene: ground and ceiling heights, climb faces, sight lines,
 * river bounds and what lies under a screen pixel. The terrain path turns world coordinates into
 * scene ones, whose z points down, casts into the quads around the start and, where the kind of a
 * hit matters, asks ClassifyPickedNode. City, dungeon and sky-city worlds have ground queries of
 * their own. One shared set of pickers exists between CreatePickers and DestroyPickers, and the
 * terrain queries fail without it. PickAtScreen also stores the position of its world hit in that
 * set, where GetPickPoint reads it later.
 */
#include "game/world/picking/world_picks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/collision/pick/ni_ray_picker.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/render/setup/render_setup.h"
#include "game/world/camera/primary_camera.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/dungeon_world_kind.h"
#include "game/world/kinds/sky_city_world_kind.h"
#include "game/world/picking/multi_root_picker.h"
#include "game/world/picking/pick_classify.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_nodes.h"
#include "game/world/zones/ground_pick.h"
#include "game/world/zones/world_origin.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_coordinates.h"

namespace {

// Least height above z at which the downward ground cast starts when the caller gives no length.
constexpr float kMinimumGroundReach = 64.0f;
constexpr float kCeilingMargin = 64.0f;
constexpr float kClimbLift = 8.0f;
// How far behind the first hit a climb face may lie and still count; the gap must stay below this
// value.
constexpr float kClimbSlack = 4.0f;
constexpr float kNameProbeLift = 8.0f;

// A picker's results last until its next cast, so read them before using it again. The ground
// picker serves the ground, ceiling, name and river queries, which differ in test level, so each
// of them sets the level and the face flag before casting.
struct Pickers {
    MultiRootPicker world;
    MultiRootPicker near;
    NiRayPicker click;
    NiRayPicker ground;
    NiRayPicker line;
    // In scene coordinates, with z pointing down; GetPickPoint converts it back.
    NiVec3 pickPoint;
};

// Null before CreatePickers and after DestroyPickers, so test it before use, directly or through
// TerrainReady.
std::unique_ptr<Pickers>& ThePickers() {
    static std::unique_ptr<Pickers> pickers;
    return pickers;
}

// Casts into the nine quads around a scene point, the first clearing the
// results; plain nodes too when asked. True when anything was hit.
bool PickQuads(NiRayPicker& picker, const NiVec3& origin, const NiVec3& direction, bool withPlain) {
    bool hit = false;
    // Turns true only after a real cast, so the first quad that exists clears the previous query's
    // results, even when the quads before it are missing.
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
                // The cast stands left of the "or" so that it runs even after an earlier hit; the
                // other way round, the remaining quads would be skipped.
                hit = picker.PickObjects(origin, direction, append) || hit;
                append = true;
            }
        }
    }
    // Lets go of the last quad so that the picker does not hold on to it after the query.
    picker.m_spRoot = nullptr;
    // When no quad is there, nothing has cleared the old results; hit is then false and keeps them
    // from passing as new ones.
    return hit && !picker.m_kResults.empty();
}

// The results, nearest first, without the empty slots.
template <class Visit>
void ForEachResult(const NiRayPicker& picker, Visit&& visit) {
    // The visitor returns true to go on and false to stop.
    for (const NiRayPickResult* result : picker.m_kResults) {
        if (result != nullptr && !visit(*result)) {
            return;
        }
    }
}

// Takes the first filled slot, so it depends on the results being sorted by distance.
// PickRiverDepth uses the bound test, which gives no such order, and compares its hits itself.
// Null when there is no filled slot.
const NiRayPickResult* Nearest(const NiRayPicker& picker) {
    const NiRayPickResult* nearest = nullptr;
    ForEachResult(picker, [&](const NiRayPickResult& result) {
        nearest = &result;
        return false;
    });
    return nearest;
}

bool TerrainReady() { return ThePickers() != nullptr && WorldKind() == kTerrainWorld; }

// The near pick takes only figures whose world bound is smaller than this; a radius of exactly 128
// is left out.
constexpr float kNearFigureRadius = 128.0f;
constexpr float kStructureOverlap = 8.0f;
constexpr int kFirstKeepPiece = 30000;
constexpr int kLastKeepPiece = 39999;

bool Skipped(int figure, int skip1, int skip2) { return figure == skip1 || figure == skip2; }

// The figure roots that are shown, without the skipped handles.
void AddFigureRoots(std::vector<ObjectRef<NiNode>>& targets, int skip1, int skip2, float radiusBelow) {
    // Handles start at 1, so a skip value of 0 leaves no figure out.
    for (int figure = 1; figure < kFigureSlots; ++figure) {
        NiNode* root = GetFigureRoot(figure);
        if (root == nullptr || root->GetAppCulled() || Skipped(figure, skip1, skip2)) {
            continue;
        }
        // A limit of 0 turns the size test off, which is how the world pick takes figures of every
        // size.
        if (radiusBelow > 0.0f && root->m_kWorldBound.m_fRadius >= radiusBelow) {
            continue;
        }
        targets.emplace_back(root);
    }
}

// The terrain world's pick roots around the ray's origin: the quads within
// two of it and the rivers that are shown.
void AddTerrainRoots(std::vector<ObjectRef<NiNode>>& targets, const NiVec3& origin) {
    // Five by five quads with up to two roots each give at most 50 targets, a wider square than
    // the nine quads of PickQuads.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            for (NiNode* root : {WldGetTerrainQuadNode(dx, dy, origin), WldGetTerrainQuadPlainNode(dx, dy, origin)}) {
                if (root != nullptr) {
                    targets.emplace_back(root);
                }
            }
        }
    }
    for (int k = 0; k < kZoneNodes; ++k) {
        if (NiNode* river = GetRiverNode(k); river != nullptr && !river->GetAppCulled()) {
            targets.emplace_back(river);
        }
    }
}

// When no hit counts, kind and number stay 0; the flag any then tells whether the ray met
// something that was passed over or nothing at all.
struct WorldHit {
    int kind = kPickNothing;
    int number = 0;
    float distance = 0.0f;
    bool any = false;
};

// The nearest world result that counts: a structure gives way to a climb
// face or decoration at most 8 units behind it.
WorldHit ClassifyWorldPick(const NiRayPicker& picker, int skipFigure, bool water) {
    WorldHit hit;
    const std::vector<NiRayPickResult*>& results = picker.m_kResults;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const NiRayPickResult* result = results[i];
        if (result == nullptr) {
            continue;
        }
        hit.any = true;
        int number = 0;
        int kind = ClassifyPickedNode(result->m_spObject, water, &number);
        if (kind == kPickNothing || (kind == kPickFigure && number == skipFigure)) {
            continue;
        }
        const NiRayPickResult* taken = result;
        // Only the very next slot is examined. A structure at 50 followed by a climb face at 57
        // yields the climb face, since 57 is within 50 + 8; at 59 the structure stays. It also
        // stays when some other hit lies between the two.
        if (kind == kPickStructure && i + 1 < results.size() && results[i + 1] != nullptr &&
            results[i + 1]->m_fDistance <= result->m_fDistance + kStructureOverlap) {
            int nextNumber = 0;
            const int next = ClassifyPickedNode(results[i + 1]->m_spObject, water, &nextNumber);
            if (next == kPickClimb || next == kPickWallClimb || next == kPickWallPlane || next == kPickFloorPlane ||
                next == kPickWallDecoration || next == kPickFloorDecoration) {
                kind = next;
                number = nextNumber;
                taken = results[i + 1];
            }
        }
        // For these kinds 1 replaces whatever number the name gave, so the caller gets a non-zero
        // result.
        if (kind == kPickTerrain || kind == kPickWater || kind == kPickBlocker) {
            number = 1;
        }
        hit.kind = kind;
        hit.number = number;
        hit.distance = taken->m_fDistance;
        // Needs the pickers to exist, which PickAtScreen has checked. The point belongs to the hit
        // that was taken, not to a structure that gave way to it.
        ThePickers()->pickPoint = taken->m_kPoint;
        return hit;
    }
    return hit;
}

// Decides which bound hits of the near pick may answer. Kinds not listed pass, so a kind added to
// PickKind passes too until it is named here.
bool NearPickPasses(int kind) {
    switch (kind) {
        case kPickNothing:
        case kPickStructure:
        case kPickWater:
        case kPickWallPlane:
        case kPickFloorPlane:
        case kPickPoint:
        case kPickWallDecoration:
            return false;
        default:
            return true;
    }
}

}  // namespace

void CreatePickers() {
    // A second call replaces the whole set, the stored pick point included.
    ThePickers() = std::make_unique<Pickers>();
    Pickers& p = *ThePickers();
    p.click.m_bFrontFacesOnly = false;
    p.ground.m_bFrontFacesOnly = true;
    p.line.m_bFrontFacesOnly = false;
}

void DestroyPickers() { ThePickers().reset(); }

// The length is both input and output. Going in, a non-zero value says how far above z the search
// starts, and 0 leaves that to zRef. After a terrain hit it says how far the ground lies below z,
// negative when the ground is higher than z; a terrain miss leaves it unchanged.
int WldGetGroundHeight(float x, float y, float z, float zRef, float* length) {
    if (length == nullptr) {
        return kGroundMiss;
    }
    const float top = *length != 0.0f ? z + *length : zRef;
    switch (WorldKind()) {
        case kCityWorld:
            return WldCityGetDistanceUp(x, y, z, top, length);
        case kDungeonWorld:
            return WldDungeonGetFloorDistance(x, y, z, top, length);
        case kSkyCityWorld:
            return WldSkyCityGetFloorDistance(x, y, z, top, length);
        default:
            break;
    }
    if (!TerrainReady()) {
        return kGroundMiss;
    }
    // With z 100, zRef 120 and length 0, the reach is max(20, 64) = 64 and the ray starts at 164.
    // A hit 70 along it gives length 6, ground at 94; a hit 50 along it gives -14, ground at 114.
    const float reach = *length != 0.0f ? *length : std::max(zRef - z, kMinimumGroundReach);
    NiRayPicker& picker = ThePickers()->ground;
    picker.m_eTestLevel = NiRayPicker::TEST_TRIANGLES;
    picker.m_bFrontFacesOnly = true;
    // Scene z points down, so a direction of +1 in z looks down in the world; PickCeiling uses -1
    // to look up.
    if (!PickQuads(picker, WorldToScene(x, y, z + reach), NiVec3(0.0f, 0.0f, 1.0f), false)) {
        return kGroundMiss;
    }
    *length = Nearest(picker)->m_fDistance - reach;
    return kGroundHit;
}

int PickCeiling(float x, float y, float z, float zRef, float* height, int* fixture) {
    if (WorldKind() == kCityWorld || WorldKind() == kDungeonWorld) {
        if (fixture != nullptr) *fixture = 0;
        float found = 0.0f;
        const bool hit = WorldKind() == kCityWorld ? WldCityGetDistanceDown(x, y, z, zRef, &found)
                                                   : WldDungeonGetDistanceDown(x, y, z, zRef, &found);
        // The height is written only on a hit, here and in the terrain branch, so the caller's
        // value survives a miss.
        if (hit && height != nullptr) *height = found;
        return hit ? 1 : 0;
    }
    if (!TerrainReady()) {
        return 0;
    }
    // Measured from z, so that the hit distance can simply be added to it. With z 100 and zRef
    // 150, start is 114 and the ray rises from 214; a hit 36 further on gives a height of 150.
    const float start = zRef - z + kCeilingMargin;
    NiRayPicker& picker = ThePickers()->ground;
    picker.m_eTestLevel = NiRayPicker::TEST_TRIANGLES;
    picker.m_bFrontFacesOnly = true;
    if (!PickQuads(picker, WorldToScene(x, y, z + start), NiVec3(0.0f, 0.0f, -1.0f), false)) {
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
    const NiVec3 origin = WorldToScene(from.x, from.y, from.z + kClimbLift);
    NiVec3 direction(to.x - from.x, to.y - from.y, 0.0f);
    // The direction ignores height, so two points straight above each other leave nothing to cast
    // along and count as no climb.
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
    // Walks outward and remembers the nearest hit in first. A wall at 20 with a climb face at 23
    // returns 24, because the gap of 3 is below the slack of 4; with the climb face at 24 the gap
    // is too large and the result is 0.
    ForEachResult(picker, [&](const NiRayPickResult& result) {
        int number = 0;
        const int classified = ClassifyPickedNode(result.m_spObject, false, &number);
        const bool nearFirst = first < 0.0f || result.m_fDistance - first < kClimbSlack;
        if ((classified == kPickClimb || classified == kPickWallClimb) && nearFirst) {
            if (kind != nullptr) *kind = classified == kPickClimb ? 1 : 2;
            // Adding 1 keeps a face met at distance 0 apart from the 0 that means no face.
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
    // The z difference is taken from b to a because scene z runs opposite to world z.
    NiVec3 direction(b.x - a.x, b.y - a.y, a.z - b.z);
    const float length = direction.Unitize();
    if (length == 0.0f) {
        return true;
    }
    NiRayPicker& picker = ThePickers()->line;
    picker.m_eTestLevel = NiRayPicker::TEST_TRIANGLES;
    picker.m_bFrontFacesOnly = false;
    // Sight also tests the plain nodes, which the ground, ceiling and climb queries leave out.
    if (!PickQuads(picker, WorldToScene(a.x, a.y, a.z), direction, true)) {
        return true;
    }
    const float limit = length + tolerance;
    bool clear = true;
    ForEachResult(picker, [&](const NiRayPickResult& result) {
        int number = 0;
        const int kind = ClassifyPickedNode(result.m_spObject, false, &number);
        // The nearest hit of one of these kinds settles the answer. Figures, water, markers, hook
        // points and decorations are passed over, so sight goes through them.
        const bool deciding = (kind >= kPickItem && kind <= kPickTerrain) || kind == kPickBlocker ||
                              kind == kPickDungeonSwitch;
        if (!deciding) {
            return true;
        }
        // With a length of 100 and a tolerance of 5, a hit at 103 blocks the line and one at 105
        // does not. A negative tolerance forgives hits just before b.
        clear = result.m_fDistance >= limit;
        return false;
    });
    return clear;
}

const char* WldGetNameAtPoint(float x, float y, float negatedZ) {
    if (!TerrainReady()) {
        return nullptr;
    }
    NiRayPicker& picker = ThePickers()->ground;
    picker.m_eTestLevel = NiRayPicker::TEST_TRIANGLES;
    picker.m_bFrontFacesOnly = true;
    // The world height is -negatedZ, so a negatedZ of -200 starts the ray at 208.
    if (!PickQuads(picker, WorldToScene(x, y, kNameProbeLift - negatedZ), NiVec3(0.0f, 0.0f, 1.0f), true)) {
        return nullptr;
    }
    const NiRayPickResult* nearest = Nearest(picker);
    return nearest != nullptr && nearest->m_spObject != nullptr ? nearest->m_spObject->GetName() : nullptr;
}

void GetPickPoint(float* x, float* y, float* z) {
    const NiVec3 point = ThePickers() != nullptr ? ThePickers()->pickPoint : NiVec3();
    const WorldOrigin& origin = CurrentWorldOrigin();
    if (x != nullptr) *x = origin.x + point.x;
    if (y != nullptr) *y = origin.y + point.y;
    if (z != nullptr) *z = -point.z;
}

// Runs two picks in order. The exact triangle pick comes first, and a figure, item, door or keep
// piece found there ends the query. Otherwise small figures get a second, looser chance by their
// bounds. Only when that yields nothing does the remaining world hit, such as terrain, become the
// answer. The pointers kind and source are written at once and must not be null.
int PickAtScreen(int x, int y, int worldSkip1, int nearSkip1, int* kind, int* source, int worldSkip2, int nearSkip2,
                 bool water) {
    *kind = kPickNothing;
    *source = kWorldPickSource;
    NiCamera* camera = PrimaryCamera();
    if (ThePickers() == nullptr || WorldKind() == kNoWorld || camera == nullptr || camera->GetRenderer() == nullptr) {
        return 0;
    }
    // One coordinate of -1 replaces both; a target of 1024 by 768 gives 512 and 384.
    if (x == -1 || y == -1) {
        x = static_cast<int>(camera->GetRenderer()->GetTargetWidth() / 2);
        y = static_cast<int>(camera->GetRenderer()->GetTargetHeight() / 2);
    }
    NiVec3 origin;
    NiVec3 direction;
    if (!camera->WindowPointToRay(x, y, origin, direction)) {
        return 0;
    }
    Pickers& pickers = *ThePickers();
    pickers.pickPoint = NiVec3();

    MultiRootPicker& world = pickers.world;
    world.m_eTestLevel = NiRayPicker::TEST_TRIANGLES;
    world.m_bFrontFacesOnly = false;
    world.m_kTargets.clear();
    AddFigureRoots(world.m_kTargets, worldSkip1, worldSkip2, 0.0f);
    // In the other worlds the ray is cast into figure roots alone.
    if (WorldKind() == kTerrainWorld) {
        AddTerrainRoots(world.m_kTargets, origin);
    }
    world.Pick(origin, direction);
    const WorldHit hit = ClassifyWorldPick(world, worldSkip1, water);
    // Drops the references to the scene nodes, so that the picker does not keep them alive until
    // the next pick.
    world.m_kTargets.clear();
    const bool keepPiece = hit.kind == kPickStructure && hit.number >= kFirstKeepPiece && hit.number <= kLastKeepPiece;
    if (hit.kind == kPickFigure || hit.kind == kPickItem || hit.kind == kPickDoor || keepPiece) {
        *kind = hit.kind;
        return hit.number;
    }

    MultiRootPicker& near = pickers.near;
    near.m_eTestLevel = NiRayPicker::TEST_BOUNDS;
    near.m_bFrontFacesOnly = true;
    near.m_kTargets.clear();
    AddFigureRoots(near.m_kTargets, nearSkip1, nearSkip2, kNearFigureRadius);
    near.Pick(origin, direction);
    near.m_kTargets.clear();
    for (const NiRayPickResult* result : near.m_kResults) {
        if (result == nullptr) {
            continue;
        }
        int number = 0;
        const int nearKind = ClassifyPickedNode(result->m_spObject, water, &number);
        if (!NearPickPasses(nearKind) || (nearKind == kPickFigure && number == nearSkip1)) {
            continue;
        }
        // A figure met farther off than the world hit lies behind it, so the near pick ends and
        // the world hit answers: with terrain at 200, a bound met at 210 loses.
        if (nearKind == kPickFigure && hit.any && result->m_fDistance > hit.distance) {
            break;
        }
        *kind = nearKind;
        *source = kNearPickSource;
        return number;
    }
    *kind = hit.kind;
    return hit.kind != kPickNothing || !hit.any ? hit.number : 0;
}

int PickRiverDepth(float x, float y, float z, float* value) {
    if (value == nullptr) {
        return 0;
    }
    if (WorldKind() == kCityWorld || WorldKind() == kDungeonWorld || WorldKind() == kSkyCityWorld) {
        return WldGetGroundHeight(x, y, z, z, value) != kGroundMiss ? 1 : 0;
    }
    if (!TerrainReady()) {
        return 0;
    }
    // The probe starts value above z (scene z points down) and looks down
    // through the bounds of the ground and of the rivers around the point.
    const NiVec3 start = WorldToScene(x, y, z + *value);
    NiRayPicker& picker = ThePickers()->ground;
    picker.m_eTestLevel = NiRayPicker::TEST_BOUNDS;
    picker.m_bFrontFacesOnly = true;
    std::vector<ObjectRef<NiNode>> roots;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            roots.emplace_back(WldGetTerrainQuadNode(dx, dy, start));
            // Steps by whole quads to find the zone of each neighbouring point. Several points can
            // share a zone, and the search below keeps its river from being cast into twice.
            const int slot = WldGetZoneSlotAtPoint(x + static_cast<float>(dx * kQuadSize),
                                                   y + static_cast<float>(dy * kQuadSize));
            NiNode* river = slot >= 0 && slot < kZoneNodes ? GetRiverNode(slot) : nullptr;
            if (river != nullptr && std::find(roots.begin(), roots.end(), river) == roots.end()) {
                roots.emplace_back(river);
            }
        }
    }
    bool append = false;
    for (const ObjectRef<NiNode>& root : roots) {
        picker.m_spRoot = root.Get();
        picker.PickObjects(start, NiVec3(0.0f, 0.0f, 1.0f), append);
        append = true;
    }
    picker.m_spRoot = nullptr;
    // The bound test gives its hits unordered: the one a downward probe meets
    // first is the one whose sphere reaches highest.
    bool hit = false;
    float top = 0.0f;
    ForEachResult(picker, [&](const NiRayPickResult& result) {
        if (result.m_spObject != nullptr) {
            const NiSphere& bound = result.m_spObject->m_kWorldBound;
            // Scene z is negated, so the highest world point of a sphere is its radius minus its
            // centre's z: a centre z of -100 and a radius of 30 give 130.
            const float height = bound.m_fRadius - bound.m_kCenter.z;
            // The first hit replaces the initial 0 instead of competing with it; otherwise tops
            // below height 0 would be lost.
            top = hit ? std::max(top, height) : height;
            hit = true;
        }
        return true;
    });
    // A miss leaves the caller's value alone. On a hit with z 150 and value 10, a top of 130 gives
    // 130 - 160 = -30, while a top of 170 is capped at 0.
    if (!hit) {
        return 0;
    }
    *value = std::min(top - (z + *value), 0.0f);
    return 1;
}
