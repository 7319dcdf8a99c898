#pragma once

// Effects on held items: one effect node "Effect%04d" (template number) under
// the "SPELL" node of the item in an equipment slot 0..3 of a figure.

inline constexpr int kHeldEffectSlots = 4;

// Starts (or keeps) the template's effect on the slot's item; false when the
// template is not loaded or the item has no "SPELL" node. keepCycle keeps the
// controllers' own cycle types and frequencies; otherwise they loop.
bool HeldItemEffectStart(int templateId, int figureIndex, int slot, float scale, bool keepCycle);
void HeldItemEffectStop(int figureIndex, int slot);
// Advances the four slots' effects by dt seconds.
void HeldItemEffectsUpdate(int figureIndex, float dt);
