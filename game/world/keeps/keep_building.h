#pragma once

#include <cstdint>

#include "game/world/keeps/keep_tables.h"

// Building keeps from their pieces: the keep list turns the service's keep
// messages into these calls.

// Loads a piece type: its model "marchfall/nifs/<name>.nif" (the first
// top-level object, which must be a node), its height grid
// "marchfall/nifs/<name>.nhd", and, unless the type has none, the hookpoint
// nodes of "marchfall/nifs/<name>_hookpoints.nif"; false when the model
// cannot be read.
bool LoadKeepPieceModel(KeepPieceType& type, const char* modelName, NhdGridTable& grids);

// The level tiers the service may give: -1 (none) to 4.
inline constexpr int kKeepLowestLevelTier = -1;
inline constexpr int kKeepHighestLevelTier = 4;

// Takes the first free record of 1..19 and places its root "Castle%04d" in
// the world at (x - originX, y - originY, z), turned by the heading in
// degrees; the record index, or 0 when none is free or the world has no
// node there. A realm outside 1..3 becomes 1, a level tier outside -1..4
// becomes -1 (logged).
int CreateKeep(int realm, int keepNumber, std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t originX,
               std::uint32_t originY, int heading, int levelTier);
// Builds (or rebuilds) one piece from the tier's piece type for the level
// (limited to 4); the piece index, -1 when the keep is not loaded, 0 when
// the tier or its piece type is not loaded.
int AddKeepPiece(int tier, int level, int keep, int piece, float x, float y, float z, float angle, int gameObject);
// Detaches the piece from the keep root and empties its slot.
void RemoveKeepPiece(int piece, int keep);
// Removes every piece, detaches the root and frees the record.
void RemoveKeep(int keep);
// The number of keeps built and not removed.
int BuiltKeepCount();
// Re-skins every piece with row realm - 1 and slot levelTier + 1 (-1: each
// piece's own level + 1); a level tier outside the range is logged and
// ignored.
void SetKeepRealmAndLevel(int realm, int keep, int levelTier);
// Remembers the piece type, time and material row and slot.
void SavePieceState(int piece, int keep);
void MarkKeepChanged(int keep);
// Moves every keep root by (-dx, -dy) when the world origin moves.
void ShiftKeeps(float dx, float dy);
