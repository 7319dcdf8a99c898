/*
 * Starts and stops the effects of held items on an object's figure, one per held slot. An effect
 * runs only when the slot holds an item, its effect id has a usable table row and the slot is one
 * of the two active ones. heldEffectsOn records that the start pass ran, which other code checks
 * before stopping.
 */
#include "game/play/effects/held_item_effect_slots.h"

#include "game/figures/effects/held_item_effects.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"

namespace {

// The item-effect table (spweapons.csv): the effect template of an item
// effect and whether it keeps its own cycle; none outside the table.
const SpellWeaponRecord* ItemEffect(int id)
{
    // Id 0 falls outside the range and so means no effect.
    if (id < 1 || id >= kSpellWeaponRecords)
        return nullptr;
    const SpellWeaponRecord& kRecord = StartupTables().spellWeapons[static_cast<std::size_t>(id)];
    return kRecord.column3 != 0 ? &kRecord : nullptr;
}

bool IsActiveSlot(const GameObject& kObject, int slot)
{
    return slot == kObject.activeSlotA || slot == kObject.activeSlotB;
}

}  // namespace

void ApplyHeldItemEffects(int object)
{
    GameObject& kObject = GetGameObject(object);
    if (kObject.weaponStance != 0 || kObject.figureId == 0)
        return;
    for (int slot = 0; slot < kHeldEffectSlots; ++slot) {
        const SpellWeaponRecord* pkEffect = ItemEffect(kObject.heldItemEffects[slot]);
        if (kObject.heldItems[slot] == 0 || !pkEffect || !IsActiveSlot(kObject, slot))
            continue;
        HeldItemEffectStart(pkEffect->column3, kObject.figureId, slot, 1.0f, pkEffect->column4 != 0);
    }
    // Set even when no slot qualified.
    kObject.heldEffectsOn = 1;
}

void StopHeldItemEffects(int object)
{
    GameObject& kObject = GetGameObject(object);
    // Covers every slot, not just the active ones, since the active slots may have changed after
    // the start.
    for (int slot = 0; slot < kHeldEffectSlots; ++slot)
        HeldItemEffectStop(kObject.figureId, slot);
    kObject.heldEffectsOn = 0;
}
