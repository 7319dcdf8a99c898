#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/object/object_ref.h"
#include "engine/core/stream/ni_texture_palette.h"
#include "engine/render/texture/ni_texture.h"

class NiObjectStream;

// The textures of the models loaded through one palette, by exact file name,
// so that models of one use share their textures.
class TexturePalette : public NiTexturePalette {
public:
    TexturePalette() : NiTexturePalette(false) {}

    NiTexture* GetTexture(const char* fileName, NiTexture* skip) const override;
    void SetTexture(const char* fileName, NiTexture* texture) override;

    // Drops every texture that nothing but this palette uses; the number dropped.
    int Purge();
    std::size_t Size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, ObjectRef<NiTexture>> textures_;
};

// The palettes by use.
enum TexturePaletteSlot : int {
    kWorldPalette = 0,   // fixtures, cities, dungeons, sky cities, zone objects
    kEffectPalette = 1,
    kItemPalette = 2,
    kTexturePaletteCount = 3,
};

// Client start and end: slots 1, 2 and 0.
void CreateTexturePalettes();
void ReleaseTexturePalettes();
// Zone exit: a new world palette in place of the old one.
void ResetWorldPalette();
// Zone entry: the purge clock restarts and the world palette exists.
void BeginWorldPalettes();
// Adds the frame time; every 15 seconds the world palette is purged.
void TickTexturePalettes(float frameSeconds);
int PurgeTexturePalette(TexturePalette* palette);
TexturePalette* GetTexturePalette(int slot);
// Gives a NIF stream the palette of the slot before its load and, for the
// world palette, a resolver that also looks in the "Zones\NIFs" folder.
void PrepareNifStream(int slot, NiObjectStream& stream);
