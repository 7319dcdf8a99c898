/*
 * Creates the table object that stands for the local player and keeps it in step with the motion
 * record. CreatePlayerObject stores the new id in the player state, and SyncPlayerObject and
 * IsPlayersOwnObject rely on that id. Synchronising copies only position and heading.
 */
#include "game/objects/player/own_object.h"

#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"

namespace {

void CopyMotion(GameObject& object, const PlayerMotion& motion) {
    object.x = motion.x;
    object.y = motion.y;
    object.z = motion.z;
    // The mask wraps the heading into 0..4095: 4096 becomes 0 and -1 becomes 4095.
    object.heading = static_cast<std::int16_t>(motion.heading & 0xFFF);
}

}  // namespace

std::int32_t CreatePlayerObject() {
    // provisional: the full version also fills the model, size and name plate from the stats and builds the figure
    PlayerState* player = Player().state;
    const std::int32_t id = CreateGameObject(kPlayerFigureKind);
    if (id == 0 || player == nullptr) {
        return 0;
    }
    GameObject& object = GetGameObject(id);
    if (const PlayerMotion* motion = Player().motion) {
        CopyMotion(object, *motion);
    }
    object.serverId = static_cast<std::uint32_t>(GetPlayerStat(kOwnServerIdStat));
    if (const PlayerNameRecord* names = Player().name) {
        SetGameObjectName(id, kObjectName, names->name);
    }
    object.scalePercent = 100;
    object.onLowFloor = 1;
    object.nearGround = 1;
    object.onGround = 1;
    // Until this call the slot still counts as free, and another creation could hand out the same
    // id.
    MarkGameObjectInUse(id);
    player->ownObjectId = id;
    return id;
}

int SyncPlayerObject(PlayerState* player) {
    const PlayerMotion* motion = Player().motion;
    if (player == nullptr || motion == nullptr || !IsGameObjectActive(player->ownObjectId)) {
        return 0;
    }
    CopyMotion(GetGameObject(player->ownObjectId), *motion);
    return 1;
}

bool IsPlayersOwnObject(int object) {
    const PlayerState* state = Player().state;
    // Id 0 means no own object, so it never matches.
    return state != nullptr && state->ownObjectId != 0 && state->ownObjectId == object;
}

int PlayerLevel() {
    const PlayerNameRecord* names = Player().name;
    return names != nullptr ? names->level : 0;
}
