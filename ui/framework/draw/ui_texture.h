#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"

class NiPixelData;
class NiTexture;

// The interface's counted handle to an engine texture.
class UITexture : public NiObject {
public:
    // Clears the static flag of a source texture, so the engine keeps its
    // pixels and the interface can draw into them.
    explicit UITexture(NiTexture* pkTexture);
    ~UITexture() override;

    // None when the engine makes no texture.
    static UITexture* LoadByName(const char* pcFileName);
    static UITexture* CreateFromPixels(NiPixelData* pkPixels);

    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    // Reads the image file's pixels into a source texture of no size yet (no
    // renderer data and no pixels), so that its size is known before the
    // renderer first draws it; the texture keeps them.
    void LoadPixels();
    // Makes the renderer upload the pixels again after they were written.
    virtual void MarkPixelsChanged();

    // The pixels as the texture was made from them: those the texture keeps,
    // else its image file read once and kept here. None for other textures.
    const NiPixelData* GetPixels();

    NiTexture* GetTexture() const { return m_spTexture; }

private:
    ObjectRef<NiTexture> m_spTexture;
    ObjectRef<NiPixelData> m_spFilePixels;
    bool m_bFileRead = false;
};
