#pragma once

#include "game/world/keeps/keep_tables.h"

// Building keeps from their pieces.

// Loads a piece type's model "marchfall/nifs/<name>.nif" and, when it has
// one, its height grid "marchfall/nifs/<name>.nhd"; false when the model
// cannot be read.
bool LoadKeepPieceModel(KeepPieceType& type, const char* modelName, NhdGridTable& grids);
// Takes a keep out of the world and frees its record.
void RemoveKeep(int keep);
