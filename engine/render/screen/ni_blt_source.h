#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_live_list.h"
#include "engine/render/texture/ni_texture.h"


// An image the renderer copies onto the render target. Every live blit
// source is in one list, so the renderer can rebuild their device data.
class NiBltSource : public NiObject, public NiLiveList<NiBltSource> {
    NI_DECLARE_CLASS(NiBltSource);
    NI_DECLARE_CREATE;

public:
    // The renderer data's size when it exists, else the pixel data's first
    // level size, else 0.
    virtual uint32_t GetWidth() const;
    virtual uint32_t GetHeight() const;

    const char* GetFileName() const { return m_pcFileName.get(); }
    void SetFileName(const char* pcFileName);
    const char* GetPlatformFileName() const { return m_pcPlatformFileName.get(); }
    NiPixelData* GetPixelData() const { return m_spPixelData; }
    void SetPixelData(NiPixelData* pkPixelData) { m_spPixelData = pkPixelData; }
    NiTextureRendererData* GetRendererData() const { return m_pkRendererData.get(); }
    void SetRendererData(NiTextureRendererData* pkData) { m_pkRendererData.reset(pkData); }

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    void ResolveExternalFile(NiObjectStream& kStream);

    std::unique_ptr<char[]> m_pcFileName;
    std::unique_ptr<char[]> m_pcPlatformFileName;
    ObjectRef<NiPixelData> m_spPixelData;
    std::unique_ptr<NiTextureRendererData> m_pkRendererData;
    bool m_bReadPixelLink = false;
};
