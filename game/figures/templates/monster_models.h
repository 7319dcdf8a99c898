#pragma once

// The model a monster is drawn with: the monster rows choose between a base
// and an alternate model, and the alternate one needs its figure template.

// The model id of a monster: its alternate model (column 68) when that is
// set and either its template is available or column 98 allows it, unless
// baseOnly; otherwise its base model (column 3).
int GetMonsterNif(int monster, bool baseOnly);
// Size percentage of the model GetMonsterNif chooses (column 13, or column
// 82 for the alternate model when set); 0 becomes 100.
int GetMonsterModelScale(int monster, bool baseOnly);
// Column 28 of the chosen model's row when positive, else 100.
int GetMonNifScale(int monster, bool baseOnly);
