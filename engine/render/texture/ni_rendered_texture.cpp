/*
 * Creates textures for a renderer to draw into. Size and preferences are filled in before the
 * renderer is called, so it can read them from the texture.
 */
#include "engine/render/texture/ni_rendered_texture.h"

#include "engine/render/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiRenderedTexture, NiTexture)

namespace {

// 64 & 63 is 0, while 96 & 95 is 64; 0 needs its own test.
bool IsPowerOfTwo(uint32_t uiValue) { return uiValue && (uiValue & (uiValue - 1)) == 0; }

}  // namespace

NiRenderedTexture* NiRenderedTexture::Create(uint32_t uiWidth, uint32_t uiHeight, NiRenderer* pkRenderer,
                                             const NiTexturePrefs& kPrefs)
{
    if (!pkRenderer || !IsPowerOfTwo(uiWidth) || !IsPowerOfTwo(uiHeight))
        return nullptr;
    auto* pkTexture = new NiRenderedTexture;
    pkTexture->m_uiWidth = uiWidth;
    pkTexture->m_uiHeight = uiHeight;
    pkTexture->m_kPrefs = kPrefs;
    if (!pkRenderer->CreateRenderedTextureData(pkTexture)) {
        delete pkTexture;
        return nullptr;
    }
    return pkTexture;
}
