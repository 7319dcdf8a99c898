/*
 * Resolves an object-node index to its model, then adds or removes that model as a world collidee.
 */
#include "game/world/collision/model_nodes.h"

#include "engine/core/scene/ni_node.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/world/collision/collision_groups.h"

void AddModelNode(int model) { AddWorldCollidee(GetObjectNodeModel(model)); }

void RemoveModelNode(int model) { RemoveWorldCollidee(GetObjectNodeModel(model)); }
