#include "game/figures/effects/effect_target_node.h"

NiNode* GetEffectTargetNode(int) {
    // provisional: the full version builds the node from the registered effect template
    return nullptr;
}
