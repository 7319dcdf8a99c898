#include "game/world/kinds/indoor_worlds.h"

#include "engine/core/scene/ni_node.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

void IndoorWorldOrigin(int offsetX, int offsetY, float* x, float* y) {
    const bool offset = offsetX >= 1 || offsetY >= 1;
    *x = offset ? static_cast<float>((offsetX - 1) * kCellUnits) : 0.0f;
    *y = offset ? static_cast<float>((offsetY - 1) * kCellUnits) : 0.0f;
}

bool AttachEffectRootTo(NiNode* objects) {
    if (objects == nullptr || gspGlobalEffectRoot == nullptr) {
        return false;
    }
    if (NiNode* parent = gspGlobalEffectRoot->GetParent()) {
        parent->RemoveChild(gspGlobalEffectRoot);
        parent->RunUpdate(0.0f, false);
    }
    objects->AddChild(gspGlobalEffectRoot);
    return true;
}

void WldDestroyCurrentWorldKind() {
    switch (WorldKind()) {
        case kCityWorld: WldDestroyCityWorld(); break;
        case kDungeonWorld: WldDestroyDungeonWorld(); break;
        case kSkyCityWorld: WldDestroySkyCityWorld(); break;
        default: break;
    }
}
