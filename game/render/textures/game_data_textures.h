#pragma once

#include <cstdint>

// The textures the game-data tables name: style maps, insignia and the
// emblem patterns.

// Loads the style map of the path into its slot (1..49); false on failure.
bool LoadStyleMapTexture(int slot, const char* path);
// Loads the insignia of the path into its slot (1..255); false on failure.
bool LoadInsigniaTexture(int slot, const char* path);
// Builds pattern index (0..127; -1 the default pattern) from a primary and
// a secondary colour, each 0xRRGGBB.
void BuildPatternTextures(int index, std::uint32_t primary, std::uint32_t secondary);
// While off, loaded models keep their textures unloaded until first drawn.
void SetTextureLoading(bool on);
