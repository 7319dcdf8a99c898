/*
 * Holds the one jump-point root in a function-local static reference, so creating a root first
 * drops the old one and releasing twice does no harm.
 */
#include "game/world/kinds/indoor_jump_points.h"

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/terrain/terrain_lights.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

ObjectRef<NiNode>& Root() {
    static ObjectRef<NiNode> root;
    return root;
}

}  // namespace

void CreateIndoorJumpPointRoot(NiNode* worldNode) {
    ReleaseIndoorJumpPointRoot();
    ObjectRef<NiNode> root = new NiNode;
    root->SetAppCulled(true);
    if (const ZoneSlot* slot = GetZoneSlot(0)) root->SetTranslation(slot->originX, slot->originY, 0.0f);
    if (worldNode != nullptr) worldNode->AddChild(root);
    // Stored before the build call, because WldBuildZoneJumps receives only the slot number and
    // not the node.
    Root() = root;
    WldBuildZoneJumps(0);
}

void ReleaseIndoorJumpPointRoot() {
    if (Root() == nullptr) return;
    DetachFromParent(Root().Get());
    Root() = nullptr;
}

NiNode* IndoorJumpPointRoot() { return Root().Get(); }
