#pragma once

#include "engine/render/texture/ni_texture.h"

class NiRenderer;

// A texture the renderer draws into; its device surface is made by the
// renderer.
class NiRenderedTexture : public NiTexture {
    NI_DECLARE_CLASS(NiRenderedTexture);

public:
    // Null without a renderer, for a side that is 0 or not a power of two,
    // or when the renderer cannot make the target.
    static NiRenderedTexture* Create(uint32_t uiWidth, uint32_t uiHeight, NiRenderer* pkRenderer,
                                     const NiTexturePrefs& kPrefs);

    uint32_t GetWidth() const override { return m_uiWidth; }
    uint32_t GetHeight() const override { return m_uiHeight; }

private:
    NiRenderedTexture() = default;

    uint32_t m_uiWidth = 0;
    uint32_t m_uiHeight = 0;
};
