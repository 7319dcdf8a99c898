#pragma once

// The figure version chosen for each race (0..20) and gender (0, 1): 0 the
// classic model, 1 the new model, which also allows a monster's alternate
// model. Row 500 with gender 0 is the horse entry.

inline constexpr int kHorseVersionRow = 500;

// 1 for arguments outside the table.
int GetCharacterVersion(int race, int gender);
