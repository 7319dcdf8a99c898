#pragma once

#include <cstdint>

// The per-race model tables of the character screens (one by gender, races
// 1-21).

// The default figure model of a race and gender; 0 when the table has none.
int RaceDefaultModel(int race, int gender);
// Fills the slot's appearance values and related model values from its
// model's rows of the character-selection tables; a model of 0 does nothing.
void DeriveSlotAppearance(int slot, int mode);
