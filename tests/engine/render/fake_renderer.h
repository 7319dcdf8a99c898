/*
 * Counts requests for texture precaches, rendered textures, palettes and effect purges, and lets a
 * test choose success or failure through m_bSucceed. A successful precache gives the texture a new
 * 64 by 32 Data, while a material purge leaves no trace.
 */
#pragma once

#include <cstdint>

#include "tests/engine/render/recording_renderer.h"
#include "engine/render/texture/ni_source_texture.h"

// A renderer that records what it is asked and answers as told.
class FakeRenderer : public RecordingRenderer {
public:
    class Data : public NiTextureRendererData {
    public:
        Data(uint32_t uiWidth, uint32_t uiHeight) : m_uiWidth(uiWidth), m_uiHeight(uiHeight) {}
        uint32_t GetWidth() const override { return m_uiWidth; }
        uint32_t GetHeight() const override { return m_uiHeight; }

    private:
        uint32_t m_uiWidth, m_uiHeight;
    };

    void PurgeMaterial(NiMaterialProperty*) override {}
    void PurgeEffect(NiDynamicEffect*) override { ++m_uiEffectPurges; }
    bool PrecacheTexture(NiSourceTexture* pkTexture) override
    {
        ++m_uiPrecaches;
        // A refused precache is still counted but leaves the texture's renderer data untouched, so
        // a test can tell a failed attempt from none.
        if (m_bSucceed)
            pkTexture->SetRendererData(new Data(64, 32));
        return m_bSucceed;
    }
    bool CreateRenderedTextureData(NiRenderedTexture*) override
    {
        ++m_uiRenderedTextures;
        return m_bSucceed;
    }
    void CreatePaletteData(NiPalette*) override { ++m_uiPalettes; }

    bool m_bSucceed = true;
    uint32_t m_uiPrecaches = 0;
    uint32_t m_uiRenderedTextures = 0;
    uint32_t m_uiPalettes = 0;
    uint32_t m_uiEffectPurges = 0;
};
