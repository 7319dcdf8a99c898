/*
 * Builds the name plate over a figure by composing it and handing it to PutNamePlate; with no
 * figure, or no player state, it returns 0 before composing anything.
 */
#include "game/figures/appearance/object_labels.h"

#include "game/figures/plates/object_plates.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"

int BuildObjectLabel(int object) {
    if (GetGameObject(object).figureId == 0) return 0;
    return PutNamePlate(object, ComposeNamePlate(object));
}

int BuildPlayerLabel() {
    const PlayerState* state = Session().records.state;
    if (state == nullptr || GetGameObject(state->ownObjectId).figureId == 0) return 0;
    return PutNamePlate(state->ownObjectId, ComposeOwnNamePlate(state->ownObjectId));
}
