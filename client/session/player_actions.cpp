#include "client/session/player_actions.h"

#include "client/messages/position_messages.h"
#include "game/objects/player/player_records.h"

void StopPlayerMotion() {
    if (PlayerMotion* motion = Player().motion) {
        motion->speed1 = 0.0f;
        motion->speed2 = 0.0f;
    }
    SendPlayerPosition(Player().state, 0, 0);
}
