#include "game/objects/player/player_selection.h"

#include <cmath>

#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"

PlayerSelection& Selection() {
    static PlayerSelection selection;
    return selection;
}

bool IsObjectVisible(int id) {
    // provisional: the full version also hides stealthed and out-of-sight objects from the player
    const PlayerState* state = Player().state;
    return (state != nullptr && id == state->ownObjectId) || IsGameObjectActive(id);
}

bool IsGroundTargetInRange() {
    const PlayerSelection& selection = Selection();
    const PlayerMotion* motion = Player().motion;
    return selection.groundTargetX != 0.0f && motion != nullptr &&
           std::fabs(selection.groundTargetX - motion->x) <= kGroundTargetRange &&
           std::fabs(selection.groundTargetY - motion->y) <= kGroundTargetRange;
}

int GetPlayerMount() {
    // provisional: the full version returns the ridden mount or vehicle while it is valid and leaves it otherwise
    return 0;
}

void SetPlayerTarget(int object) {
    // provisional: the full version also tells the service, updates the target window and the selection marker
    Selection().currentTarget = object;
}
