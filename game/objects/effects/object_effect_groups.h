#pragma once

// The four attached effect groups of an object (slots 0..3).

inline constexpr int kEffectGroupSlots = 4;

// Attaches effect group `group` to the object in the slot.
void ApplyEffectGroup(int group, int object, int slot);
// Ends the group attached in the slot.
void RemoveObjectEffectGroup(int slot, int object);
// Ends the groups of every slot.
void RemoveAllObjectEffectGroups(int object);
// The group attached in the slot; 0 when none or the slot is out of range.
int AttachedEffectGroup(int object, int slot);
// Ends the idle-state effect groups and clears the idle flag; does nothing
// in combat stance.
void EndObjectIdleEffects(int object);
