/*
 * Clears both speeds and the low four movement key bits before the position is sent to the
 * service.
 */
#include "client/session/player_actions.h"

#include "client/messages/position_messages.h"
#include "game/state/player/player_session.h"

void StopPlayerMotion() {
    if (PlayerMotion* motion = Session().records.motion) {
        motion->speed1 = 0.0f;
        motion->speed2 = 0.0f;
    }
    Session().selection.movementKeys &= ~0x0Fu;
    SendPlayerPosition(Session().records.state, 0, 0);
}
