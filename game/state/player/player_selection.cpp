/*
 * Tells whether the selected ground target is near the player by comparing the session's selection
 * with its motion record, each axis on its own.
 */
#include "game/state/player/player_selection.h"

#include <cmath>

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"

bool IsGroundTargetInRange() {
    const PlayerSelection& selection = Session().selection;
    const PlayerMotion* motion = Session().records.motion;
    // Without a motion record the answer is false; a distance of exactly 4096 on an axis still
    // counts.
    return selection.groundTargetX != 0.0f && motion != nullptr &&
           std::fabs(selection.groundTargetX - motion->x) <= kGroundTargetRange &&
           std::fabs(selection.groundTargetY - motion->y) <= kGroundTargetRange;
}
