#include "game/objects/effects/object_effect_endings.h"

#include "game/objects/effects/object_effect_groups.h"

void EndAllAttachedGroups(int object) {
    // provisional: the full version also ends the running instances of every attached slot
    for (int slot = 0; slot < kEffectGroupSlots; ++slot) {
        RemoveObjectEffectGroup(slot, object);
    }
}

void EndAllTimedEffects(int) {
    // provisional: the full version ends the instance of every timed effect slot and empties the slots
}
