#include "client/session/player_actions.h"

void StopPlayerMotion() {
    // provisional: the full version stops the player's motion and reports it
}
