#pragma once

#include <cstdint>

#include "engine/core/object/ni_counted_object.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiBltSource;
class NiDX9Renderer;
class NiTexture;

// Through it shaders obtain the Direct3D texture of an engine texture,
// creating its renderer data on first use.
class NiDX9TextureManager : public NiCountedObject {
public:
    enum : uint32_t { NO_FORMAT = 14 };

    explicit NiDX9TextureManager(NiDX9Renderer* pkRenderer);
    ~NiDX9TextureManager() override;

    virtual uint32_t Unused0() { return 0; }
    // The Direct3D texture, or null. bCreated: made here or had none;
    // bMipmapped: more than one level.
    virtual IDirect3DBaseTexture9* PrepareTextureForRendering(NiTexture* pkTexture, bool& bCreated,
                                                              bool& bMipmapped);
    virtual bool PrecacheTexture(NiTexture* pkTexture);
    // The format-table index of the texture's data; NO_FORMAT when it has none.
    virtual uint32_t GetFormatIndex(NiTexture* pkTexture);

    // The off-screen surface of a blit source's renderer data, or null.
    static IDirect3DSurface9* GetBltSourceSurface(NiBltSource* pkSource);

private:
    NiDX9Renderer* m_pkRenderer;
};
