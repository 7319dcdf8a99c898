/*
 * Creates a Direct3D 9 renderer and answers questions about it. Create makes the process-wide
 * Direct3D object, picks presentation parameters, falls back through device types until a device
 * is made, then reads the capabilities and builds the texture format tables and helper objects in
 * dependency order. The Direct3D object, the last error text, the capabilities, the filter and
 * address tables and the texture statistics live in one ModuleState, so all renderers in the
 * process share them. The device, back buffer, format tables and managers belong to the single
 * renderer. Failures are reported by a null or false result, with text kept for GetLastError.
 */
#include "engine/dx9/renderer/ni_dx9_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/dx9/device/ni_dx9_system_info.h"
#include "engine/dx9/geometry/ni_dx9_geometry_group.h"
#include "engine/dx9/geometry/ni_dx9_index_buffer_manager.h"
#include "engine/dx9/light/ni_dx9_light_manager.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_render_target.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "engine/dx9/shader/ni_d3d_shader_binding.h"
#include "engine/dx9/shader/ni_dx9_shader_registry.h"
#include "engine/dx9/texture/ni_dx9_texture_manager.h"
#include "engine/dx9/vertex/ni_dx9_vertex_buffer_manager.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "platform/d3d9/d3d9.h"

NI_IMPLEMENT_CLASS(NiDX9Renderer, NiRenderer)

namespace {

constexpr UINT SDK_VERSION = 32;

// Process-wide state of the renderer module.
struct ModuleState {
    // Holds the one reference from CreateDirect3D. ReleaseDirect3D gives it back and sets the
    // pointer to null, so a later CreateDirect3D can start again.
    IDirect3D9* m_pkD3D = nullptr;
    char m_acLastError[256] = {};
    // Capabilities read from the device; the block is allocated on first use and overwritten when
    // a later renderer queries its own device.
    std::unique_ptr<D3DCAPS9> m_pkCaps;
    // Not owned. While set, it takes precedence over m_pkCaps and the device is not queried at
    // all.
    const D3DCAPS9* m_pkCapsOverride = nullptr;
    uint32_t m_uiProjectedTextureFlags = 2;
    // Rows of magnification, minification and mip values, all zero until InitializeDeviceCaps
    // copies the real table in.
    uint32_t m_aauiFilter[NiDX9Renderer::FILTER_MODE_COUNT][3] = {};
    uint32_t m_aauiAddress[NiDX9Renderer::CLAMP_MODE_COUNT][2] = {};
    NiDX9Renderer::TextureStats m_kTextureStats;
};

// The state is a function-local static, so it is constructed on first use and does not depend on
// the initialisation order of other source files.
ModuleState& Module()
{
    static ModuleState s_kState;
    return s_kState;
}

// The position in this table is the format index used throughout the renderer, for example 5 for
// D3DFMT_A8R8G8B8. The two D3DFMT_UNKNOWN entries, 6 and 7, only hold their places:
// InitializeTextureFormats skips them, so their slots stay null. Reordering entries would also
// change what DEFAULT_FORMAT_ORDER selects.
constexpr D3DFORMAT TEXTURE_FORMATS[NiDX9Renderer::TEXTURE_FORMAT_COUNT] = {
    D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,  D3DFMT_X8R8G8B8, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
    D3DFMT_A8R8G8B8, D3DFMT_UNKNOWN, D3DFMT_UNKNOWN,  D3DFMT_DXT1,     D3DFMT_DXT3,
    D3DFMT_DXT5,     D3DFMT_V8U8,    D3DFMT_L6V5U5,   D3DFMT_X8L8V8U8,
};

// Indexes into TEXTURE_FORMATS, tried from left to right: R5G6B5 first, then X1R5G5B5, X8R8G8B8,
// A4R4G4B4, A1R5G5B5 and A8R8G8B8. Only uncompressed colour formats are listed, because the
// default images are filled byte by byte through a bytes-per-pixel size.
constexpr uint32_t DEFAULT_FORMAT_ORDER[] = {1, 0, 2, 4, 3, 5};

// D15S1 counts as 16-bit here, since its 15 depth bits and one stencil bit share a 16-bit value;
// HasStencil accepts it as well.
bool Is16BitDepth(D3DFORMAT eFormat)
{
    return eFormat == D3DFMT_D16_LOCKABLE || eFormat == D3DFMT_D15S1 || eFormat == D3DFMT_D16;
}

bool HasStencil(D3DFORMAT eFormat)
{
    return eFormat == D3DFMT_D15S1 || eFormat == D3DFMT_D24S8 || eFormat == D3DFMT_D24X4S4;
}

}  // namespace

// ---- Module-wide state ---------------------------------------------------------

void NiDX9Renderer::SetLastError(const char* pcMessage)
{
    // There is one buffer for the whole process, so a new message replaces the old one and a
    // pointer from GetLastError then shows the new text. Null clears it.
    char* pcText = Module().m_acLastError;
    if (!pcMessage) {
        pcText[0] = '\0';
        return;
    }
    // The fixed "%s" keeps percent signs in the message from being read as format codes. Text
    // beyond 255 characters is cut and the result stays terminated.
    std::snprintf(pcText, sizeof(Module().m_acLastError), "%s", pcMessage);
}

const char* NiDX9Renderer::GetLastError()
{
    return Module().m_acLastError;
}

// Returns 0 on success and -1 on failure. Repeated calls reuse the existing object without adding
// a reference, so calls are not counted and a single ReleaseDirect3D undoes them all.
int NiDX9Renderer::CreateDirect3D()
{
    ModuleState& kModule = Module();
    if (kModule.m_pkD3D)
        return 0;
    kModule.m_pkD3D = Direct3DCreate9(SDK_VERSION);
    return kModule.m_pkD3D ? 0 : -1;
}

void NiDX9Renderer::ReleaseDirect3D()
{
    ModuleState& kModule = Module();
    if (kModule.m_pkD3D)
        kModule.m_pkD3D->Release();
    kModule.m_pkD3D = nullptr;
    // The collected formats are dropped together with the Direct3D object they were gathered for.
    DisplayFormats().clear();
}

IDirect3D9* NiDX9Renderer::GetDirect3D()
{
    return Module().m_pkD3D;
}

// One list shared by the whole process and handed out by reference; both EnumerateAdapters and
// Create pass it to the NiDX9SystemInfo they build.
std::vector<D3DFORMAT>& NiDX9Renderer::DisplayFormats()
{
    static std::vector<D3DFORMAT> s_kFormats;
    return s_kFormats;
}

NiDX9SystemInfo* NiDX9Renderer::EnumerateAdapters()
{
    // A temporary Direct3D object is used, so adapters can be listed before CreateDirect3D and
    // without touching the module's pointer. The result is allocated with new and the caller must
    // delete it; null means Direct3D could not be created.
    IDirect3D9* pkD3D = Direct3DCreate9(SDK_VERSION);
    if (!pkD3D)
        return nullptr;
    auto* pkInfo = new NiDX9SystemInfo(pkD3D, DisplayFormats());
    pkD3D->Release();
    return pkInfo;
}

void NiDX9Renderer::SetDeviceCapsOverride(const D3DCAPS9* pkCaps)
{
    // Only the pointer is stored, so the structure must outlive its use here; null goes back to
    // the queried capabilities. Values that InitializeDeviceCaps has already copied into a
    // renderer do not follow a later change.
    Module().m_pkCapsOverride = pkCaps;
}

const D3DCAPS9* NiDX9Renderer::GetDeviceCaps() const
{
    const ModuleState& kModule = Module();
    // The result is null when no override is set and no renderer has yet got as far as querying
    // its device.
    return kModule.m_pkCapsOverride ? kModule.m_pkCapsOverride : kModule.m_pkCaps.get();
}

uint32_t NiDX9Renderer::GetProjectedTextureFlags()
{
    return Module().m_uiProjectedTextureFlags;
}

void NiDX9Renderer::GetFilterModes(uint32_t uiFilterMode, uint32_t& uiMag, uint32_t& uiMin, uint32_t& uiMip)
{
    // An unknown mode falls back to row 0 instead of reading past the table. After
    // InitializeDeviceCaps, mode 2 yields 2, 2, 2, while an out-of-range mode yields row 0, which
    // is 1, 1, 0.
    const uint32_t* puiTriple = Module().m_aauiFilter[uiFilterMode < FILTER_MODE_COUNT ? uiFilterMode : 0];
    uiMag = puiTriple[0];
    uiMin = puiTriple[1];
    uiMip = puiTriple[2];
}

void NiDX9Renderer::GetAddressModes(uint32_t uiClampMode, uint32_t& uiU, uint32_t& uiV)
{
    // As with the filters, an out-of-range mode uses row 0, which gives 3 for both directions once
    // the table is filled.
    const uint32_t* puiPair = Module().m_aauiAddress[uiClampMode < CLAMP_MODE_COUNT ? uiClampMode : 0];
    uiU = puiPair[0];
    uiV = puiPair[1];
}

NiDX9Renderer::TextureStats& NiDX9Renderer::GetTextureStats()
{
    return Module().m_kTextureStats;
}

// ---- Creation --------------------------------------------------------------------

NiDX9Renderer::NiDX9Renderer()
{
    m_kScreenProjection._11 = 2.0f;
}

bool NiDX9Renderer::ExpandDeviceType(uint32_t uiDeviceType, uint32_t uiFlags, D3DDEVTYPE& eType,
                                     uint32_t& uiBehavior)
{
    // Indexed by device type, from the most to the least hardware work: pure hardware, hardware,
    // mixed, software, and software again for the reference device. Create steps through the rows
    // in this order when a device cannot be made, so the order is also the fallback order.
    static constexpr uint32_t s_auiBehavior[5] = {
        D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE, D3DCREATE_HARDWARE_VERTEXPROCESSING,
        D3DCREATE_MIXED_VERTEXPROCESSING, D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DCREATE_SOFTWARE_VERTEXPROCESSING};
    // This test must come before the table lookup, as it bounds the index. On failure neither
    // output is changed.
    if (uiDeviceType > DEVICE_REF) {
        SetLastError("Creation failed: Invalid 3D device type");
        return false;
    }
    eType = uiDeviceType == DEVICE_REF ? D3DDEVTYPE_REF : D3DDEVTYPE_HAL;
    uiBehavior = s_auiBehavior[uiDeviceType];
    // The optional flags are added on top of the row. For example, type 1 with USE_MULTITHREADED
    // gives hardware vertex processing plus D3DCREATE_MULTITHREADED on a HAL device.
    if (uiFlags & USE_FPU_PRESERVE)
        uiBehavior |= D3DCREATE_FPU_PRESERVE;
    if (uiFlags & USE_MULTITHREADED)
        uiBehavior |= D3DCREATE_MULTITHREADED;
    return true;
}

NiDX9Renderer* NiDX9Renderer::Create(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiFlags, HWND hDeviceWindow,
                                     HWND hFocusWindow, uint32_t uiAdapter, uint32_t uiDeviceType,
                                     uint32_t uiFramebufferFormat, uint32_t uiDepthStencilFormat,
                                     uint32_t uiPresentationInterval, uint32_t uiSwapEffect,
                                     uint32_t uiFramebufferMode, uint32_t uiBackBufferCount, uint32_t uiRefreshRate)
{
    // The values are matched to CreateParams by position. Many neighbours are plain uint32_t, so a
    // changed field order there would still compile and silently swap settings.
    CreateParams kParams{uiWidth,
                         uiHeight,
                         uiFlags,
                         hDeviceWindow,
                         hFocusWindow,
                         uiAdapter,
                         uiDeviceType,
                         uiFramebufferFormat,
                         uiDepthStencilFormat,
                         uiPresentationInterval,
                         uiSwapEffect,
                         uiFramebufferMode,
                         uiBackBufferCount,
                         uiRefreshRate};
    return Create(kParams);
}

NiDX9Renderer* NiDX9Renderer::Create(const CreateParams& kParams)
{
    if (CreateDirect3D() != 0) {
        SetLastError("Creation failed: Could not initialize DirectX9");
        return nullptr;
    }
    IDirect3D9* pkD3D = GetDirect3D();
    // A failure destroys the half-built renderer through its reference count.
    struct FailureGuard {
        NiDX9Renderer* m_pkRenderer;
        ~FailureGuard()
        {
            if (m_pkRenderer)
                ObjectRef<NiDX9Renderer> spDestroy = m_pkRenderer;
        }
    } kGuard{new NiDX9Renderer};
    // From here on, each early return destroys the renderer through kGuard, along with whatever it
    // already owns.
    NiDX9Renderer& kRenderer = *kGuard.m_pkRenderer;
    kRenderer.m_pkSystemInfo = std::make_unique<NiDX9SystemInfo>(pkD3D, DisplayFormats());
    kRenderer.m_uiAdapter = kParams.m_uiAdapter;
    kRenderer.m_hDeviceWindow = kParams.m_hDeviceWindow;
    kRenderer.m_hFocusWindow = kParams.m_hFocusWindow;

    D3DDEVTYPE eType = D3DDEVTYPE_HAL;
    uint32_t uiBehavior = 0;
    if (!ExpandDeviceType(kParams.m_uiDeviceType, kParams.m_uiFlags, eType, uiBehavior))
        return nullptr;
    const NiDX9AdapterDesc* pkAdapter = kRenderer.m_pkSystemInfo->GetAdapter(kParams.m_uiAdapter);
    if (!pkAdapter) {
        SetLastError("Creation failed: Invalid Adapter");
        return nullptr;
    }
    if (!pkAdapter->GetDeviceDesc(eType)) {
        SetLastError("Creation failed: Invalid 3D device type");
        return nullptr;
    }

    D3DPRESENT_PARAMETERS kPresent{};
    IDirect3DDevice9* pkDevice = nullptr;
    uint32_t uiDeviceType = kParams.m_uiDeviceType;
    // Each pass tries one device type. When a pass fails the type moves one row down, so a request
    // for type 1 (hardware) goes on to mixed and then software processing. The reference device is
    // used only when it was asked for, never as a fallback.
    for (;;) {
        const NiDX9DeviceDesc* pkDeviceDesc = pkAdapter->GetDeviceDesc(eType);
        if (!pkDeviceDesc) {
            SetLastError("Creation failed: Requested device not valid");
        } else if (kRenderer.InitializePresentParams(kParams, pkAdapter, pkDeviceDesc, kPresent)) {
            // Direct3D may lower BackBufferCount in kPresent when it cannot provide the requested
            // number. Remembering the original count shows whether that happened, and only then is
            // a second attempt with the corrected value worthwhile.
            UINT uiCount = kPresent.BackBufferCount;
            HRESULT hr = pkD3D->CreateDevice(kParams.m_uiAdapter, eType, kParams.m_hFocusWindow, uiBehavior,
                                             &kPresent, &pkDevice);
            if (FAILED(hr) && kPresent.BackBufferCount != uiCount)
                hr = pkD3D->CreateDevice(kParams.m_uiAdapter, eType, kParams.m_hFocusWindow, uiBehavior, &kPresent,
                                         &pkDevice);
            if (SUCCEEDED(hr))
                break;
            pkDevice = nullptr;
        }
        if (uiDeviceType == DEVICE_REF) {
            SetLastError("Creation failed: Could not create reference device");
            return nullptr;
        }
        if (++uiDeviceType == DEVICE_REF)
            return nullptr;
        if (!ExpandDeviceType(uiDeviceType, kParams.m_uiFlags, eType, uiBehavior))
            return nullptr;
    }
    if (!pkDevice) {
        SetLastError("Creation failed: Could not create hardware device");
        return nullptr;
    }
    kRenderer.m_spDevice.Adopt(pkDevice);
    kRenderer.m_eDevType = eType;
    kRenderer.m_uiBehaviorFlags = uiBehavior;
    // Mixed processing sets both flags, because its behaviour value lacks the hardware bit. A set
    // m_bSWVertexProcessing therefore means that software processing is possible, not that it is
    // the only kind.
    kRenderer.m_bSWVertexProcessing = (uiBehavior & D3DCREATE_HARDWARE_VERTEXPROCESSING) == 0;
    kRenderer.m_bMixedVertexProcessing = (uiBehavior & D3DCREATE_MIXED_VERTEXPROCESSING) != 0;
    // The statistics are shared by the module, so creating a renderer also clears the counts of an
    // earlier one.
    GetTextureStats() = TextureStats{};

    // The back buffer target must exist before the next steps: InitializeDeviceCaps looks at its
    // depth surface for stencil bits, and InitializeTextureFormats takes the back buffer format
    // from its presentation parameters.
    auto pkBackBuffer = NiDX9BackBufferTarget::Create(pkDevice, kPresent);
    if (!pkBackBuffer) {
        SetLastError("Creation failed: Could not create hardware device");
        return nullptr;
    }
    // Both raw pointers are taken before the move below empties pkBackBuffer. They do not own the
    // target; m_pkDefaultTargetOwner does.
    kRenderer.m_pkDefaultTarget = pkBackBuffer.get();
    kRenderer.m_pkCurrentTarget = pkBackBuffer.get();
    kRenderer.m_pkDefaultTargetOwner = std::move(pkBackBuffer);
    kRenderer.m_kWindowTargets.SetAt(kParams.m_hDeviceWindow, kRenderer.m_pkDefaultTarget);

    if (!kRenderer.InitializeDeviceCaps())
        return nullptr;
    if (!kRenderer.GetDeviceCaps()) {
        SetLastError("Creation failed: Could not query device caps");
        return nullptr;
    }
    // The texture manager does not exist yet, so this call leaves out the clip texture.
    // CreateClipTexture is called separately below, once the manager is in place.
    kRenderer.InitializeTextureFormats();

    IDirect3DSurface9* pkDepth = kRenderer.m_pkDefaultTarget->GetDepthStencil();
    D3DSURFACE_DESC kDepthDesc{};
    // The depth is judged from the surface the device really made, not from the requested format.
    // Without a depth surface, as with USE_NOZBUFFER, the result is false.
    bool b16BitDepth = pkDepth && SUCCEEDED(pkDepth->GetDesc(&kDepthDesc)) && Is16BitDepth(kDepthDesc.Format);
    // Built after InitializeDeviceCaps, because it takes the capabilities and the stencil flag
    // that call worked out.
    kRenderer.m_spRenderState =
        new NiDX9RenderState(&kRenderer, pkDevice, *kRenderer.GetDeviceCaps(), true, true, b16BitDepth,
                             (kRenderer.m_uiRendererFlags & FLAGS_STENCIL) != 0, kRenderer.m_bSWVertexProcessing,
                             kRenderer.m_bMixedVertexProcessing);

    InitShaderSystem(&kRenderer);

    auto* pkDefaultShader = new NiD3DDefaultShader;
    kRenderer.m_spDefaultShader = pkDefaultShader;
    pkDefaultShader->Initialize(&kRenderer);

    kRenderer.m_spVBManager = new NiDX9VertexBufferManager(pkDevice);
    kRenderer.m_spIBManager = new NiDX9IndexBufferManager(pkDevice);
    kRenderer.m_pkTextureManager = std::make_unique<NiDX9TextureManager>(&kRenderer);
    kRenderer.CreateClipTexture();
    kRenderer.m_pkGroupManager = std::make_unique<NiDX9GeometryGroupManager>(
        pkDevice, (kRenderer.m_uiRendererFlags & CAPS_HARDWARE_SKINNING) != 0);
    kRenderer.m_pkUnsharedGroup = kRenderer.m_pkGroupManager->CreateGroup(NiDX9GeometryGroupManager::UNSHARED);
    kRenderer.m_pkDynamicGroup = kRenderer.m_pkGroupManager->CreateGroup(NiDX9GeometryGroupManager::DYNAMIC);

    kRenderer.SetCameraData(NiVec3(0.0f, 0.0f, 0.0f), NiVec3(1.0f, 0.0f, 0.0f), NiVec3(0.0f, 1.0f, 0.0f),
                            NiVec3(0.0f, 0.0f, 1.0f), NiViewVolume(-1.0f, 1.0f, 1.0f, -1.0f, 0.1f, 1.0f, false),
                            NiPortRect{0.0f, 1.0f, 1.0f, 0.0f});
    // The light manager is given the render state, so it has to be created after m_spRenderState.
    kRenderer.m_spLightManager = new NiDX9LightManager(kRenderer.m_spRenderState, pkDevice);
    if (kRenderer.m_pkDefaultTarget->GetDepthStencil())
        kRenderer.m_spRenderState->SetUseWBuffer(true);

    // Taking the pointer out of the guard disarms it, so the finished renderer survives the
    // return. The caller receives a raw pointer and is responsible for holding a reference.
    return std::exchange(kGuard.m_pkRenderer, nullptr);
}

// Fills kPresent for one device type. Each field is assigned again on every call, so changes that
// a failed CreateDevice made to the structure do not leak into the next attempt.
bool NiDX9Renderer::InitializePresentParams(const CreateParams& kParams, const NiDX9AdapterDesc* pkAdapter,
                                            const NiDX9DeviceDesc* pkDevice, D3DPRESENT_PARAMETERS& kPresent)
{
    bool bWindowed = (kParams.m_uiFlags & USE_FULLSCREEN) == 0;
    int32_t iBits = (kParams.m_uiFlags & USE_16BITBUFFERS) ? 16 : 32;
    uint32_t uiFramebuffer = kParams.m_uiFramebufferFormat;
    if (uiFramebuffer == FBFMT_UNKNOWN) {
        uiFramebuffer = pkDevice->ChooseFramebufferFormat(bWindowed, iBits);
        if (uiFramebuffer == FBFMT_UNKNOWN) {
            SetLastError("Creation failed: Could not find desired framebuffer format");
            return false;
        }
    }
    D3DFORMAT eBackBuffer = NiDX9SystemInfo::FramebufferToD3D(uiFramebuffer);
    D3DFORMAT eDepth = static_cast<D3DFORMAT>(kParams.m_uiDepthStencilFormat);
    if (eDepth == D3DFMT_UNKNOWN) {
        D3DDISPLAYMODE kDesktop{};
        // Choosing a depth format needs the display format. In a window that is the desktop's
        // format, which can differ from the back buffer; in full screen, or if the query fails,
        // the back buffer format stands in for it.
        D3DFORMAT eDisplay = eBackBuffer;
        if (bWindowed && SUCCEEDED(GetDirect3D()->GetAdapterDisplayMode(kParams.m_uiAdapter, &kDesktop)))
            eDisplay = kDesktop.Format;
        eDepth = pkDevice->ChooseDepthStencilFormat(eDisplay, eBackBuffer, static_cast<uint32_t>(iBits),
                                                    (kParams.m_uiFlags & USE_STENCIL) != 0);
        if (eDepth == D3DFMT_UNKNOWN) {
            SetLastError("Creation failed: Could not find desired depth/stencil format");
            return false;
        }
    }
    uint32_t uiMode = kParams.m_uiFramebufferMode;
    // The mode is cast straight to D3DMULTISAMPLE_TYPE below, so the FBMODE_MULTISAMPLES values
    // must stay equal to the Direct3D ones.
    bool bMultisample = uiMode >= FBMODE_MULTISAMPLES_2 && uiMode <= FBMODE_MULTISAMPLES_16;
    kPresent.BackBufferWidth = kParams.m_uiWidth;
    kPresent.BackBufferHeight = kParams.m_uiHeight;
    kPresent.BackBufferFormat = eBackBuffer;
    kPresent.MultiSampleType = bMultisample ? static_cast<D3DMULTISAMPLE_TYPE>(uiMode) : D3DMULTISAMPLE_NONE;
    kPresent.MultiSampleQuality = 0;
    kPresent.AutoDepthStencilFormat = eDepth;
    kPresent.BackBufferCount = kParams.m_uiBackBufferCount;
    kPresent.EnableAutoDepthStencil = (kParams.m_uiFlags & USE_NOZBUFFER) ? 0 : 1;
    kPresent.Windowed = bWindowed ? 1 : 0;
    // Direct3D 9 allows multisampling only with the discard swap effect, so it overrides a
    // requested flip or copy. The choice follows the requested mode and is kept even if the
    // support check below turns multisampling off.
    if (bMultisample || (kParams.m_uiSwapEffect != SWAPEFFECT_FLIP && kParams.m_uiSwapEffect != SWAPEFFECT_COPY))
        kPresent.SwapEffect = D3DSWAPEFFECT_DISCARD;
    else
        kPresent.SwapEffect = kParams.m_uiSwapEffect == SWAPEFFECT_FLIP ? D3DSWAPEFFECT_FLIP : D3DSWAPEFFECT_COPY;
    kPresent.hDeviceWindow = kParams.m_hDeviceWindow;
    kPresent.Flags = uiMode == FBMODE_LOCKABLE ? D3DPRESENTFLAG_LOCKABLE_BACKBUFFER : 0;
    kPresent.FullScreen_RefreshRateInHz = kParams.m_uiRefreshRate;
    // Indexed by the requested interval: 0 presents at once, 2 waits for two refreshes, and 5 or
    // more gives the Direct3D default.
    static constexpr uint32_t s_auiIntervals[5] = {D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_ONE,
                                                   D3DPRESENT_INTERVAL_TWO, D3DPRESENT_INTERVAL_THREE,
                                                   D3DPRESENT_INTERVAL_FOUR};
    kPresent.PresentationInterval = kParams.m_uiPresentationInterval < 5
                                        ? s_auiIntervals[kParams.m_uiPresentationInterval]
                                        : D3DPRESENT_INTERVAL_DEFAULT;

    DWORD uiLevels = 0;
    // An unsupported sample type is not an error; the device is then created without
    // multisampling.
    if (FAILED(GetDirect3D()->CheckDeviceMultiSampleType(kParams.m_uiAdapter, pkDevice->m_eType, eBackBuffer,
                                                         kPresent.Windowed, kPresent.MultiSampleType, &uiLevels)))
        kPresent.MultiSampleType = D3DMULTISAMPLE_NONE;
    else if (uiLevels > 0 && kPresent.MultiSampleQuality >= uiLevels)
        kPresent.MultiSampleQuality = uiLevels - 1;

    // The count is held between 1 and 3, so a request for 0 becomes 1 and a request for 5 becomes
    // 3.
    kPresent.BackBufferCount = std::clamp<UINT>(kPresent.BackBufferCount, 1, 3);
    if (bWindowed) {
        // Direct3D requires a refresh rate of 0 in windowed mode. The requested presentation
        // interval is also dropped here, so it matters only in full screen.
        kPresent.FullScreen_RefreshRateInHz = 0;
        kPresent.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    } else {
        // A local copy goes to FindMode and is stored back afterwards, so the device is created
        // with the rate held in uiRate after the match.
        uint32_t uiRate = kPresent.FullScreen_RefreshRateInHz;
        if (!pkAdapter->FindMode(eBackBuffer, kParams.m_uiWidth, kParams.m_uiHeight, uiRate)) {
            SetLastError("Creation failed: Could not match desired fullscreen mode");
            return false;
        }
        kPresent.FullScreen_RefreshRateInHz = uiRate;
        // D3DPRESENT_INTERVAL_DEFAULT is 0 and can never match a capability bit, so it needs its
        // own exception. Any other interval the device does not list becomes one refresh.
        if ((pkDevice->m_kCaps.PresentationIntervals & kPresent.PresentationInterval) == 0 &&
            kPresent.PresentationInterval != D3DPRESENT_INTERVAL_DEFAULT)
            kPresent.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    }
    return true;
}

// Needs m_spDevice, and the default target for the stencil check. It turns raw capabilities into
// renderer flags and limits, and fills the module tables read by GetFilterModes and
// GetAddressModes.
bool NiDX9Renderer::InitializeDeviceCaps()
{
    ModuleState& kModule = Module();
    if (!kModule.m_pkCapsOverride) {
        if (!kModule.m_pkCaps)
            kModule.m_pkCaps = std::make_unique<D3DCAPS9>();
        if (FAILED(m_spDevice->GetDeviceCaps(kModule.m_pkCaps.get()))) {
            SetLastError("Creation failed: Could not query device caps");
            return false;
        }
    }
    const D3DCAPS9& kCaps = *GetDeviceCaps();
    // Both limits must be at least 2, since the renderer needs two textures in a single pass; a
    // device with many blend stages but one simultaneous texture is refused.
    if (kCaps.MaxTextureBlendStages < 2 || kCaps.MaxSimultaneousTextures < 2) {
        SetLastError("Creation failed: Device does not support single-pass multi-texture");
        return false;
    }
    // Plain assignment starts the flags afresh, so the bits below must be added after it.
    m_uiRendererFlags = FLAGS_BASE;
    IDirect3DSurface9* pkDepth = m_pkDefaultTarget ? m_pkDefaultTarget->GetDepthStencil() : nullptr;
    D3DSURFACE_DESC kDepthDesc{};
    if (pkDepth && SUCCEEDED(pkDepth->GetDesc(&kDepthDesc)) && HasStencil(kDepthDesc.Format))
        m_uiRendererFlags |= FLAGS_STENCIL;
    if (kCaps.RasterCaps & D3DPRASTERCAPS_WBUFFER)
        m_uiRendererFlags |= CAPS_W_BUFFER;
    if (kCaps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY)
        m_uiRendererFlags |= FLAGS_SQUARE_TEXTURES;
    m_uiMaxVertexBlendMatrices = kCaps.MaxVertexBlendMatrices;
    // Hardware skinning needs at least 4 blend matrices: a device reporting 3 does not get the
    // flag. Create passes the flag on to the geometry group manager.
    if (m_uiMaxVertexBlendMatrices > 3)
        m_uiRendererFlags |= CAPS_HARDWARE_SKINNING;
    m_uiMaxStreams = kCaps.MaxStreams;
    m_uiPixelShaderVersion = kCaps.PixelShaderVersion;
    m_uiVertexShaderVersion = kCaps.VertexShaderVersion;
    m_bMipmapCubeMaps = (kCaps.TextureCaps & D3DPTEXTURECAPS_MIPCUBEMAP) != 0;
    m_auiShaderVersionWindow[0] = kCaps.PixelShaderVersion;
    m_auiShaderVersionWindow[1] = kCaps.PixelShaderVersion;
    m_auiShaderVersionWindow[2] = 0xFFFF0000;
    m_auiShaderVersionWindow[3] = kCaps.VertexShaderVersion;
    m_auiShaderVersionWindow[4] = kCaps.VertexShaderVersion;
    m_auiShaderVersionWindow[5] = 0xFFFE0000;
    m_uiShaderVersionValue = 2;

    static constexpr uint32_t s_aauiFilter[FILTER_MODE_COUNT][3] = {{1, 1, 0}, {2, 2, 0}, {2, 2, 2},
                                                                    {1, 1, 1}, {1, 1, 2}, {2, 2, 1}};
    static constexpr uint32_t s_aauiAddress[CLAMP_MODE_COUNT][2] = {{3, 3}, {3, 1}, {1, 3}, {1, 1}};
    // The sizes come from the local tables, so the module's arrays must keep the same dimensions.
    std::memcpy(kModule.m_aauiFilter, s_aauiFilter, sizeof(s_aauiFilter));
    std::memcpy(kModule.m_aauiAddress, s_aauiAddress, sizeof(s_aauiAddress));
    // The value is 0x103 when the device reports projected textures and otherwise 2, the same as
    // before any device exists.
    kModule.m_uiProjectedTextureFlags = (kCaps.TextureCaps & D3DPTEXTURECAPS_PROJECTED) ? 0x103 : 2;
    return true;
}

bool NiDX9Renderer::InitializeTextureFormats()
{
    // Clearing first lets this run again on the same renderer: formats no longer supported end up
    // null instead of keeping an old entry.
    ReleaseTextureFormats();
    IDirect3D9* pkD3D = GetDirect3D();
    D3DFORMAT eBackBuffer = GetPresentParams().BackBufferFormat;
    // The two arrays are read together, one column per table: plain textures, render-target
    // textures, plain cube maps and render-target cube maps. Their order must match the
    // TextureFormatTable values.
    static constexpr DWORD s_auiUsage[TEX_TABLE_COUNT] = {0, D3DUSAGE_RENDERTARGET, 0, D3DUSAGE_RENDERTARGET};
    static constexpr D3DRESOURCETYPE s_aeType[TEX_TABLE_COUNT] = {D3DRTYPE_TEXTURE, D3DRTYPE_TEXTURE,
                                                                  D3DRTYPE_CUBETEXTURE, D3DRTYPE_CUBETEXTURE};
    for (uint32_t uiTable = 0; uiTable < TEX_TABLE_COUNT; ++uiTable) {
        for (uint32_t i = 0; i < TEXTURE_FORMAT_COUNT; ++i) {
            if (TEXTURE_FORMATS[i] == D3DFMT_UNKNOWN || !pkD3D)
                continue;
            // Support depends on the adapter, device type and back buffer format as well as the
            // texture format, so the tables hold only for this device setup. An unsupported format
            // leaves a null slot.
            if (FAILED(pkD3D->CheckDeviceFormat(m_uiAdapter, m_eDevType, eBackBuffer, s_auiUsage[uiTable],
                                                s_aeType[uiTable], TEXTURE_FORMATS[i])))
                continue;
            auto pkFormat = std::make_unique<NiDX9PixelFormat>();
            pkFormat->m_kLayout = NiDX9LayoutFromFormat(TEXTURE_FORMATS[i]);
            pkFormat->m_eFormat = TEXTURE_FORMATS[i];
            m_aapkFormats[uiTable][i] = std::move(pkFormat);
        }
        // The first supported index in the preference order wins. If R5G6B5 is missing but
        // X1R5G5B5 is present, the default is 0. If none is supported, the index stays at
        // TEXTURE_FORMAT_COUNT and the table has no default pixels.
        for (uint32_t uiIndex : DEFAULT_FORMAT_ORDER)
            if (m_aapkFormats[uiTable][uiIndex]) {
                m_auiDefaultFormat[uiTable] = uiIndex;
                // A 4 by 4 image with all bytes 0xFF, in the table's default format;
                // GetDefaultPixelData hands it out.
                auto* pkPixels = new NiPixelData(4, 4, m_aapkFormats[uiTable][uiIndex]->m_kLayout);
                std::memset(pkPixels->GetPixels(), 0xFF, pkPixels->GetTotalSizeInBytes());
                m_aspDefaultPixels[uiTable] = pkPixels;
                break;
            }
    }
    const NiDX9DeviceDesc* pkDevice = nullptr;
    if (const NiDX9AdapterDesc* pkAdapter = m_pkSystemInfo ? m_pkSystemInfo->GetAdapter(m_uiAdapter) : nullptr)
        pkDevice = pkAdapter->GetDeviceDesc(m_eDevType);
    for (uint32_t i = 0; i < TEXTURE_FORMAT_COUNT; ++i) {
        const NiDX9PixelFormat* pkFormat = m_aapkFormats[TEX_RENDER_TARGET][i].get();
        if (!pkFormat)
            continue;
        // Without a device description the entry keeps the D3DFMT_UNKNOWN set by
        // ReleaseTextureFormats.
        if (pkDevice)
            m_aeTargetDepthFormat[i] = pkDevice->ChooseDepthStencilFormat(eBackBuffer, pkFormat->m_eFormat, 32, true);
        int32_t iKind = pkFormat->m_kLayout.GetKind();
        // There is no break, so the last matching format wins: if indexes 2 and 5 both qualify, 5
        // remains.
        if (iKind == NiPixelLayout::LAYOUT_RGB || iKind == NiPixelLayout::LAYOUT_RGBA)
            m_uiDefaultTextureFormat = i;
    }

    // The built-in replacement images come in the default plain format.
    if (m_auiDefaultFormat[TEX_PLAIN] < TEXTURE_FORMAT_COUNT)
        NiTexture::SetErrorLayout(m_aapkFormats[TEX_PLAIN][m_auiDefaultFormat[TEX_PLAIN]]->m_kLayout);
    // On a repeated call the clip texture is rebuilt, because the default plain format may have
    // changed.
    if (m_pkTextureManager)
        CreateClipTexture();
    return true;
}

void NiDX9Renderer::CreateClipTexture()
{
    // The old texture is dropped first, so GetClipTexture returns null when no default plain
    // format exists.
    m_spClipTexture = nullptr;
    uint32_t uiPlain = m_auiDefaultFormat[TEX_PLAIN];
    if (uiPlain < TEXTURE_FORMAT_COUNT) {
        auto* pkPixels = new NiPixelData(2, 1, m_aapkFormats[TEX_PLAIN][uiPlain]->m_kLayout);
        uint32_t uiBytes = pkPixels->GetBytesPerPixel();
        // The image is two texels wide: the first is all zero bits, the second all one bits. In
        // R5G6B5, with 2 bytes per pixel, bytes 0 and 1 become 0x00 and bytes 2 and 3 become 0xFF.
        std::memset(pkPixels->GetPixels(), 0, uiBytes);
        std::memset(pkPixels->GetPixels() + uiBytes, 0xFF, uiBytes);
        NiTexturePrefs kPrefs;
        // A smaller mip level would have to merge the two texels into one and lose the sharp step
        // between them.
        kPrefs.m_eMipMapped = NiTexturePrefs::MIPMAP_NO;
        m_spClipTexture = NiSourceTexture::CreateFromPixels(pkPixels, kPrefs);
    }
}

void NiDX9Renderer::ReleaseTextureFormats()
{
    for (auto& aFormats : m_aapkFormats)
        for (auto& pkFormat : aFormats)
            pkFormat.reset();
    for (auto& spPixels : m_aspDefaultPixels)
        spPixels = nullptr;
    // TEXTURE_FORMAT_COUNT is one past the last valid index and means that no format was chosen;
    // code using these indexes has to compare against it first.
    std::fill(std::begin(m_auiDefaultFormat), std::end(m_auiDefaultFormat), TEXTURE_FORMAT_COUNT);
    std::fill(std::begin(m_aeTargetDepthFormat), std::end(m_aeTargetDepthFormat), D3DFMT_UNKNOWN);
    m_uiDefaultTextureFormat = TEXTURE_FORMAT_COUNT;
}

// ---- Accessors ---------------------------------------------------------------------

const D3DPRESENT_PARAMETERS& NiDX9Renderer::GetPresentParams() const
{
    static const D3DPRESENT_PARAMETERS s_kNone{};
    // The cast relies on Create storing a NiDX9BackBufferTarget as the owner. Before that, callers
    // get a zeroed structure, so the returned reference is valid at any time.
    auto* pkBackBuffer = static_cast<NiDX9BackBufferTarget*>(m_pkDefaultTargetOwner.get());
    return pkBackBuffer ? pkBackBuffer->GetPresentParams() : s_kNone;
}

NiD3DDefaultShader* NiDX9Renderer::GetDefaultShader() const
{
    return static_cast<NiD3DDefaultShader*>(m_spDefaultShader.Get());
}

const NiDX9PixelFormat* NiDX9Renderer::GetTextureFormat(TextureFormatTable eTable, uint32_t uiIndex) const
{
    // A null result can mean an index out of range or a format the device does not support;
    // callers cannot tell the two apart.
    return eTable < TEX_TABLE_COUNT && uiIndex < TEXTURE_FORMAT_COUNT ? m_aapkFormats[eTable][uiIndex].get()
                                                                       : nullptr;
}

NiPixelData* NiDX9Renderer::GetDefaultPixelData(TextureFormatTable eTable) const
{
    return eTable < TEX_TABLE_COUNT ? m_aspDefaultPixels[eTable].Get() : nullptr;
}

NiSourceTexture* NiDX9Renderer::GetClipTexture() const
{
    return m_spClipTexture;
}

const char* NiDX9Renderer::GetDescription() const
{
    // The text is built in a member buffer, so the returned pointer lives as long as the renderer
    // and the next call rewrites it. Without a known adapter it is empty.
    m_acDescription[0] = '\0';
    const NiDX9AdapterDesc* pkAdapter = m_pkSystemInfo ? m_pkSystemInfo->GetAdapter(m_uiAdapter) : nullptr;
    if (!pkAdapter)
        return m_acDescription;
    const char* pcType = "???";
    if (m_eDevType == D3DDEVTYPE_HAL)
        pcType = "HAL";
    else if (m_eDevType == D3DDEVTYPE_REF)
        pcType = "REF";
    else if (m_eDevType == D3DDEVTYPE_SW)
        pcType = "SW";
    char acBehavior[32] = {};
    auto Append = [&acBehavior](const char* pcText) {
        // The count given to strncat excludes the terminator it adds, hence the extra 1
        // subtracted.
        std::strncat(acBehavior, pcText, sizeof(acBehavior) - std::strlen(acBehavior) - 1);
    };
    // The parts are joined in a fixed order. A pure HAL device with hardware processing gives
    // "PURE HWVP", so the text ends in "(HAL-PURE HWVP)".
    if (m_uiBehaviorFlags & D3DCREATE_PUREDEVICE)
        Append("PURE");
    if (m_uiBehaviorFlags & D3DCREATE_MULTITHREADED)
        Append(" MT");
    if (m_uiBehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING)
        Append(" HWVP");
    if (m_uiBehaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING)
        Append(" MIXVP");
    if (m_uiBehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        Append(" SWVP");
    // A description longer than the buffer is cut; it is only shown.
    if (std::snprintf(m_acDescription, sizeof(m_acDescription), "%s (%s-%s)", pkAdapter->m_kIdentifier.Description,
                      pcType, acBehavior) < 0) {
        m_acDescription[0] = '\0';
    }
    return m_acDescription;
}
