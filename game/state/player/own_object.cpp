/*
 * Links the player's session records to the player's entry in the object table; missing records
 * give 0 or false.
 */
#include "game/state/player/own_object.h"

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"

namespace {

void CopyMotion(GameObject& object, const PlayerMotion& motion) {
    object.x = motion.x;
    object.y = motion.y;
    object.z = motion.z;
    // The mask wraps the heading into 0..4095, which fits 16 bits: 4096 becomes 0 and -1 becomes
    // 4095.
    object.heading = static_cast<std::int16_t>(motion.heading & 0xFFF);
}

}  // namespace

int SyncPlayerObject(PlayerState* player) {
    const PlayerMotion* motion = Session().records.motion;
    if (player == nullptr || motion == nullptr || !IsGameObjectActive(player->ownObjectId)) {
        return 0;
    }
    CopyMotion(GetGameObject(player->ownObjectId), *motion);
    return 1;
}

bool IsPlayersOwnObject(int object) {
    const PlayerState* state = Session().records.state;
    // An own id of 0 means no object yet, so object 0 never matches.
    return state != nullptr && state->ownObjectId != 0 && state->ownObjectId == object;
}

int PlayerLevel() {
    const PlayerNameRecord* names = Session().records.name;
    return names != nullptr ? names->level : 0;
}
