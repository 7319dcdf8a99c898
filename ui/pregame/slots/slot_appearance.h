#pragma once

#include "ui/pregame/screens/character_slots.h"

// The appearance parameters of a slot record: A1-A5 (the new figure's four
// shape values and its size) and B1-B7 (face, tattoo, eye colour, skin
// tone, hair colour, a spare and the hair style + 1). Indexes are 0-based.

inline constexpr int kAppearanceA = 5;
inline constexpr int kAppearanceB = 7;

int SlotAppearanceA(const CharacterSlotRecord& record, int index);
int SlotAppearanceB(const CharacterSlotRecord& record, int index);
void SetSlotAppearanceA(CharacterSlotRecord& record, int index, int value);
void SetSlotAppearanceB(CharacterSlotRecord& record, int index, int value);

// Keeps the model, variant and appearance as the saved copies.
void SaveListedAppearance(CharacterSlotRecord& record);
// Whether the model, variant or appearance differs from the saved copies.
bool AppearanceDiffersFromSaved(const CharacterSlotRecord& record);
