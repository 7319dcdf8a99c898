#pragma once

#include <cstdint>

#include "game/world/keeps/keep_tables.h"

// The frontier keep data of a frontier region: the piece catalogue, loaded
// once on entry into such a region and kept until the world is destroyed.

// Nothing outside a frontier region, when already loaded, or without the
// expansion archive (true then). Otherwise reads the four tables; false
// when the piece types or the tiers cannot be read.
bool LoadFrontierKeeps();
void FreeFrontierKeeps();
bool AreFrontierKeepsLoaded();
// The tables while loaded.
KeepTables& FrontierKeepTables();

bool IsKeepPieceTypeLoaded(int type);
// The tier name of a loaded piece, none otherwise.
const char* GetKeepPieceTierName(int piece, int keep);
// The piece type's height grid at a local point; 0 without grid or piece.
float GetKeepPieceHeightAt(int piece, int keep, float x, float y);
std::int32_t GetKeepPieceGridRadius(int piece, int keep);
// The streaming pass's release of textures no piece uses.
void ReleaseUnusedKeepTextures();
