#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d9/d3d9_interfaces.h"

// A display format a device can render to, with the depth/stencil formats
// that go with each usable back-buffer format.
struct NiDX9DisplayFormatInfo {
    D3DFORMAT m_eFormat = D3DFMT_UNKNOWN;
    bool m_bWindowed = false;
    bool m_bFullscreen = false;
    std::vector<std::pair<D3DFORMAT, std::vector<D3DFORMAT>>> m_kDepthFormats;

    const std::vector<D3DFORMAT>* GetDepthFormats(D3DFORMAT eBackBuffer) const;
};

// A display mode size and format with every refresh rate seen for it.
struct NiDX9ModeDesc {
    uint32_t m_uiWidth = 0;
    uint32_t m_uiHeight = 0;
    int32_t m_iBitsPerPixel = 0;
    D3DFORMAT m_eFormat = D3DFMT_UNKNOWN;
    std::vector<uint32_t> m_kRefreshRates;
};

// What one device type (HAL or REF) of an adapter can do.
class NiDX9DeviceDesc {
public:
    D3DDEVTYPE m_eType = D3DDEVTYPE_HAL;
    D3DCAPS9 m_kCaps;
    std::vector<NiDX9DisplayFormatInfo> m_kFormats;
    bool m_bRendersWindowed = false;

    bool IsValid() const { return m_kCaps.DeviceType != 0; }
    const NiDX9DisplayFormatInfo* FindFormat(D3DFORMAT eFormat) const;
    // A renderer framebuffer format (FBFMT_*), or 0 when none fits.
    uint32_t ChooseFramebufferFormat(bool bWindowed, int32_t iBits) const;
    // The best depth/stencil format, or 0 (D3DFMT_UNKNOWN).
    D3DFORMAT ChooseDepthStencilFormat(D3DFORMAT eDisplay, D3DFORMAT eBackBuffer, uint32_t uiBits,
                                       bool bStencil) const;
};

class NiDX9AdapterDesc {
public:
    uint32_t m_uiOrdinal = 0;
    D3DADAPTER_IDENTIFIER9 m_kIdentifier{};
    std::vector<NiDX9ModeDesc> m_kModes;
    NiDX9DeviceDesc m_kHAL;
    NiDX9DeviceDesc m_kREF;

    // The HAL description for D3DDEVTYPE_HAL, else the reference one; null
    // when its caps are invalid.
    const NiDX9DeviceDesc* GetDeviceDesc(D3DDEVTYPE eType) const;
    // The mode of that format and size, its refresh rate replaced by the
    // closest one available (0 stays 0); null when absent.
    const NiDX9ModeDesc* FindMode(D3DFORMAT eFormat, uint32_t uiWidth, uint32_t uiHeight,
                                  uint32_t& uiRefreshRate) const;
};

// The machine's Direct3D 9 adapters, their display modes and device descriptions.
class NiDX9SystemInfo {
public:
    NiDX9SystemInfo(IDirect3D9* pkD3D, const std::vector<D3DFORMAT>& kDisplayFormats);

    uint32_t GetAdapterCount() const { return static_cast<uint32_t>(m_kAdapters.size()); }
    const NiDX9AdapterDesc* GetAdapter(uint32_t uiOrdinal) const;

    static int32_t BitsPerPixel(D3DFORMAT eFormat);
    static void DepthStencilBits(D3DFORMAT eFormat, uint32_t& uiDepth, uint32_t& uiStencil);
    // The D3DFORMAT of a renderer framebuffer format, or D3DFMT_UNKNOWN.
    static D3DFORMAT FramebufferToD3D(uint32_t uiFramebufferFormat);
    static uint32_t D3DToFramebuffer(D3DFORMAT eFormat);

private:
    static void BuildDevice(IDirect3D9* pkD3D, uint32_t uiOrdinal, D3DDEVTYPE eType, D3DFORMAT eDesktop,
                            const std::vector<D3DFORMAT>& kDisplayFormats, NiDX9DeviceDesc& kDevice);

    std::vector<std::unique_ptr<NiDX9AdapterDesc>> m_kAdapters;
};
