/*
 * Keeps the registered roofs in one shared state and answers two questions from it: which
 * precipitation points are sheltered, and how high a splash lands. The terrain world uses the
 * fixture list, the keep list and a single roof height, and both questions walk the lists through
 * ForEachTerrainRoof. The city world ignores that state and reads the active height grids. Both
 * lists are filled from the front and read up to the first empty slot, so they must stay without
 * gaps.
 */
#include "game/environment/weather/precipitation_shelters.h"

#include <algorithm>
#include <array>

#include "engine/core/scene/ni_node.h"
#include "game/environment/heights/nhd_grids.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/region_zones.h"

namespace {

// Fixture numbers outside 1 to 999 are skipped during a walk, without ending it.
constexpr int kMaxFixtureNumber = 999;

struct KeepShelter {
    int keep = 0;
    int piece = 0;
};

// Fixture records are held by pointer, so each must outlive its registration. A keep of 0 marks a
// free slot, and a roofHeight of 0 means there is no such roof.
struct Shelters {
    std::array<const ShelterFixture*, kShelterSlots> fixtures{};
    std::array<KeepShelter, kShelterSlots> keeps;
    float roofHeight = 0.0f;
};

Shelters& State() {
    static Shelters shelters;
    return shelters;
}

// Looking at the first slots is enough because the lists have no gaps.
bool AnyTerrainShelter() {
    const Shelters& s = State();
    return s.fixtures[0] != nullptr || s.keeps[0].keep != 0;
}

// The point in a node's frame, undoing its world scale.
NiVec3 LocalPoint(const NiNode& node, const NiVec3& point) {
    const NiVec3 moved = point - node.m_worldTranslate;
    const float scale = node.m_worldScale != 0.0f ? node.m_worldScale : 1.0f;
    // The transpose of a rotation is its inverse. Scale comes off last, so a point 10 units away
    // from a node of scale 2 is 5 units away in its frame; a scale of 0 is taken as 1 to avoid the
    // division.
    return node.m_worldRotate.TransposeApply(moved) / scale;
}

// The structure node of a fixture: its first child.
NiNode* FixtureStructure(const ShelterFixture& fixture) {
    NiNode* node = GetFixtureNode(fixture.fixture);
    return node != nullptr ? NiDynamicCast<NiNode>(node->GetChildAt(0)) : nullptr;
}

// Calls visit with the node, the local point, the roof height there and whether the point is below
// it. It does not stop at the first hit, so a visitor can be called several times for one point.
template <typename Visit>
void ForEachTerrainRoof(const NiVec3& point, Visit visit) {
    for (const ShelterFixture* fixture : State().fixtures) {
        if (fixture == nullptr) break;
        if (fixture->fixture < 1 || fixture->fixture > kMaxFixtureNumber) continue;
        NiNode* node = FixtureStructure(*fixture);
        if (node == nullptr) continue;
        const NiVec3 local = LocalPoint(*node, point);
        // The record's percentage becomes a factor here: 150 gives 1.5.
        const float g = HeightGridSample(fixture->gridKey, local.x, local.y, fixture->scalePercent * 0.01f);
        visit(*node, local, g, local.z < g);
    }
    if (!IsMarchfallRegion()) return;
    for (const KeepShelter& keep : State().keeps) {
        if (keep.keep == 0) break;
        NiNode* node = KeepGetPieceNode(keep.piece, keep.keep);
        if (node == nullptr) continue;
        const NiVec3 local = LocalPoint(*node, point);
        const float g = GetKeepPieceHeightAt(keep.piece, keep.keep, local.x, local.y);
        visit(*node, local, g, g > local.z);
    }
}

// The city's shelters are its active height grids, keyed by their tile.
void TestCity(int points, const NiVec3* positions, std::uint8_t* flags, int stride, const NiXform& toWorld) {
    for (const ActiveHeightGrid& active : ActiveHeightGrids()) {
        if (active.key == -1) break;
        NiNode* node = WldCityGetTileRoot(active.key);
        if (node == nullptr) continue;
        for (int k = 0; k < points; ++k) {
            // A point hidden by an earlier tile needs no further sampling.
            if (flags[k] == 0) continue;
            const NiVec3 local = node->m_worldRotate.TransposeApply(toWorld.Apply(positions[k * stride]) - node->m_worldTranslate);
            if (local.z < HeightGridSample(active.grid, local.x, local.y, 1.0f)) flags[k] = 0;
        }
    }
}

}  // namespace

// Returns 1 only when the record was stored. Duplicates are not checked, so a record added twice
// takes two slots.
int ShelterAddFixture(const ShelterFixture* fixture) {
    if (WorldKind() != kTerrainWorld || fixture == nullptr) return 0;
    for (const ShelterFixture*& slot : State().fixtures) {
        if (slot == nullptr) {
            slot = fixture;
            return 1;
        }
    }
    return 0;
}

int ShelterClearFixtures(const ShelterFixture* fixture) {
    if (WorldKind() != kTerrainWorld) return 0;
    auto& fixtures = State().fixtures;
    if (fixture == nullptr) {
        fixtures.fill(nullptr);
    } else {
        // Closes the gap and keeps the order: removing B from A, B, C leaves A, C and then nulls.
        // Every copy of the record goes.
        auto end = std::remove(fixtures.begin(), fixtures.end(), fixture);
        std::fill(end, fixtures.end(), nullptr);
    }
    State().roofHeight = 0.0f;
    return 1;
}

// A keep of 0 must not be passed, since its slot would still count as free and end the walk.
void ShelterAddKeepPiece(int keep, int piece) {
    for (KeepShelter& slot : State().keeps) {
        if (slot.keep == 0) {
            slot = {keep, piece};
            return;
        }
    }
}

void ShelterClearKeepPieces() { State().keeps.fill({}); }

void SetShelterRoofHeight(float height) { State().roofHeight = height; }

int PrecipitationShelterTest(int count, const NiVec3* positions, std::uint8_t* flags, bool everySecond,
                             const NiXform& toWorld) {
    if (count == 0 || positions == nullptr) return 0;
    const int kind = WorldKind();
    if (kind != kTerrainWorld && kind != kCityWorld) return 1;
    const int stride = everySecond ? 2 : 1;
    // Flags are numbered by tested point: 60 positions with a stride of 2 use flags 0 to 29 and
    // positions 0, 2, 4 and so on.
    const int points = count / stride;
    if (kind == kCityWorld) {
        if (ActiveHeightGrids()[0].key == -1) return 0;
        TestCity(points, positions, flags, stride, toWorld);
        return 1;
    }
    const float roof = State().roofHeight;
    if (!AnyTerrainShelter() && roof == 0.0f) return 0;
    for (int k = 0; k < points; ++k) {
        if (flags[k] == 0) continue;
        const NiVec3 point = toWorld.Apply(positions[k * stride]);
        // Here the larger world z is the sheltered side. This cheap test runs first, so the walk
        // over the roofs skips the points it hides.
        if (roof != 0.0f && point.z > roof) flags[k] = 0;
    }
    if (!AnyTerrainShelter()) return 1;
    for (int k = 0; k < points; ++k) {
        if (flags[k] == 0) continue;
        ForEachTerrainRoof(toWorld.Apply(positions[k * stride]), [&](const NiNode&, const NiVec3&, float, bool under) {
            if (under) flags[k] = 0;
        });
    }
    return 1;
}

float RainSplashGroundHeight(float x, float y, float z) {
    if (WorldKind() != kTerrainWorld) return z;
    const float roof = State().roofHeight;
    if (!AnyTerrainShelter() && roof == 0.0f) return z;
    float result = roof != 0.0f && roof < z ? roof : z;
    // The point keeps this starting height during the walk while result changes, so the order of
    // the roofs does not matter.
    const NiVec3 point{x, y, result};
    ForEachTerrainRoof(point, [&](const NiNode& node, const NiVec3& local, float g, bool under) {
        // The smallest height wins: with result at 90, a node at z 100 and a roof height of 30
        // bring it down to 70.
        if (under && result > node.m_worldTranslate.z - g) result = node.m_worldTranslate.z - g;
        (void)local;
    });
    return result;
}
