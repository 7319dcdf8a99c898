#pragma once

#include <cstdint>

class NiSourceTexture;

// The textures the game-data tables name: style maps, insignia pictures and
// the emblem pattern strips that shields, tabards and cloaks are built from.

// Pattern strips: entry colour + 128 x pattern (colour 0..127, pattern 0..3),
// each 2 by 4 texels of two colours; entry 512 is plain grey.
inline constexpr int kPatternColours = 128;
inline constexpr int kPatternKinds = 4;
inline constexpr int kGreyPatternEntry = kPatternColours * kPatternKinds;
inline constexpr int kPatternWidth = 2;
inline constexpr int kPatternHeight = 4;
inline constexpr int kLastInsigniaNumber = 255;

// Loads the style map of the path into its slot (1..49); false on failure.
bool LoadStyleMapTexture(int slot, const char* path);
// Loads the insignia (1..255) from the path: the insignia number, or 0 when
// the number is out of range or the picture does not load.
int LoadInsigniaTexture(int insignia, const char* path);
// Builds the four strips of colour index 0..127 from colour A and colour B
// (each 0xRRGGBB), or with index -1 the grey entry; returns the index (-1
// and nothing built for an index outside those).
int BuildPatternTextures(int colourIndex, std::uint32_t colourA, std::uint32_t colourB);
// Whether texel 0..7 (row by row) of a pattern takes colour B.
bool PatternTakesColourB(int pattern, int texel);
// The strip or insignia; null when it was not built or loaded.
NiSourceTexture* GetPatternTexture(int entry);
NiSourceTexture* GetInsigniaTexture(int insignia);
void FreeInsigniaTextures();
void FreePatternTextures();
// While off, textures of newly read models and pictures keep their device
// data unmade until first drawn.
void SetTextureLoading(bool on);
