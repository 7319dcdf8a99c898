/*
 * Scales the player's collision height and radii to the model and size of the player's own object.
 */
#include "client/session/world_session.h"

#include "game/state/player/player_session.h"
#include "game/figures/templates/monster_models.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr float kCollisionHeight = 68.0f;
constexpr float kCollisionRadius = 40.0f;

}  // namespace

bool ApplyPlayerSize() {
    PlayerState* player = Session().records.state;
    // Until the player's own object is known, nothing changes and the result is false.
    if (player == nullptr || player->ownObjectId == 0) {
        return false;
    }
    const GameObject& object = GetGameObject(player->ownObjectId);
    float scale = static_cast<float>(GetMonsterModelScale(object.monsterId, false)) * 0.01f;
    // Both scales are percentages, and a size of 0 means no further scaling. Model scale 120 with
    // size 50 gives 0.6, so the height is 40.8 and the radii are 24.
    if (object.size != 0) {
        scale *= static_cast<float>(object.size) * 0.01f;
    }
    player->collisionHeight = kCollisionHeight * scale;
    player->collisionRadius1 = kCollisionRadius * scale;
    player->collisionRadius2 = kCollisionRadius * scale;
    return true;
}
