#pragma once

#include <cstdint>
#include <memory>

#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiRenderTargetGroup;
class NiTexture;

// What the renderer draws into: a colour surface, an optional depth/stencil
// surface and the colour surface's pixel layout.
class NiDX9RenderTarget {
public:
    NiDX9RenderTarget() = default;
    NiDX9RenderTarget(const NiDX9RenderTarget&) = delete;
    NiDX9RenderTarget& operator=(const NiDX9RenderTarget&) = delete;
    virtual ~NiDX9RenderTarget() = default;

    // Presents the target (back buffers); true when there is nothing to do.
    virtual bool Display() { return true; }
    virtual void ReleaseSurfaces();

    // Makes the device draw into this target; false without a colour surface
    // or when the device refuses. Surfaces already bound are not sent again.
    bool Bind(IDirect3DDevice9* pkDevice);
    // Forgets which surfaces the device has bound (after a reset).
    static void ForgetBinding();

    // The render target of a render-target texture's renderer data, or null.
    static NiDX9RenderTarget* FromTexture(NiTexture* pkTexture);
    // The target handle of the abstract renderer is the rendered texture.
    static NiDX9RenderTarget* FromTexture(NiRenderTargetGroup* pkTarget);

    uint32_t GetWidth() const { return m_uiWidth; }
    uint32_t GetHeight() const { return m_uiHeight; }
    IDirect3DSurface9* GetColorSurface() const { return m_spColor.Get(); }
    IDirect3DSurface9* GetDepthStencil() const { return m_spDepthStencil.Get(); }
    const NiPixelLayout* GetPixelLayout() const { return &m_kLayout; }
    D3DFORMAT GetFormat() const { return m_eFormat; }

protected:
    // Size, format and layout from the colour surface; false when GetDesc fails.
    bool ReadColorSurface();

    uint32_t m_uiWidth = 0;
    uint32_t m_uiHeight = 0;
    NiD3DRef<IDirect3DSurface9> m_spColor;
    NiD3DRef<IDirect3DSurface9> m_spDepthStencil;
    NiPixelLayout m_kLayout;
    D3DFORMAT m_eFormat = D3DFMT_UNKNOWN;
};

// The back buffer of a device window; it presents and re-acquires its surfaces
// after a device reset.
class NiDX9BackBufferTarget : public NiDX9RenderTarget {
public:
    // Null when the device gives no colour surface or description.
    static std::unique_ptr<NiDX9BackBufferTarget> Create(IDirect3DDevice9* pkDevice,
                                                         const D3DPRESENT_PARAMETERS& kParams);

    bool Display() override;
    void ReleaseSurfaces() override;
    bool ReleaseForReset();
    bool Reacquire(IDirect3DDevice9* pkDevice);

    D3DPRESENT_PARAMETERS& GetPresentParams() { return m_kParams; }
    const D3DPRESENT_PARAMETERS& GetPresentParams() const { return m_kParams; }

private:
    bool Acquire();

    D3DPRESENT_PARAMETERS m_kParams{};
    NiD3DRef<IDirect3DDevice9> m_spDevice;
};

// Level 0 of a render-target texture, or one face of a render-target cube map.
class NiDX9TextureRenderTarget : public NiDX9RenderTarget {
public:
    static std::unique_ptr<NiDX9TextureRenderTarget> Create(IDirect3DTexture9* pkTexture, D3DFORMAT eDepthFormat,
                                                            IDirect3DDevice9* pkDevice);
    static std::unique_ptr<NiDX9TextureRenderTarget> CreateForCubeFace(IDirect3DCubeTexture9* pkTexture,
                                                                       D3DCUBEMAP_FACES eFace,
                                                                       const NiDX9RenderTarget* pkShareDepth,
                                                                       IDirect3DDevice9* pkDevice);
    void ReleaseSurfaces() override;

private:
    NiD3DRef<IDirect3DBaseTexture9> m_spTexture;
};

// Pixel layouts of Direct3D formats and back.
NiPixelLayout NiDX9LayoutFromFormat(D3DFORMAT eFormat);
D3DFORMAT NiDX9FormatFromLayout(const NiPixelLayout& kLayout);
