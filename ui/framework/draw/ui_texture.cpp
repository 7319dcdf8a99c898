/*
 * Wraps engine textures for the interface, made from a file or from pixels. Both makers return
 * null when they have no input or the engine gives no texture. Reading and marking pixels applies
 * to source textures only, which a dynamic cast picks out.
 */
#include "ui/framework/draw/ui_texture.h"

#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"

namespace {

// Pixel layout, mip-map and alpha choices: the engine's defaults.
const NiTexturePrefs& InterfacePrefs() { return NiSourceTexture::GetDefaultPrefs(); }

UITexture* Wrap(NiTexture* pkTexture) { return pkTexture ? new UITexture(pkTexture) : nullptr; }

}  // namespace

UITexture::UITexture(NiTexture* pkTexture) : m_spTexture(pkTexture)
{
    if (auto* pkSource = NiDynamicCast<NiSourceTexture>(pkTexture))
        pkSource->SetStatic(false);
}

UITexture::~UITexture() = default;

UITexture* UITexture::LoadByName(const char* pcFileName)
{
    return pcFileName ? Wrap(NiSourceTexture::CreateFromFile(pcFileName, InterfacePrefs())) : nullptr;
}

UITexture* UITexture::CreateFromPixels(NiPixelData* pkPixels)
{
    return pkPixels ? Wrap(NiSourceTexture::CreateFromPixels(pkPixels, InterfacePrefs())) : nullptr;
}

uint32_t UITexture::GetWidth() const { return m_spTexture ? m_spTexture->GetWidth() : 0; }

uint32_t UITexture::GetHeight() const { return m_spTexture ? m_spTexture->GetHeight() : 0; }

void UITexture::LoadPixels()
{
    auto* pkSource = NiDynamicCast<NiSourceTexture>(m_spTexture.Get());
    // A width of 0 is the sign that nothing has been read yet, so a texture with a size is left
    // alone.
    if (pkSource && pkSource->GetWidth() == 0)
        pkSource->LoadPixels();
}

const NiPixelData* UITexture::GetPixels()
{
    auto* pkSource = NiDynamicCast<NiSourceTexture>(m_spTexture.Get());
    if (!pkSource)
        return nullptr;
    // Pixels the texture keeps come first, so what was drawn into them is seen instead of the
    // file's contents.
    if (pkSource->GetSourcePixelData())
        return pkSource->GetSourcePixelData();
    if (!m_bFileRead && pkSource->GetPlatformFileName()) {
        // Set before the read, so a failed read or an absent loader is not tried again on later
        // calls.
        m_bFileRead = true;
        if (NiImageLoader* pkLoader = NiImageLoader::Current())
            m_spFilePixels = pkLoader->ReadImageFile(pkSource->GetPlatformFileName(), nullptr);
    }
    return m_spFilePixels;
}

void UITexture::MarkPixelsChanged()
{
    auto* pkSource = NiDynamicCast<NiSourceTexture>(m_spTexture.Get());
    // Only the texture's own pixels are marked; the copy in m_spFilePixels is never uploaded from
    // here.
    if (pkSource && pkSource->GetSourcePixelData())
        pkSource->GetSourcePixelData()->MarkAsChanged();
}
