#include "game/state/player/player_selection.h"

#include <cmath>

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"

PlayerSelection& Selection() { return Session().selection; }

bool IsGroundTargetInRange() {
    const PlayerSelection& selection = Selection();
    const PlayerMotion* motion = Player().motion;
    return selection.groundTargetX != 0.0f && motion != nullptr &&
           std::fabs(selection.groundTargetX - motion->x) <= kGroundTargetRange &&
           std::fabs(selection.groundTargetY - motion->y) <= kGroundTargetRange;
}
