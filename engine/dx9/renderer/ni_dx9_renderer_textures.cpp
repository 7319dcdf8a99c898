/*
 * Picks pixel formats for textures and creates or drops the Direct3D 9 data attached to texture
 * and blit source objects. Format choice walks fixed preference lists over the renderer's format
 * table, while loading and precaching go through the texture manager. The Create functions for
 * rendered textures, cube maps and blit sources leave existing renderer data in place, so a
 * repeated call succeeds without building it again. Purging a texture means setting its renderer
 * data to null.
 */
#include <initializer_list>
#include <mutex>

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/texture/ni_dx9_texture_data.h"
#include "engine/dx9/texture/ni_dx9_texture_manager.h"
#include "engine/render/screen/ni_blt_source.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "engine/render/texture/ni_source_cube_map.h"
#include "engine/render/texture/ni_source_texture.h"

// The returned pointer refers to the layout inside the renderer's own format entry, so the caller
// must not free it. An alpha value outside 0 to 2 ends in null.
const NiPixelLayout* NiDX9Renderer::FindPixelFormat(const NiTexturePrefs& kPrefs) const
{
    auto First = [this](std::initializer_list<uint32_t> kOrder) -> const NiPixelLayout* {
        for (uint32_t uiIndex : kOrder)
            if (const NiDX9PixelFormat* pkFormat = GetTextureFormat(TEX_PLAIN, uiIndex))
                return &pkFormat->m_kLayout;
        return nullptr;
    };
    int32_t iLayout = kPrefs.m_ePixelLayout == 6 ? 2 : kPrefs.m_ePixelLayout;
    int32_t iAlpha = kPrefs.m_eAlphaFormat;
    const NiPixelLayout* pkFound = nullptr;
    // Layouts 0 and 3 try a single format and then fall back to the lists of layout 1. With layout
    // 3 and alpha 2, for example, index 9 is tried first, then 4, then 5.
    if (iLayout == 0 || iLayout == 3) {
        if (iAlpha == 0 || iAlpha == 1)
            pkFound = First({8});
        else if (iAlpha == 2)
            pkFound = First({9});
        if (pkFound)
            return pkFound;
        iLayout = 1;
    }
    if (iLayout == 1) {
        if (iAlpha == 0)
            return First({1, 0, 2, 5, 3, 4});
        if (iAlpha == 1)
            return First({3, 4, 5});
        if (iAlpha == 2)
            return First({4, 5});
    }
    if (iLayout == 2) {
        if (iAlpha == 0)
            return First({2, 5, 1, 0, 3, 4});
        if (iAlpha == 1)
            return First({5, 3, 4});
        if (iAlpha == 2)
            return First({5, 4});
    }
    return nullptr;
}

bool NiDX9Renderer::LoadTextureNow(NiTexture* pkTexture)
{
    bool bCreated = false, bMipmapped = false;
    return m_pkTextureManager && m_pkTextureManager->PrepareTextureForRendering(pkTexture, bCreated, bMipmapped);
}

bool NiDX9Renderer::PurgeAllTextures()
{
    // The lock keeps the list stable while it is walked. Textures that are not source textures
    // keep their renderer data.
    std::lock_guard kGuard(NiTexture::ListLock());
    for (NiTexture* pkTexture = NiTexture::GetListHead(); pkTexture; pkTexture = pkTexture->GetListNext())
        if (NiIsKindOf(&NiSourceTexture::ms_kClassInfo, pkTexture))
            pkTexture->SetRendererData(nullptr);
    return true;
}

// Unlike PurgeAllTextures, this drops the data of whatever kind of texture it is given; null
// counts as success.
bool NiDX9Renderer::PurgeTexture(NiTexture* pkTexture)
{
    if (pkTexture)
        pkTexture->SetRendererData(nullptr);
    return true;
}

bool NiDX9Renderer::SetMipmapSkipLevel(uint32_t uiLevel)
{
    NiDX9TextureData::SetMipmapSkipLevel(uiLevel);
    return true;
}

uint32_t NiDX9Renderer::GetMipmapSkipLevel() const
{
    return NiDX9TextureData::GetMipmapSkipLevel();
}

bool NiDX9Renderer::PrecacheTexture(NiSourceTexture* pkTexture)
{
    return m_pkTextureManager && m_pkTextureManager->PrecacheTexture(pkTexture);
}

bool NiDX9Renderer::CreateRenderedTextureData(NiRenderedTexture* pkTexture)
{
    if (!pkTexture)
        return false;
    if (pkTexture->GetRendererData())
        return true;
    return NiDX9RenderedTextureData::Create(pkTexture, this) != nullptr;
}

bool NiDX9Renderer::CreateRenderedCubeMapData(NiTexture* pkTexture)
{
    auto* pkRendered = NiDynamicCast<NiRenderedTexture>(pkTexture);
    if (!pkRendered)
        return false;
    if (pkRendered->GetRendererData())
        return true;
    return NiDX9RenderedCubeMapData::Create(pkRendered, this) != nullptr;
}

bool NiDX9Renderer::CreateSourceCubeMapData(NiTexture* pkTexture)
{
    auto* pkCube = NiDynamicCast<NiSourceCubeMap>(pkTexture);
    if (!pkCube)
        return false;
    // Taken before the check, so two threads calling here cannot both find no data and create it
    // twice.
    std::lock_guard kGuard(GetTextureLock());
    return pkCube->GetRendererData() || NiDX9SourceCubeMapData::Create(pkCube, this) != nullptr;
}

void NiDX9Renderer::CreatePaletteData(NiPalette*) {}

bool NiDX9Renderer::CreateBltSourceData(NiBltSource* pkSource)
{
    if (!pkSource)
        return false;
    std::lock_guard kGuard(GetTextureLock());
    return pkSource->GetRendererData() || NiDX9BltSourceData::Create(pkSource, this);
}
