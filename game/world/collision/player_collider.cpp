/*
 * Looks up the player's own figure afresh on each call, through session state, object table and
 * figure, and brings the swept collision node into line with the result.
 */
#include "game/world/collision/player_collider.h"

#include "engine/core/scene/ni_node.h"
#include "game/figures/objects/figure_model.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/collision/collision_groups.h"

NiNode* PlayerFigureRoot() {
    const PlayerState* player = Session().records.state;
    if (player == nullptr || player->ownObjectId == 0) {
        return nullptr;
    }
    const int figure = GetGameObject(player->ownObjectId).figureId;
    return figure != 0 ? GetFigureRootNode(figure) : nullptr;
}

void KeepPlayerNodeRegistered() {
    NiAVObject* registered = RegisteredPlayerNode();
    NiNode* root = PlayerFigureRoot();
    if (root == registered) {
        return;
    }
    // The two pointers differ here, so with a null root the registered node is certainly non-null.
    if (root == nullptr) {
        UnregisterPlayerNode(registered);
    } else {
        RegisterPlayerNode(root);
    }
}

void MovePlayerCollisionTo(float x, float y, float z) {
    RefreshPlayerCollision(PlayerFigureRoot(), x, y, z);
}
