/*
 * Finds which object owns a model node by scanning ids upward from 1, so the lowest matching id
 * wins.
 */
#include "game/figures/objects/object_by_node.h"

#include "game/state/table/game_object_table.h"

std::int32_t FindObjectByNode(int nodeHandle) {
    if (nodeHandle <= 0) return 0;
    const std::int32_t highest = GameObjectHighestUsed();
    for (std::int32_t id = 1; id < highest; ++id) {
        const GameObject& o = GetGameObject(id);
        if (o.inUse != 0 && o.modelHandle == nodeHandle) return id;
    }
    return 0;
}
