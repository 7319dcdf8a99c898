/*
 * Resets the session first, then overwrites its view choices with default-built ones.
 */
#include "tests/support/fresh_player_session.h"

#include "game/state/player/player_session.h"

void FreshPlayerSession() {
    ResetPlayerSession();
    Session().viewChoices = PlayerViewChoices{};
}
