#include "game/figures/appearance/object_labels.h"

#include "game/objects/plates/object_plates.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"

int BuildObjectLabel(int object) {
    if (GetGameObject(object).figureId == 0) return 0;
    return PutNamePlate(object, ComposeNamePlate(object));
}

int BuildPlayerLabel() {
    const PlayerState* state = Player().state;
    if (state == nullptr || GetGameObject(state->ownObjectId).figureId == 0) return 0;
    return PutNamePlate(state->ownObjectId, ComposeOwnNamePlate(state->ownObjectId));
}
