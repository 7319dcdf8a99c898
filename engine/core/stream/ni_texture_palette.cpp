/*
 * Looks in its own map first, where case matters, and falls back to live textures only when the
 * palette was built to do so.
 */
#include "engine/core/stream/ni_texture_palette.h"

#include "engine/render/texture/ni_source_texture.h"

NiTexturePalette::NiTexturePalette(bool bSearchGlobalList) : m_kTextures(37), m_bSearchGlobalList(bSearchGlobalList)
{
}

NiTexturePalette::~NiTexturePalette() = default;

NiTexture* NiTexturePalette::GetTexture(const char* pcFileName, NiTexture* pkSkip) const
{
    if (!pcFileName)
        return nullptr;
    auto kIter = m_kTextures.find(pcFileName);
    // A name stored with a null texture counts as found and ends the search.
    if (kIter != m_kTextures.end())
        return kIter->second;
    if (m_bSearchGlobalList)
        return NiSourceTexture::FindLiveTexture(pcFileName, pkSkip);
    return nullptr;
}

void NiTexturePalette::SetTexture(const char* pcFileName, NiTexture* pkTexture)
{
    if (pcFileName)
        m_kTextures[pcFileName] = pkTexture;
}
