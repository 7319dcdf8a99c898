#pragma once

// The figure models of the player races: two tables (gender 0 and 1) of 21
// race rows of 12 models each; a row's first model is the race's default.

inline constexpr int kModelRaces = 21;
inline constexpr int kModelsPerRace = 12;

// Entry index (row x 12 + column) of a gender's table; 0 outside it.
int ModelTableEntry(int gender, int index);
// The model of a race's model row 1-12: entry row + race x 12 - 13 of the
// gender-1 table when the gender index is 2, else of the gender-0 table; a
// negative entry gives the first model of the first row, one past the
// tables 0.
int ModelFromRow(int race, int modelRow, int genderIndex);
// The place 1-12 of the model in its race's row of the gender's table; 0
// when it is not there.
int ModelRowInRace(int model, int race, int gender);
