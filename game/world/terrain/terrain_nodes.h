#pragma once

#include "engine/core/math/ni_vec3.h"

class NiNode;

// Where things hang in the terrain world, by position.

// What kind of node WldGetWorldNodeAt gives in a terrain cell.
enum WorldNodeKind : int {
    kCellObjectRoot = 0,
    kQuadPickNode = 1,
    kQuadPlainNode = 2,
};

// The node a world object at a world position is attached to: the cell's
// object root, or its quad's pick or plain node; null when the cell is not
// bound or no world exists.
NiNode* WldGetWorldNodeAt(const NiVec3& position, NiNode* parent, int kind);
// Where an effect at a world position is attached; null without a world.
NiNode* WldGetEffectRootAt(const NiVec3& position);
// The quad pick (plain) node dx, dy quads (4096 units) from a scene position;
// slot 0's empty quad root when that cell is not bound, never null while the
// terrain world exists.
NiNode* WldGetTerrainQuadNode(int dx, int dy, const NiVec3& scenePosition);
NiNode* WldGetTerrainQuadPlainNode(int dx, int dy, const NiVec3& scenePosition);
// The patch node dx, dy patches (2048 units) from a scene position; null when
// the cell is not bound. A slot without a patch group gives a node of group
// 0, which is never in the scene.
NiNode* WldGetTerrainPatchAt(int dx, int dy, const NiVec3& scenePosition);
