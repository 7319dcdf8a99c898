/*
 * Empties each attached group's slots but keeps the applied group numbers.
 */
#include "game/play/effects/object_effect_endings.h"

#include "game/play/effects/object_effect_groups.h"

void EndAllAttachedGroups(int object)
{
    for (int group = 0; group < kEffectGroupSlots; ++group)
        EndAttachedGroup(group, object);
}
