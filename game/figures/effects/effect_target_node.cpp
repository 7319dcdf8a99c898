/*
 * Gives callers a template copy of their own to attach.
 */
#include "game/figures/effects/effect_target_node.h"

#include "engine/core/scene/ni_node.h"
#include "game/figures/effects/effect_templates.h"

ObjectRef<NiNode> GetEffectTargetNode(int id) {
    return CloneEffectTemplate(id);
}
