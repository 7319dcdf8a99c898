#pragma once

// The figure version chosen for each race (0..20) and gender (0, 1): 0 the
// classic model, 1 the new model, which also allows a monster's alternate
// model. Row 500 with gender 0 is the horse entry. The start-up fills the
// table from user.dat [character_version]; until then every entry is 0.

inline constexpr int kCharacterVersionRaces = 21;
inline constexpr int kHorseVersionRow = 500;

// Every entry, the horse entry and the newer-figures option back to 0.
void ClearCharacterVersions();
// Entries outside the table are ignored.
void SetCharacterVersion(int race, int gender, int value);
// 1 for arguments outside the table.
int GetCharacterVersion(int race, int gender);

// user.dat [main] "SkellmoorFigures": the newer figures are used at all.
void SetSkellmoorFigures(int value);
int SkellmoorFigures();
