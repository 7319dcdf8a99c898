#include "game/objects/effects/object_effect_groups.h"

#include <cstdint>

#include "game/objects/table/game_object_table.h"

namespace {

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kEffectGroupSlots;
}

}  // namespace

void ApplyEffectGroup(int group, int object, int slot) {
    // provisional: the full version builds the group's effects on the figure in the slot; this keeps the group number in the slot's first effect
    if (ValidSlot(slot)) {
        GetGameObject(object).attachedEffects[slot][0].effectId = static_cast<std::uint16_t>(group);
    }
}

void RemoveObjectEffectGroup(int slot, int object) {
    // provisional: the full version ends every effect of the group in the slot
    if (ValidSlot(slot)) {
        GetGameObject(object).attachedEffects[slot][0] = ObjectEffectSlot{};
    }
}

void RemoveAllObjectEffectGroups(int object) {
    for (int slot = 0; slot < kEffectGroupSlots; ++slot) {
        RemoveObjectEffectGroup(slot, object);
    }
}

int AttachedEffectGroup(int object, int slot) {
    return ValidSlot(slot) ? GetGameObject(object).attachedEffects[slot][0].effectId : 0;
}

void EndObjectIdleEffects(int object) {
    GameObject& o = GetGameObject(object);
    if (o.combatStance != 0) {
        return;
    }
    // provisional: the full version also ends the idle-state effect groups
    o.heldEffectsOn = 0;
}
