#pragma once

#include <cstdint>

#include "game/state/records/game_records.h"

// Read access to the rows of the game-data tables. The accessors never
// fail: an id outside a table's range gives a shared all-zero row.

const ObjectRecord& GetObjectRecord(int row);            // rows 0..4499
// The base model of an objects-table row (column 3).
int GetObjectModel(int row);
// The item effect an objects-table row names for a worn item (column 25);
// 0 none.
int GetObjectItemEffect(int row);
// Whether an objects-table row is of the helm-like kind (3): worn on the
// torso it hides the helmet.
bool IsHelmLikeItem(int row);
// An objects-table row's own size in percent; 0 when it has none.
int GetObjectSizePercent(int row);
const MonsterRecord& GetMonsterRecord(int monster);      // ids 0..2499
const MonNifRecord& GetMonNifRecord(int model);          // ids 0..999
const StyleRecord& GetStyleRecord(int style);            // ids 0..999
const SpellEffectRecord& GetSpellEffectRecord(int effect);  // ids 1..999

// Columns 98, 99 and 100 of a monster row.
std::int32_t GetMonsterMountModel(int monster);
std::int32_t GetMonsterTextureA(int monster);
std::int32_t GetMonsterTextureB(int monster);

// True when the model row's column 13 is 3 or a monster uses the row as its
// alternate model.
bool IsMonNifType3OrAlternate(int model);
