/*
 * Keeps three reference-counted palettes in one file-wide table and hands them to NIF streams by
 * slot. A palette maps file names to textures and holds a reference to them, so they stay loaded
 * until a purge or until the palette itself goes. The frame tick purges the world palette alone;
 * the effect and item palettes are left as they are.
 */
#include "game/render/textures/texture_palettes.h"

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/texture/ni_texture.h"
#include "game/render/textures/texture_path_resolver.h"

namespace {

constexpr float kPurgeIntervalSeconds = 15.0f;

struct Palettes {
    ObjectRef<TexturePalette> slots[kTexturePaletteCount];
    float purgeClock = 0.0f;
};
Palettes g_palettes;

}  // namespace

NiTexture* TexturePalette::GetTexture(const char* fileName, NiTexture*) const {
    if (fileName == nullptr) return nullptr;
    // Uses find because operator[] would add an empty entry for each unknown name.
    const auto found = textures_.find(fileName);
    return found != textures_.end() ? found->second.Get() : nullptr;
}

void TexturePalette::SetTexture(const char* fileName, NiTexture* texture) {
    if (fileName == nullptr) return;
    textures_[fileName] = texture;
}

int TexturePalette::Purge() {
    // The map's own ObjectRef accounts for one reference, so a count of 2 means something else
    // still uses the texture and it stays. Empty entries are dropped and counted as well.
    return static_cast<int>(std::erase_if(textures_, [](const auto& entry) {
        // Held by the palette alone when nothing else counts a reference.
        return !entry.second || entry.second->GetRefCount() <= 1;
    }));
}

void CreateTexturePalettes() {
    for (int slot : {kEffectPalette, kItemPalette, kWorldPalette}) g_palettes.slots[slot] = new TexturePalette;
}

void ReleaseTexturePalettes() {
    for (int slot : {kEffectPalette, kItemPalette, kWorldPalette}) g_palettes.slots[slot] = nullptr;
}

void ResetWorldPalette() { g_palettes.slots[kWorldPalette] = new TexturePalette; }

void BeginWorldPalettes() {
    g_palettes.purgeClock = 0.0f;
    if (!g_palettes.slots[kWorldPalette]) g_palettes.slots[kWorldPalette] = new TexturePalette;
}

void TickTexturePalettes(float frameSeconds) {
    g_palettes.purgeClock += frameSeconds;
    // The clock must pass 15 seconds, not just reach it. It restarts from zero, so going from
    // 14.99 to 15.01 purges and forgets the extra 0.01.
    if (g_palettes.purgeClock <= kPurgeIntervalSeconds) return;
    PurgeTexturePalette(g_palettes.slots[kWorldPalette]);
    g_palettes.purgeClock = 0.0f;
}

int PurgeTexturePalette(TexturePalette* palette) { return palette != nullptr ? palette->Purge() : 0; }

TexturePalette* GetTexturePalette(int slot) {
    return slot >= 0 && slot < kTexturePaletteCount ? g_palettes.slots[slot].Get() : nullptr;
}

void PrepareNifStream(int slot, NiObjectStream& stream) {
    // A slot out of range or not yet created gives the stream a null palette.
    stream.SetTexturePalette(GetTexturePalette(slot));
    if (slot == kWorldPalette) stream.SetPathResolver(new TexturePathResolver(".\\Zones\\NIFs\\"));
}
