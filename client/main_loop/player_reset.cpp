/*
 * Puts the player's session records and the caller's PlayerState back to starting values. Each
 * record is written only when its pointer is set, so a reset with some of them absent still fills
 * the others. The two timer functions pass straight through to TimedWorldEffectList and share no
 * state with the reset.
 */
#include "client/main_loop/player_reset.h"

#include <initializer_list>

#include "game/state/player/player_session.h"
#include "game/world/effects/timed_world_effects.h"
#include "util/text/bounded_text.h"

void ResetPlayerState(PlayerState* player) {
    PlayerRecords& records = Session().records;
    if (PlayerMotion* motion = records.motion) {
        motion->speedPercent = 100;
        motion->maxSpeed = 85;
        motion->maxTurnRate = 1500;
        for (auto& word : motion->stateWords) word = 0;
    }
    if (records.name != nullptr) CopyBounded(records.name->name, sizeof records.name->name, "noname");
    if (player != nullptr) {
        *player = PlayerState{};
        // These follow the whole-struct assignment above, which would wipe them if it came later;
        // fields not named here keep the struct's own defaults.
        player->collisionHeight = 68.0f;
        player->collisionRadius1 = 40.0f;
        player->collisionRadius2 = 40.0f;
        player->standingHeight = 68.0f;
        player->modeWord = 4;
        player->ownObjectId = 0;
        player->rangeLow1 = -80;
        player->rangeHigh1 = 80;
        player->rangeLow2 = -80;
        player->rangeHigh2 = 80;
    }
    if (records.stats != nullptr) {
        SetPlayerStat(0, 15);
        for (int index : {107, 108, 112}) SetPlayerStat(index, 10000);
        for (int index : {109, 111}) SetPlayerStat(index, 100);
        for (int index : {1, 105, 106, 115, 116, 132, 133}) SetPlayerStat(index, 0);
        // The upper bound is included, so this clears ten stats, 121 to 130.
        for (int index = 121; index <= 130; ++index) SetPlayerStat(index, 0);
    }
    if (PlayerControlRecord* control = records.control) {
        for (auto& counter : control->counters) counter = 0;
        control->word = 0;
        for (auto& word : control->block) word = 0;
    }
}

bool CreateWorldEffectTimer() { return TimedWorldEffectList::Create(); }

void DestroyWorldEffectTimer() { TimedWorldEffectList::Destroy(); }
