/*
 * Asks Direct3D 9 at construction what each adapter offers and stores the answers: display modes
 * per adapter, and for its HAL and REF devices the usable formats with the depth formats that fit
 * each back buffer. The lookup and choosing methods then search these tables without calling
 * Direct3D again. Several take the first match, so the order of the display formats passed in
 * affects the result. Pointers they return lead into the tables and must not outlive them.
 */
#include "engine/dx9/device/ni_dx9_system_info.h"

#include <cstdlib>

namespace {

// The order matters: depth lists are built in it, and ChooseDepthStencilFormat lets the later of
// two equal candidates win.
constexpr D3DFORMAT DEPTH_CANDIDATES[] = {D3DFMT_D16_LOCKABLE, D3DFMT_D32, D3DFMT_D15S1, D3DFMT_D24S8,
                                          D3DFMT_D16,          D3DFMT_D24X8, D3DFMT_D24X4S4};

}  // namespace

// Zero stands for listed formats given no per-pixel size, such as the block-compressed ones, and
// -1 for values not listed.
int32_t NiDX9SystemInfo::BitsPerPixel(D3DFORMAT eFormat)
{
    // The cast lets FourCC codes and small format numbers share one switch.
    switch (static_cast<uint32_t>(eFormat)) {
    case D3DFMT_UNKNOWN:
    case D3DFMT_VERTEXDATA:
    case D3DFMT_DXT1:
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
    case MAKEFOURCC('U', 'Y', 'V', 'Y'):
    case MAKEFOURCC('Y', 'U', 'Y', '2'):
    case MAKEFOURCC('R', 'G', 'B', 'G'):
    case MAKEFOURCC('G', 'R', 'G', 'B'):
    case MAKEFOURCC('M', 'E', 'T', '1'):
        return 0;
    case 27: case 28: case 41: case 50: case 52:
        return 8;
    case 23: case 24: case 25: case 26: case 29: case 30: case 34: case 40: case 51: case 60: case 61:
    case 70: case 73: case 80: case 81: case 101: case 111: case 117:
        return 16;
    case 20:
        return 24;
    case 21: case 22: case 31: case 32: case 33: case 35: case 62: case 63: case 64: case 67: case 71:
    case 75: case 77: case 79: case 82: case 83: case 102: case 112: case 114:
        return 32;
    case 36: case 110: case 113: case 115:
        return 64;
    case 116:
        return 128;
    default:
        return -1;
    }
}

// Both outputs are reset first, so a format not listed gives 0 and 0. Unused bits are not counted:
// D24X8 gives depth 24 and stencil 0.
void NiDX9SystemInfo::DepthStencilBits(D3DFORMAT eFormat, uint32_t& uiDepth, uint32_t& uiStencil)
{
    uiDepth = 0;
    uiStencil = 0;
    switch (eFormat) {
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D16:
        uiDepth = 16;
        break;
    case D3DFMT_D32:
        uiDepth = 32;
        break;
    case D3DFMT_D15S1:
        uiDepth = 15;
        uiStencil = 1;
        break;
    case D3DFMT_D24S8:
        uiDepth = 24;
        uiStencil = 8;
        break;
    case D3DFMT_D24X8:
        uiDepth = 24;
        break;
    case D3DFMT_D24X4S4:
        uiDepth = 24;
        uiStencil = 4;
        break;
    default:
        break;
    }
}

D3DFORMAT NiDX9SystemInfo::FramebufferToD3D(uint32_t uiFramebufferFormat)
{
    // Numbers 1 to 11 map to D3DFORMAT 20 to 30, so 3 gives 22; 0 and 12 give D3DFMT_UNKNOWN.
    return uiFramebufferFormat >= 1 && uiFramebufferFormat <= 11 ? static_cast<D3DFORMAT>(19 + uiFramebufferFormat)
                                                                  : D3DFMT_UNKNOWN;
}

uint32_t NiDX9SystemInfo::D3DToFramebuffer(D3DFORMAT eFormat)
{
    uint32_t uiFormat = static_cast<uint32_t>(eFormat);
    // The reverse mapping: 22 gives 3, and a format outside 20 to 30 gives 0.
    return uiFormat >= 20 && uiFormat <= 30 ? uiFormat - 19 : 0;
}

// BuildDevice stores no empty lists, so null means that no depth format was found for this back
// buffer, and a returned list has at least one entry.
const std::vector<D3DFORMAT>* NiDX9DisplayFormatInfo::GetDepthFormats(D3DFORMAT eBackBuffer) const
{
    for (const auto& kEntry : m_kDepthFormats)
        if (kEntry.first == eBackBuffer)
            return &kEntry.second;
    return nullptr;
}

const NiDX9DisplayFormatInfo* NiDX9DeviceDesc::FindFormat(D3DFORMAT eFormat) const
{
    for (const auto& kFormat : m_kFormats)
        if (kFormat.m_eFormat == eFormat)
            return &kFormat;
    return nullptr;
}

uint32_t NiDX9DeviceDesc::ChooseFramebufferFormat(bool bWindowed, int32_t iBits) const
{
    for (const auto& kFormat : m_kFormats) {
        // A windowed request ignores iBits. Full screen needs an exact match: asking for 32 bits
        // accepts format 22, which is returned as 3. Zero means nothing fits.
        bool bFits = bWindowed ? kFormat.m_bWindowed
                               : kFormat.m_bFullscreen && NiDX9SystemInfo::BitsPerPixel(kFormat.m_eFormat) == iBits;
        if (bFits)
            return NiDX9SystemInfo::D3DToFramebuffer(kFormat.m_eFormat);
    }
    return 0;
}

D3DFORMAT NiDX9DeviceDesc::ChooseDepthStencilFormat(D3DFORMAT eDisplay, D3DFORMAT eBackBuffer, uint32_t uiBits,
                                                   bool bStencil) const
{
    const NiDX9DisplayFormatInfo* pkFormat = FindFormat(eDisplay);
    const std::vector<D3DFORMAT>* pkList = pkFormat ? pkFormat->GetDepthFormats(eBackBuffer) : nullptr;
    if (!pkList)
        return D3DFMT_UNKNOWN;
    // With stencil the target is 24 and 8 bits, whatever uiBits says.
    int32_t iWantDepth = bStencil ? 24 : static_cast<int32_t>(uiBits);
    int32_t iWantStencil = bStencil ? 8 : 0;
    int32_t iBestDepth = 0, iBestStencil = 0;
    D3DFORMAT eBest = D3DFMT_UNKNOWN;
    for (D3DFORMAT eCandidate : *pkList) {
        uint32_t uiDepth = 0, uiStencil = 0;
        NiDX9SystemInfo::DepthStencilBits(eCandidate, uiDepth, uiStencil);
        // A candidate is dropped if it is further from the target than the best so far in depth or
        // in stencil; a tie replaces the best. With a target of 24 and 8 and the list D32, D24S8,
        // D24X8, D32 is taken first, D24S8 replaces it, and D24X8 fails on stencil.
        if (std::abs(iBestDepth - iWantDepth) < std::abs(int32_t(uiDepth) - iWantDepth))
            continue;
        if (std::abs(iBestStencil - iWantStencil) < std::abs(int32_t(uiStencil) - iWantStencil))
            continue;
        iBestDepth = int32_t(uiDepth);
        iBestStencil = int32_t(uiStencil);
        eBest = eCandidate;
    }
    return eBest;
}

const NiDX9DeviceDesc* NiDX9AdapterDesc::GetDeviceDesc(D3DDEVTYPE eType) const
{
    // A type other than HAL is answered from the REF description.
    const NiDX9DeviceDesc& kDevice = eType == D3DDEVTYPE_HAL ? m_kHAL : m_kREF;
    return kDevice.IsValid() ? &kDevice : nullptr;
}

// uiRefreshRate goes in as the wanted rate and comes out as the nearest one listed. Zero is left
// as it is, and so is the value when no mode matches.
const NiDX9ModeDesc* NiDX9AdapterDesc::FindMode(D3DFORMAT eFormat, uint32_t uiWidth, uint32_t uiHeight,
                                                uint32_t& uiRefreshRate) const
{
    for (const auto& kMode : m_kModes) {
        if (kMode.m_eFormat != eFormat || kMode.m_uiWidth != uiWidth || kMode.m_uiHeight != uiHeight)
            continue;
        if (uiRefreshRate != 0 && !kMode.m_kRefreshRates.empty()) {
            uint32_t uiBest = kMode.m_kRefreshRates.front();
            // Signed 64-bit differences avoid unsigned wrap-around. Asking for 70 with 60 and 75
            // listed gives 75; on a tie the rate listed first stays.
            for (uint32_t uiRate : kMode.m_kRefreshRates)
                if (std::abs(int64_t(uiRate) - int64_t(uiRefreshRate)) < std::abs(int64_t(uiBest) - int64_t(uiRefreshRate)))
                    uiBest = uiRate;
            uiRefreshRate = uiBest;
        }
        return &kMode;
    }
    return nullptr;
}

NiDX9SystemInfo::NiDX9SystemInfo(IDirect3D9* pkD3D, const std::vector<D3DFORMAT>& kDisplayFormats)
{
    // Without a Direct3D object the adapter list stays empty and GetAdapter returns null.
    if (!pkD3D)
        return;
    uint32_t uiCount = pkD3D->GetAdapterCount();
    for (uint32_t uiOrdinal = 0; uiOrdinal < uiCount; ++uiOrdinal) {
        auto pkAdapter = std::make_unique<NiDX9AdapterDesc>();
        pkAdapter->m_uiOrdinal = uiOrdinal;
        pkD3D->GetAdapterIdentifier(uiOrdinal, 0, &pkAdapter->m_kIdentifier);
        for (D3DFORMAT eFormat : kDisplayFormats) {
            uint32_t uiModes = pkD3D->GetAdapterModeCount(uiOrdinal, eFormat);
            for (uint32_t uiMode = 0; uiMode < uiModes; ++uiMode) {
                D3DDISPLAYMODE kMode{};
                if (FAILED(pkD3D->EnumAdapterModes(uiOrdinal, eFormat, uiMode, &kMode)))
                    continue;
                // Direct3D reports a size once per refresh rate, so 1024 by 768 at 60 and at 75
                // becomes one entry with two rates.
                NiDX9ModeDesc* pkExisting = nullptr;
                for (auto& kDesc : pkAdapter->m_kModes)
                    if (kDesc.m_eFormat == kMode.Format && kDesc.m_uiWidth == kMode.Width &&
                        kDesc.m_uiHeight == kMode.Height)
                        pkExisting = &kDesc;
                if (pkExisting) {
                    pkExisting->m_kRefreshRates.push_back(kMode.RefreshRate);
                } else {
                    // Room is made for 32 modes at first and then for 16 more whenever the list is
                    // full.
                    if (pkAdapter->m_kModes.capacity() == pkAdapter->m_kModes.size())
                        pkAdapter->m_kModes.reserve(pkAdapter->m_kModes.empty() ? 32 : pkAdapter->m_kModes.size() + 16);
                    pkAdapter->m_kModes.push_back(
                        {kMode.Width, kMode.Height, BitsPerPixel(kMode.Format), kMode.Format, {kMode.RefreshRate}});
                }
            }
        }
        // The desktop format is needed by BuildDevice, because a windowed device has to work with
        // the format the desktop is using.
        D3DDISPLAYMODE kDesktop{};
        pkD3D->GetAdapterDisplayMode(uiOrdinal, &kDesktop);
        BuildDevice(pkD3D, uiOrdinal, D3DDEVTYPE_HAL, kDesktop.Format, kDisplayFormats, pkAdapter->m_kHAL);
        BuildDevice(pkD3D, uiOrdinal, D3DDEVTYPE_REF, kDesktop.Format, kDisplayFormats, pkAdapter->m_kREF);
        // Adapters are added in ordinal order, which lets GetAdapter use the ordinal as an index.
        // Each is held by pointer, so its address stays the same as the list grows.
        m_kAdapters.push_back(std::move(pkAdapter));
    }
}

// Works in two passes: the first collects the display formats the device accepts, the second finds
// the back buffer and depth formats for each of them.
void NiDX9SystemInfo::BuildDevice(IDirect3D9* pkD3D, uint32_t uiOrdinal, D3DDEVTYPE eType, D3DFORMAT eDesktop,
                                  const std::vector<D3DFORMAT>& kDisplayFormats, NiDX9DeviceDesc& kDevice)
{
    kDevice.m_eType = eType;
    if (FAILED(pkD3D->GetDeviceCaps(uiOrdinal, eType, &kDevice.m_kCaps))) {
        kDevice.m_kCaps = D3DCAPS9{};
        // Zero is neither HAL nor REF, so after a failed query the caps name no device.
        kDevice.m_kCaps.DeviceType = static_cast<D3DDEVTYPE>(0);
        return;
    }
    for (D3DFORMAT eFormat : kDisplayFormats) {
        uint32_t uiModes = pkD3D->GetAdapterModeCount(uiOrdinal, eFormat);
        for (uint32_t uiMode = 0; uiMode < uiModes; ++uiMode) {
            D3DDISPLAYMODE kMode{};
            if (FAILED(pkD3D->EnumAdapterModes(uiOrdinal, eFormat, uiMode, &kMode)))
                continue;
            bool bFull = SUCCEEDED(pkD3D->CheckDeviceType(uiOrdinal, eType, kMode.Format, kMode.Format, 0));
            // Full screen uses the mode's format for both display and back buffer, while a window
            // keeps the desktop's display format and varies the back buffer. A format that passes
            // either test is kept, once, though many modes share it.
            bool bWindowed = SUCCEEDED(pkD3D->CheckDeviceType(uiOrdinal, eType, eDesktop, kMode.Format, 1));
            if ((bFull || bWindowed) && !kDevice.FindFormat(kMode.Format))
                kDevice.m_kFormats.push_back({kMode.Format, bWindowed, bFull, {}});
        }
    }
    // Looked up after the list is complete, since adding entries could move them and leave the
    // pointer dangling.
    const NiDX9DisplayFormatInfo* pkDesktop = kDevice.FindFormat(eDesktop);
    kDevice.m_bRendersWindowed = pkDesktop && pkDesktop->m_bWindowed;
    for (auto& kFormat : kDevice.m_kFormats) {
        D3DFORMAT eDisplay = kFormat.m_eFormat;
        // These are the framebuffer numbers FramebufferToD3D understands, so the formats tried are
        // 20 to 30.
        for (uint32_t uiBack = 1; uiBack <= 11; ++uiBack) {
            D3DFORMAT eBack = FramebufferToD3D(uiBack);
            if (FAILED(pkD3D->CheckDeviceFormat(uiOrdinal, eType, eDisplay, D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE,
                                                eBack)))
                continue;
            std::vector<D3DFORMAT> kDepths;
            // Two tests are needed: the depth format must be usable under this display format, and
            // it must also work together with this back buffer.
            for (D3DFORMAT eDepth : DEPTH_CANDIDATES)
                if (SUCCEEDED(pkD3D->CheckDeviceFormat(uiOrdinal, eType, eDisplay, D3DUSAGE_DEPTHSTENCIL,
                                                       D3DRTYPE_SURFACE, eDepth)) &&
                    SUCCEEDED(pkD3D->CheckDepthStencilMatch(uiOrdinal, eType, eDisplay, eBack, eDepth)))
                    kDepths.push_back(eDepth);
            // A back buffer without a depth format is left out, which GetDepthFormats reports as
            // null.
            if (!kDepths.empty())
                kFormat.m_kDepthFormats.emplace_back(eBack, std::move(kDepths));
        }
    }
}

const NiDX9AdapterDesc* NiDX9SystemInfo::GetAdapter(uint32_t uiOrdinal) const
{
    // An ordinal past the last adapter gives null; the description stays owned by this object.
    return uiOrdinal < m_kAdapters.size() ? m_kAdapters[uiOrdinal].get() : nullptr;
}
