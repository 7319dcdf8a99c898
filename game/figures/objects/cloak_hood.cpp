/*
 * Forwards to the part-number lookup that the figure rebuild also reads.
 */
#include "game/figures/objects/cloak_hood.h"

#include "game/figures/appearance/part_numbers.h"

int GetCloakHoodState(int object) {
    return ObjectHoodPart(object);
}
