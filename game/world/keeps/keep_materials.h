#pragma once

#include <cstdint>

class NiAVObject;
struct KeepPiece;

// Realm and level skins of keep pieces: the material properties of a piece
// model whose names begin with "!" take the textures of the catalogue
// material of that name.

// Detaches the texturing property of every object of the tree, leaving out
// the subtrees of objects named "@BLKMT".
void StripTexturingProperties(NiAVObject* node);
// Strips the piece's texturing and skins it with material row `row` (realm
// - 1) and slot levelTier + 1 (the piece level + 1 for a negative tier).
void ApplyKeepMaterials(int levelTier, KeepPiece& piece, int row);
// Skins the subtree with row and slot; the piece's damage state picks the
// overlay. A row below 0 does nothing.
void MatchKeepMaterials(NiAVObject* object, KeepPiece& piece, int row, int slot);
