/*
 * Reads the position from the session's motion record, writing all three outputs even when there
 * is none.
 */
#include "game/state/player/player_position.h"

#include "game/state/player/player_session.h"

bool GetPlayerPosition(float& x, float& y, float& z)
{
    const PlayerMotion* motion = Session().records.motion;
    x = motion ? motion->x : 0.0f;
    y = motion ? motion->y : 0.0f;
    z = motion ? motion->z : 0.0f;
    return motion != nullptr;
}
