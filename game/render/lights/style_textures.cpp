/*
 * Keeps a fixed table of counted references to texturing properties, each built around one texture
 * file. SetStyleTexture fills or replaces a slot and ClearStyleTextures empties them all.
 */
#include "game/render/lights/style_textures.h"

#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/texture/ni_source_texture.h"

namespace {

ObjectRef<NiTexturingProperty> g_styles[kStyleTextureCount];

constexpr std::uint32_t kStyleFilterMode = 2;
constexpr std::uint32_t kStyleClampMode = 0;

}  // namespace

int SetStyleTexture(int index, const char* textureFile) {
    // The result is 1 here too, so it does not tell a rejected call from a stored texture.
    if (index < 0 || index >= kStyleTextureCount || textureFile == nullptr) return 1;
    ObjectRef<NiTexturingProperty> style = new NiTexturingProperty;
    NiTexture* texture = NiSourceTexture::CreateFromFile(textureFile, NiSourceTexture::GetDefaultPrefs());
    style->SetBaseMap(new NiTextureSlot(texture, 0));
    style->SetBaseFilterMode(kStyleFilterMode);
    style->SetBaseClampMode(kStyleClampMode);
    style->SetName(textureFile);
    g_styles[index] = style;
    return 1;
}

// The pointer is borrowed: replacing or clearing the slot drops the table's reference. An empty
// slot gives null.
NiTexturingProperty* GetStyleTexture(int index) {
    return index >= 0 && index < kStyleTextureCount ? g_styles[index].Get() : nullptr;
}

void ClearStyleTextures() {
    for (ObjectRef<NiTexturingProperty>& style : g_styles) style = nullptr;
}
