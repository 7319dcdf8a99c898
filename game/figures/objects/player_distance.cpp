/*
 * Measures how far an object lies from the player's own object in x and y, or from object 0
 * without a player state.
 */
#include "game/figures/objects/player_distance.h"

#include "game/state/motion/object_distance.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"

int DistanceFromPlayer(const GameObject& kObject)
{
    const PlayerState* pkState = Session().records.state;
    const GameObject& kPlayer = GetGameObject(pkState ? pkState->ownObjectId : 0);
    return Distance2D(kObject.x - kPlayer.x, kObject.y - kPlayer.y);
}
