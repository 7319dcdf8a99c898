#include "game/world/terrain/terrain_nodes.h"

#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_patches.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/zone_cells.h"

namespace {

// The world point dx, dy steps from a scene position.
struct WorldPoint {
    int x;
    int y;
};

WorldPoint Offset(const NiVec3& scene, int dx, int dy, int step) {
    const WorldOrigin& origin = CurrentWorldOrigin();
    return {TruncateCoordinate(scene.x + origin.x) + dx * step, TruncateCoordinate(scene.y + origin.y) + dy * step};
}

int QuadOf(const WorldPoint& p) { return 2 * ((p.x >> 12) & 1) + ((p.y >> 12) & 1); }

NiNode* QuadNode(int dx, int dy, const NiVec3& scene, bool pick) {
    const WorldPoint p = Offset(scene, dx, dy, kQuadSize);
    const int slot = p.x < 0 || p.y < 0 ? 0 : WldGetTerrainZoneAt(p.x / kCellSize, p.y / kCellSize);
    if (slot == 0) {
        return GetTerrainQuadRoot(0);
    }
    return pick ? GetTerrainQuadPickNode(slot, QuadOf(p)) : GetTerrainQuadPlainNode(slot, QuadOf(p));
}

}  // namespace

NiNode* WldGetWorldNodeAt(const NiVec3& position, NiNode*, int kind) {
    if (WorldKind() != kTerrainWorld) {
        return nullptr;
    }
    const int x = TruncateCoordinate(position.x);
    const int y = TruncateCoordinate(position.y);
    if (x < 0 || y < 0) {
        return nullptr;
    }
    const int slot = WldGetTerrainZoneAt(x / kCellSize, y / kCellSize);
    if (slot == 0) {
        return nullptr;
    }
    const int quad = 2 * ((x % kCellSize) / kQuadSize) + (y % kCellSize) / kQuadSize;
    switch (kind) {
        case kCellObjectRoot:
            return GetTerrainObjectRoot(slot);
        case kQuadPlainNode:
            return GetTerrainQuadPlainNode(slot, quad);
        default:
            return GetTerrainQuadPickNode(slot, quad);
    }
}

NiNode* WldGetEffectRootAt(const NiVec3&) { return WorldKind() == kNoWorld ? nullptr : gspGlobalEffectRoot.Get(); }

NiNode* WldGetTerrainQuadNode(int dx, int dy, const NiVec3& scenePosition) {
    return QuadNode(dx, dy, scenePosition, true);
}

NiNode* WldGetTerrainQuadPlainNode(int dx, int dy, const NiVec3& scenePosition) {
    return QuadNode(dx, dy, scenePosition, false);
}

NiNode* WldGetTerrainPatchAt(int dx, int dy, const NiVec3& scenePosition) {
    const WorldPoint p = Offset(scenePosition, dx, dy, kPatchSize);
    if (p.x < 0 || p.y < 0) {
        return nullptr;
    }
    const int cellX = p.x / kCellSize;
    const int cellY = p.y / kCellSize;
    const int slot = WldGetTerrainZoneAt(cellX, cellY);
    if (slot == 0) {
        return nullptr;
    }
    const int px = p.x / kPatchSize - 4 * cellX;
    const int py = p.y / kPatchSize - 4 * cellY;
    if (px < 0 || px > 3 || py < 0 || py > 3) {
        return nullptr;
    }
    return GetPatchNode(GetTerrainZoneRecord(slot)->patchGroup, 4 * px + py);
}
