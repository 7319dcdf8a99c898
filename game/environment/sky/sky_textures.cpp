/*
 * Turns a path into a texture, testing for the file first so that a missing one yields null, which
 * ReadTexturedSettings then stores over the texture it had.
 */
#include "game/environment/sky/sky_textures.h"

#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "util/text/file_names.h"

ObjectRef<NiTexture> LoadSkyTexture(const std::string& path, bool mipMaps) {
    if (!FileExists(path.c_str())) return nullptr;
    NiTexturePrefs prefs;
    prefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
    prefs.m_eMipMapped = mipMaps ? NiTexturePrefs::MIPMAP_YES : NiTexturePrefs::MIPMAP_NO;
    prefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_DEFAULT;
    return NiSourceTexture::CreateFromFile(path.c_str(), prefs);
}
