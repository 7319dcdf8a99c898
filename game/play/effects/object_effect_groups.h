#pragma once

// The four attached effect groups of an object (groups 0..3 of six slots):
// auras, held-item glows and cloaks of light that run while the object is
// near the player.

inline constexpr int kEffectGroupSlots = 4;
inline constexpr int kEffectsPerGroup = 6;
// Attached group 0 carries a caster's casting and channel effects.
inline constexpr int kCastingEffectGroup = 0;
// Attached effects end this far beyond their template's range.
inline constexpr float kAttachedEffectRangeSlack = 200.0f;

// Ends attached group `slot` and fills its six slots from predefined effect
// group `group` (MonEffectSets.csv).
void ApplyEffectGroup(int group, int object, int slot);
// Fills one attached slot from an effect template (MonEffects.csv row).
void FillAttachedSlot(int group, int slot, int templateNumber, int object);
// Ends the six instances of the group and empties its slots.
void EndAttachedGroup(int group, int object);
void RemoveObjectEffectGroup(int slot, int object);
void RemoveAllObjectEffectGroups(int object);
// The predefined group last applied to the slot; 0 when none or the slot is
// out of range.
int AttachedEffectGroup(int object, int slot);
// Per-frame step of the attached groups: instances start within their
// template's range and end 200 units beyond it; dt in seconds.
void UpdateAttachedEffects(int object, float distance, float dt);
// Ends the idle-state effect groups and clears the idle flag; does nothing
// in combat stance.
void EndObjectIdleEffects(int object);
