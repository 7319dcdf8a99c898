#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object/ni_object_net.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/texture/ni_live_list.h"
#include "engine/render/texture/ni_texture_prefs.h"

class NiPixelData;
class NiTextureThumbnail;

// What the renderer keeps for a texture: its device texture and size.
class NiTextureRendererData {
public:
    virtual ~NiTextureRendererData() = default;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    // The layout the renderer keeps the texels in; null when it does not say.
    virtual const NiPixelLayout* GetPixelLayout() const { return nullptr; }
};

// Base of every texture the engine draws with. Every live texture is in one
// list, so the renderer can drop all device data at once and the game can
// find a loaded texture by its file name.
class NiTexture : public NiObjectNET, public NiLiveList<NiTexture> {
    NI_DECLARE_CLASS(NiTexture);

public:
    // Kinds of replacement pixel data the renderer draws in place of an image.
    enum ErrorKind : uint32_t {
        ERROR_FIRST = 0x80000000u,
        ERROR_NO_FORMAT = 0x80000004u,
        ERROR_NO_IMAGE = 0x80000005u,
        ERROR_NOT_POW2 = 0x80000006u,
        ERROR_LAST = 0x80000006u,
    };

    ~NiTexture() override;

    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    // The texture's thumbnail, made when the class can; the base releases
    // any and returns null.
    virtual NiTextureThumbnail* RefreshThumbnail();

    const NiTexturePrefs& GetPrefs() const { return m_kPrefs; }
    void SetPrefs(const NiTexturePrefs& kPrefs) { m_kPrefs = kPrefs; }
    NiTextureRendererData* GetRendererData() const { return m_pkRendererData.get(); }
    void SetRendererData(NiTextureRendererData* pkData) { m_pkRendererData.reset(pkData); }
    NiTextureThumbnail* GetThumbnail() const;

    // Replacement pixel data of an error kind, made on first use; null for
    // other values.
    static NiPixelData* GetErrorPixels(uint32_t uiKind);
    static void SetErrorLayout(const NiPixelLayout& kLayout);
    static void ReleaseErrorPixels();

    void Describe(NiTextList& kTexts) const override;

protected:
    NiTexture();

    NiTexturePrefs m_kPrefs;
    std::unique_ptr<NiTextureRendererData> m_pkRendererData;
    ObjectRef<NiTextureThumbnail> m_spThumbnail;
};
