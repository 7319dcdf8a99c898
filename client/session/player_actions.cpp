#include "client/session/player_actions.h"

#include "client/messages/position_messages.h"
#include "game/state/player/player_records.h"
#include "game/state/player/player_selection.h"

void StopPlayerMotion() {
    if (PlayerMotion* motion = Player().motion) {
        motion->speed1 = 0.0f;
        motion->speed2 = 0.0f;
    }
    Selection().movementKeys &= ~0x0Fu;
    SendPlayerPosition(Player().state, 0, 0);
}
