/*
 * Loads single terrain textures and holds the one cache the terrain layers share.
 * TerrainTextureCache creates the cache on demand, while FindTerrainTextureCache only looks, so
 * releasing a texture cannot bring back a freed cache.
 */
#include "game/world/terrain/textures/terrain_texture_file.h"

#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "game/render/textures/texture_manager.h"
#include "util/archive/archive_path.h"

namespace {

// Never destroyed itself, so that layers released late at exit still find it.
ObjectRef<TextureManager>& Cache() {
    static auto* cache = new ObjectRef<TextureManager>();
    return *cache;
}

}  // namespace

ObjectRef<NiTexture> LoadTerrainTexture(const char* name, bool mipmapped) {
    // A missing file gives null here, before a source texture is created for it.
    if (name == nullptr || name[0] == '\0' || !FileOrEntryExists(name)) {
        return nullptr;
    }
    NiTexturePrefs prefs;
    prefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
    prefs.m_eMipMapped = mipmapped ? NiTexturePrefs::MIPMAP_YES : NiTexturePrefs::MIPMAP_NO;
    prefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_DEFAULT;
    return NiSourceTexture::CreateFromFile(name, prefs);
}

TextureManager& TerrainTextureCache() {
    if (Cache() == nullptr) {
        Cache() = new TextureManager;
    }
    return *Cache();
}

TextureManager* FindTerrainTextureCache() { return Cache(); }

// Drops just this reference; a later call to TerrainTextureCache starts with a new cache.
void FreeTerrainTextureCache() { Cache() = nullptr; }
