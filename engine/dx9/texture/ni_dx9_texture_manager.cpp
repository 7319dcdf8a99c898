/*
 * Finds the Direct3D counterpart of an engine texture through the renderer data attached to it.
 * Source textures without such data get it on demand; for other kinds the result is null, false or
 * NO_FORMAT until data has been attached. Precaching stops once the data exists, whereas preparing
 * a texture for rendering may also run Update on it. Both take the renderer's texture lock around
 * lookup and creation.
 */
#include "engine/dx9/texture/ni_dx9_texture_manager.h"

#include <mutex>

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/texture/ni_dx9_texture_data.h"
#include "engine/render/screen/ni_blt_source.h"
#include "engine/render/texture/ni_source_texture.h"

NiDX9TextureManager::NiDX9TextureManager(NiDX9Renderer* pkRenderer) : m_pkRenderer(pkRenderer) {}

NiDX9TextureManager::~NiDX9TextureManager() = default;

IDirect3DBaseTexture9* NiDX9TextureManager::PrepareTextureForRendering(NiTexture* pkTexture, bool& bCreated,
                                                                       bool& bMipmapped)
{
    bCreated = false;
    bMipmapped = false;
    if (!pkTexture || !m_pkRenderer)
        return nullptr;
    NiDX9TextureData* pkData = nullptr;
    {
        // Lookup and creation share one lock, so no other holder of it can attach data between
        // them. The lock is released before Update runs.
        std::lock_guard kGuard(m_pkRenderer->GetTextureLock());
        pkData = dynamic_cast<NiDX9TextureData*>(pkTexture->GetRendererData());
        if (!pkData && NiIsKindOf(&NiSourceTexture::ms_kClassInfo, pkTexture)) {
            pkData = NiDX9SourceTextureData::Create(static_cast<NiSourceTexture*>(pkTexture), m_pkRenderer);
            bCreated = true;
        }
    }
    if (!pkData)
        return nullptr;
    // Rendered textures skip Update altogether. Others get it when they have no Direct3D texture
    // yet, and again on later calls if they are not static.
    if (!pkData->IsRendered()) {
        if (!pkData->HasD3DTexture()) {
            bCreated = true;
            pkData->Update();
        } else if (!static_cast<NiSourceTexture*>(pkTexture)->GetStatic()) {
            pkData->Update();
        }
    }
    bMipmapped = pkData->GetLevels() > 1;
    return pkData->GetD3DTexture();
}

bool NiDX9TextureManager::PrecacheTexture(NiTexture* pkTexture)
{
    if (!pkTexture || !m_pkRenderer)
        return false;
    std::lock_guard kGuard(m_pkRenderer->GetTextureLock());
    auto* pkData = dynamic_cast<NiDX9TextureData*>(pkTexture->GetRendererData());
    if (!pkData && NiIsKindOf(&NiSourceTexture::ms_kClassInfo, pkTexture))
        pkData = NiDX9SourceTextureData::Create(static_cast<NiSourceTexture*>(pkTexture), m_pkRenderer);
    return pkData && (!pkData->IsRendered() || pkData->HasD3DTexture());
}

uint32_t NiDX9TextureManager::GetFormatIndex(NiTexture* pkTexture)
{
    if (!pkTexture || !m_pkRenderer)
        return NO_FORMAT;
    auto* pkData = dynamic_cast<NiDX9TextureData*>(pkTexture->GetRendererData());
    // The renderer's call yields only success or failure, so the data must be read from the
    // texture again afterwards.
    if (!pkData && NiIsKindOf(&NiSourceTexture::ms_kClassInfo, pkTexture) &&
        m_pkRenderer->PrecacheTexture(static_cast<NiSourceTexture*>(pkTexture)))
        pkData = dynamic_cast<NiDX9TextureData*>(pkTexture->GetRendererData());
    return pkData ? pkData->GetFormatIndex() : NO_FORMAT;
}

IDirect3DSurface9* NiDX9TextureManager::GetBltSourceSurface(NiBltSource* pkSource)
{
    auto* pkData = pkSource ? dynamic_cast<NiDX9BltSourceData*>(pkSource->GetRendererData()) : nullptr;
    return pkData ? pkData->GetSurface() : nullptr;
}
