/*
 * Translates between Direct3D formats and engine pixel layouts, and manages pairs of colour and
 * depth surfaces that can be bound as the device's render target. A target first obtains its
 * colour surface, reads size and format from it, and then obtains a depth surface, which may be
 * missing. Bind compares the pair with the surfaces last sent, a record shared by all targets, and
 * calls the device only for those that differ. Code that releases surfaces or resets the device
 * must therefore keep that record in step through ForgetBinding.
 */
#include "engine/dx9/renderer/ni_dx9_render_target.h"

#include "engine/dx9/texture/ni_dx9_texture_data.h"
#include "engine/render/texture/ni_texture.h"

namespace {

// The surfaces last sent to the device.
IDirect3DSurface9* gpkBoundColor = nullptr;
// Both pointers are only compared, never followed, and hold no reference.
IDirect3DSurface9* gpkBoundDepth = nullptr;

// The green width tells the 16-bit formats apart: 6 bits for R5G6B5, 4 for A4R4G4B4, 5 for the two
// 1555 forms.
uint32_t GreenBits(const NiPixelLayout& kLayout) { return kLayout.GetBits(1); }

}  // namespace

NiPixelLayout NiDX9LayoutFromFormat(D3DFORMAT eFormat)
{
    NiPixelLayout kLayout;
    // Colour masks are given as red, green, blue, alpha, then bits per pixel; offset masks as U,
    // V, luminance, then bits.
    switch (eFormat) {
    case D3DFMT_R8G8B8:
    case D3DFMT_X8R8G8B8:
        kLayout.SetColorMasks(0xFF0000, 0xFF00, 0xFF, 0, 32);
        break;
    case D3DFMT_R5G6B5:
        kLayout.SetColorMasks(0xF800, 0x7E0, 0x1F, 0, 16);
        break;
    case D3DFMT_X1R5G5B5:
        kLayout.SetColorMasks(0x7C00, 0x3E0, 0x1F, 0, 16);
        break;
    case D3DFMT_A1R5G5B5:
        kLayout.SetColorMasks(0x7C00, 0x3E0, 0x1F, 0x8000, 16);
        break;
    case D3DFMT_A4R4G4B4:
        kLayout.SetColorMasks(0xF00, 0xF0, 0xF, 0xF000, 16);
        break;
    case D3DFMT_P8:
        kLayout.SetPalettized(false, 8);
        break;
    case D3DFMT_V8U8:
        kLayout.SetOffsetMasks(0xFF, 0xFF00, 0, 16);
        break;
    case D3DFMT_L6V5U5:
        kLayout.SetOffsetMasks(0x1F, 0x3E0, 0xFC00, 16);
        break;
    case D3DFMT_X8L8V8U8:
        kLayout.SetOffsetMasks(0xFF, 0xFF00, 0xFF0000, 32);
        break;
    case D3DFMT_DXT1:
        kLayout = NiPixelLayout::DXT1;
        break;
    case D3DFMT_DXT3:
        kLayout = NiPixelLayout::DXT3;
        break;
    case D3DFMT_DXT5:
        kLayout = NiPixelLayout::DXT5;
        break;
    default:
        // A8R8G8B8 lands here together with any format not listed above, so the result does not
        // show that a format was unknown.
        kLayout.SetColorMasks(0xFF0000, 0xFF00, 0xFF, 0xFF000000, 32);
        break;
    }
    return kLayout;
}

// Picks the format by layout kind first, then by bits per pixel and, at 16 bits, by green width.
// D3DFMT_UNKNOWN means that nothing here matches.
D3DFORMAT NiDX9FormatFromLayout(const NiPixelLayout& kLayout)
{
    uint32_t uiBits = kLayout.GetBitsPerPixel();
    switch (kLayout.GetKind()) {
    case NiPixelLayout::LAYOUT_RGB:
        if (uiBits == 16)
            return GreenBits(kLayout) == 6 ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5;
        if (uiBits == 24)
            return D3DFMT_R8G8B8;
        return uiBits == 32 ? D3DFMT_X8R8G8B8 : D3DFMT_UNKNOWN;
    case NiPixelLayout::LAYOUT_RGBA:
        if (uiBits == 16) {
            // Six green bits leave no room for alpha in 16, so such a layout gets the format
            // without it.
            if (GreenBits(kLayout) == 6)
                return D3DFMT_R5G6B5;
            return GreenBits(kLayout) == 4 ? D3DFMT_A4R4G4B4 : D3DFMT_A1R5G5B5;
        }
        if (uiBits == 24)
            return D3DFMT_R8G8B8;
        return uiBits == 32 ? D3DFMT_A8R8G8B8 : D3DFMT_UNKNOWN;
    case NiPixelLayout::LAYOUT_PAL:
    case NiPixelLayout::LAYOUT_PALALPHA:
        return D3DFMT_P8;
    case NiPixelLayout::LAYOUT_DXT1:
        return D3DFMT_DXT1;
    case NiPixelLayout::LAYOUT_DXT3:
        return D3DFMT_DXT3;
    case NiPixelLayout::LAYOUT_DXT5:
        return D3DFMT_DXT5;
    case NiPixelLayout::LAYOUT_BUMP:
        return uiBits == 16 ? D3DFMT_V8U8 : D3DFMT_UNKNOWN;
    case NiPixelLayout::LAYOUT_BUMPLUMA:
        if (uiBits == 16)
            return D3DFMT_L6V5U5;
        return uiBits == 32 ? D3DFMT_X8L8V8U8 : D3DFMT_UNKNOWN;
    default:
        return D3DFMT_UNKNOWN;
    }
}

// ---- NiDX9RenderTarget -----------------------------------------------------

void NiDX9RenderTarget::ReleaseSurfaces()
{
    // A surface freed while bound must not match a new one at its address.
    if (gpkBoundColor == m_spColor.Get() || gpkBoundDepth == m_spDepthStencil.Get())
        ForgetBinding();
    // The comparison above has to come before these resets, which clear the pointers it needs.
    m_spColor.Reset();
    m_spDepthStencil.Reset();
}

// Fills size, format and layout from the colour surface; on failure the earlier values stay. The
// texture targets size their depth surface from the result, so this must run before that.
bool NiDX9RenderTarget::ReadColorSurface()
{
    D3DSURFACE_DESC kDesc{};
    if (!m_spColor || FAILED(m_spColor->GetDesc(&kDesc)))
        return false;
    m_uiWidth = kDesc.Width;
    m_uiHeight = kDesc.Height;
    m_eFormat = kDesc.Format;
    m_kLayout = NiDX9LayoutFromFormat(kDesc.Format);
    return true;
}

bool NiDX9RenderTarget::Bind(IDirect3DDevice9* pkDevice)
{
    if (!m_spColor || !pkDevice)
        return false;
    bool bOk = true;
    // Binding the same target twice makes no device call. Setting render target 0 also resets the
    // Direct3D 9 viewport to the whole surface, so a skipped call leaves the viewport as it was.
    if (m_spColor.Get() != gpkBoundColor) {
        bOk = SUCCEEDED(pkDevice->SetRenderTarget(0, m_spColor.Get()));
        gpkBoundColor = m_spColor.Get();
        if (!bOk)
            return false;
    }
    // Compared apart from the colour, so switching between cube faces that share a depth surface
    // changes only the colour. A null surface is valid here and turns depth and stencil off.
    if (m_spDepthStencil.Get() != gpkBoundDepth) {
        bOk = SUCCEEDED(pkDevice->SetDepthStencilSurface(m_spDepthStencil.Get()));
        gpkBoundDepth = m_spDepthStencil.Get();
    }
    return bOk;
}

// Clears only the record; the device keeps what it has bound.
void NiDX9RenderTarget::ForgetBinding()
{
    gpkBoundColor = nullptr;
    gpkBoundDepth = nullptr;
}

NiDX9RenderTarget* NiDX9RenderTarget::FromTexture(NiTexture* pkTexture)
{
    // A null texture, null renderer data and data of another type all end as null.
    auto* pkData = pkTexture ? dynamic_cast<NiDX9TextureData*>(pkTexture->GetRendererData()) : nullptr;
    return pkData ? pkData->GetRenderTarget() : nullptr;
}

NiDX9RenderTarget* NiDX9RenderTarget::FromTexture(NiRenderTargetGroup* pkTarget)
{
    // The cast changes the pointer's type and nothing else, so the argument must really be the
    // address of an NiTexture.
    return FromTexture(reinterpret_cast<NiTexture*>(pkTarget));
}

// ---- Back buffer -------------------------------------------------------------

std::unique_ptr<NiDX9BackBufferTarget> NiDX9BackBufferTarget::Create(IDirect3DDevice9* pkDevice,
                                                                     const D3DPRESENT_PARAMETERS& kParams)
{
    auto pkTarget = std::make_unique<NiDX9BackBufferTarget>();
    pkTarget->m_kParams = kParams;
    pkTarget->m_spDevice = pkDevice;
    // Only a missing device or colour surface fails the creation; a missing depth surface does
    // not.
    if (!pkTarget->Acquire())
        return nullptr;
    return pkTarget;
}

// Takes whatever is bound at index 0 at this moment, so it must run while the device still has its
// own back buffer set, as after creation or a reset. The device's getters add a reference to the
// surface they return, which is why it is adopted.
bool NiDX9BackBufferTarget::Acquire()
{
    IDirect3DSurface9* pkSurface = nullptr;
    if (!m_spDevice || FAILED(m_spDevice->GetRenderTarget(0, &pkSurface)))
        return false;
    m_spColor.Adopt(pkSurface);
    if (!ReadColorSurface()) {
        m_spColor.Reset();
        return false;
    }
    // Cleared because it still holds the colour surface's address.
    pkSurface = nullptr;
    if (SUCCEEDED(m_spDevice->GetDepthStencilSurface(&pkSurface)))
        m_spDepthStencil.Adopt(pkSurface);
    return true;
}

bool NiDX9BackBufferTarget::Display()
{
    // Four nulls present the whole back buffer to the device's own window. A lost device makes
    // Present fail and so gives false.
    return m_spDevice && SUCCEEDED(m_spDevice->Present(nullptr, nullptr, nullptr, nullptr));
}

void NiDX9BackBufferTarget::ReleaseSurfaces()
{
    NiDX9RenderTarget::ReleaseSurfaces();
    // Without the device, Acquire and Display return false until Reacquire supplies one.
    m_spDevice.Reset();
}

bool NiDX9BackBufferTarget::ReleaseForReset()
{
    // A Direct3D 9 reset fails while back buffer references are held. The qualified call drops the
    // surfaces but keeps m_spDevice, which this class's own override would release.
    NiDX9RenderTarget::ReleaseSurfaces();
    return true;
}

bool NiDX9BackBufferTarget::Reacquire(IDirect3DDevice9* pkDevice)
{
    NiDX9RenderTarget::ReleaseSurfaces();
    // The release above forgets the record only if this target's surfaces were in it. After a
    // reset the device is back on its own surfaces, so another target's entry would be stale as
    // well.
    ForgetBinding();
    m_spDevice = pkDevice;
    return Acquire();
}

// ---- Texture targets ---------------------------------------------------------

std::unique_ptr<NiDX9TextureRenderTarget> NiDX9TextureRenderTarget::Create(IDirect3DTexture9* pkTexture,
                                                                           D3DFORMAT eDepthFormat,
                                                                           IDirect3DDevice9* pkDevice)
{
    if (!pkTexture || !pkDevice)
        return nullptr;
    auto pkTarget = std::make_unique<NiDX9TextureRenderTarget>();
    pkTarget->m_spTexture = pkTexture;
    IDirect3DSurface9* pkSurface = nullptr;
    if (FAILED(pkTexture->GetSurfaceLevel(0, &pkSurface)))
        return nullptr;
    pkTarget->m_spColor.Adopt(pkSurface);
    if (!pkTarget->ReadColorSurface())
        return nullptr;
    pkSurface = nullptr;
    // The 1 is the discard flag: depth contents need not survive once another depth surface is
    // set. If creation fails, the target is still returned, with a null depth surface.
    if (SUCCEEDED(pkDevice->CreateDepthStencilSurface(pkTarget->m_uiWidth, pkTarget->m_uiHeight, eDepthFormat,
                                                      D3DMULTISAMPLE_NONE, 0, 1, &pkSurface, nullptr)))
        pkTarget->m_spDepthStencil.Adopt(pkSurface);
    return pkTarget;
}

std::unique_ptr<NiDX9TextureRenderTarget> NiDX9TextureRenderTarget::CreateForCubeFace(
    IDirect3DCubeTexture9* pkTexture, D3DCUBEMAP_FACES eFace, const NiDX9RenderTarget* pkShareDepth,
    IDirect3DDevice9* pkDevice)
{
    if (!pkTexture || !pkDevice)
        return nullptr;
    auto pkTarget = std::make_unique<NiDX9TextureRenderTarget>();
    pkTarget->m_spTexture = pkTexture;
    IDirect3DSurface9* pkSurface = nullptr;
    if (FAILED(pkTexture->GetCubeMapSurface(eFace, 0, &pkSurface)))
        return nullptr;
    pkTarget->m_spColor.Adopt(pkSurface);
    if (!pkTarget->ReadColorSurface())
        return nullptr;
    // Passing the first face's target for the other five gives the cube one depth surface instead
    // of six. Its size is not checked here, so it must be at least as large as the face.
    if (pkShareDepth && pkShareDepth->GetDepthStencil()) {
        pkTarget->m_spDepthStencil = pkShareDepth->GetDepthStencil();
    } else {
        pkSurface = nullptr;
        if (SUCCEEDED(pkDevice->CreateDepthStencilSurface(pkTarget->m_uiWidth, pkTarget->m_uiHeight, D3DFMT_D16,
                                                          D3DMULTISAMPLE_NONE, 0, 1, &pkSurface, nullptr)))
            pkTarget->m_spDepthStencil.Adopt(pkSurface);
    }
    return pkTarget;
}

// Also lets go of the texture; with no colour surface left, Bind returns false from then on.
void NiDX9TextureRenderTarget::ReleaseSurfaces()
{
    NiDX9RenderTarget::ReleaseSurfaces();
    m_spTexture.Reset();
}
