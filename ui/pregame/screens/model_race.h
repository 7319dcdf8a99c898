#pragma once

// The race and gender of a player model, by the per-race model tables.

// Race row 0..20 of the table that holds the model (by number or by figure
// file); 0 when none.
int GetModelRaceIndex(int model);
// 1 in the gender-1 table, 0 in the gender-0 table, -1 in neither.
int GetModelGender(int model);
// Whether the model's race and gender use the base model only (their
// character version is the classic one).
bool UsesBaseModel(int model);
// The figure model of a monster row: its alternate model unless the
// character version of its race and gender forbids it.
int FigureModelOf(int monster);
