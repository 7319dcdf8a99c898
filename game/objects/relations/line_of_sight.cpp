#include "game/objects/relations/line_of_sight.h"

#include "game/objects/table/game_object_table.h"

bool HasLineOfSight(int a, int b) {
    if (GetGameObject(a).figureId == 0 || GetGameObject(b).figureId == 0) return true;
    // provisional: the full version picks the world's sight group between the two eye points
    return true;
}
