/*
 * Answers the IDirect3D9 questions for one adapter from a stored profile and fixed format lists,
 * with no driver consulted. The check methods share one shape: bad arguments, including an adapter
 * other than 0, give D3DERR_INVALIDCALL, and a format or feature that is turned down gives
 * D3DERR_NOTAVAILABLE. faults_ is laid over the lists, so a tested format must be both listed and
 * not refused. CreateDevice applies the same lists to the present parameters, then leaves the
 * making to the derived factory's MakeDevice and copies the settled values back to the caller.
 */
#include "platform/d3d9/adapter_factory.h"

#include <algorithm>
#include <cstdio>

#include "platform/d3d9/format_info.h"
#include "platform/d3d9/state_device.h"

namespace {

bool OneOf(D3DFORMAT format, std::initializer_list<D3DFORMAT> list) {
    return std::find(list.begin(), list.end(), format) != list.end();
}

}  // namespace

AdapterProfile StandardAdapterProfile(const std::string& description, const D3DCAPS9& caps) {
    AdapterProfile profile;
    profile.description = description;
    profile.caps = caps;
    const UINT sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}};
    // Modes are grouped by format, six sizes in X8R8G8B8 and then the same six in R5G6B5, twelve
    // in all; EnumAdapterModes hands them out in this order.
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        for (const auto& size : sizes) profile.modes.push_back({size[0], size[1], 60, format});
    }
    profile.desktop = {1920, 1080, 60, D3DFMT_X8R8G8B8};
    return profile;
}

bool SupportsDisplayFormat(D3DFORMAT format) { return OneOf(format, {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}); }

bool SupportsBackBufferFormat(D3DFORMAT format) {
    return OneOf(format, {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5});
}

bool SupportsTextureFormat(D3DFORMAT format) {
    return OneOf(format, {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5,
                          D3DFMT_A4R4G4B4, D3DFMT_X4R4G4B4, D3DFMT_A8, D3DFMT_L8, D3DFMT_A8L8, D3DFMT_A8B8G8R8,
                          D3DFMT_X8B8G8R8, D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5, D3DFMT_V8U8, D3DFMT_L6V5U5,
                          D3DFMT_X8L8V8U8, D3DFMT_Q8W8V8U8, D3DFMT_R32F, D3DFMT_A16B16G16R16F,
                          D3DFMT_A32B32G32R32F});
}

// A32B32G32R32F is in the texture list but left out here, so it passes as a texture and fails as a
// render target.
bool SupportsRenderTargetFormat(D3DFORMAT format) {
    return OneOf(format, {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5,
                          D3DFMT_R32F, D3DFMT_A16B16G16R16F});
}

bool SupportsDepthStencilFormat(D3DFORMAT format) {
    return OneOf(format, {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D32});
}

AdapterFactory::AdapterFactory(AdapterProfile profile) : profile_(std::move(profile)) {}

// Tells whether a fault refuses the format, not whether a list has it; callers pair it with one of
// the Supports functions.
bool AdapterFactory::FormatAllowed(D3DFORMAT format) const { return faults_.refusedFormats.count(format) == 0; }

bool AdapterFactory::ValidDeviceType(D3DDEVTYPE type) const {
    return type == D3DDEVTYPE_HAL || type == D3DDEVTYPE_REF;
}

HRESULT AdapterFactory::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* identifier) {
    if (adapter != 0 || !identifier) return D3DERR_INVALIDCALL;
    *identifier = D3DADAPTER_IDENTIFIER9{};
    std::snprintf(identifier->Description, sizeof identifier->Description, "%s", profile_.description.c_str());
    std::snprintf(identifier->Driver, sizeof identifier->Driver, "%s", "opengl");
    std::snprintf(identifier->DeviceName, sizeof identifier->DeviceName, "%s", "\\\\.\\DISPLAY1");
    return D3D_OK;
}

// Valid mode numbers for EnumAdapterModes with the same format run from 0 to this count minus 1; a
// format without modes counts 0.
UINT AdapterFactory::GetAdapterModeCount(UINT adapter, D3DFORMAT format) {
    if (adapter != 0) return 0;
    return static_cast<UINT>(std::count_if(profile_.modes.begin(), profile_.modes.end(),
                                           [&](const D3DDISPLAYMODE& m) { return m.Format == format; }));
}

HRESULT AdapterFactory::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* out) {
    if (adapter != 0 || !out) return D3DERR_INVALIDCALL;
    UINT index = 0;
    for (const D3DDISPLAYMODE& m : profile_.modes) {
        if (m.Format != format) continue;
        // index advances on matching modes alone, so mode counts within one format. With the
        // standard profile, R5G6B5 and mode 2 skip the six X8R8G8B8 entries, pass 640x480 and
        // 800x600, and return 1024x768.
        if (index++ == mode) {
            *out = m;
            return D3D_OK;
        }
    }
    return D3DERR_INVALIDCALL;
}

HRESULT AdapterFactory::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    if (adapter != 0 || !mode) return D3DERR_INVALIDCALL;
    *mode = profile_.desktop;
    return D3D_OK;
}

HRESULT AdapterFactory::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                        D3DFORMAT backBufferFormat, BOOL) {
    if (adapter != 0 || !ValidDeviceType(type)) return D3DERR_INVALIDCALL;
    if (!SupportsDisplayFormat(displayFormat) || !FormatAllowed(displayFormat)) return D3DERR_NOTAVAILABLE;
    // An unknown back buffer format is accepted without a lookup, since the display format has
    // already passed; the windowed flag plays no part.
    if (backBufferFormat != D3DFMT_UNKNOWN &&
        (!SupportsBackBufferFormat(backBufferFormat) || !FormatAllowed(backBufferFormat))) {
        return D3DERR_NOTAVAILABLE;
    }
    return D3D_OK;
}

HRESULT AdapterFactory::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                          D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) {
    if (adapter != 0 || !ValidDeviceType(type)) return D3DERR_INVALIDCALL;
    // Refusals are looked up for checkFormat alone; a refused adapterFormat still gets through
    // here if the display list has it.
    if (!SupportsDisplayFormat(adapterFormat) || !FormatAllowed(checkFormat)) return D3DERR_NOTAVAILABLE;
    bool ok = false;
    // Depth-stencil usage wins when both usage bits are set, and it passes for plain surfaces
    // alone, so depth textures are refused. A resource type outside these branches, such as a
    // volume texture, leaves ok false.
    if (usage & D3DUSAGE_DEPTHSTENCIL) {
        ok = resourceType == D3DRTYPE_SURFACE && SupportsDepthStencilFormat(checkFormat);
    } else if (usage & D3DUSAGE_RENDERTARGET) {
        ok = (resourceType == D3DRTYPE_SURFACE || resourceType == D3DRTYPE_TEXTURE ||
              resourceType == D3DRTYPE_CUBETEXTURE) &&
             SupportsRenderTargetFormat(checkFormat);
    } else if (resourceType == D3DRTYPE_SURFACE || resourceType == D3DRTYPE_TEXTURE ||
               resourceType == D3DRTYPE_CUBETEXTURE) {
        ok = SupportsTextureFormat(checkFormat);
    }
    return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT AdapterFactory::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT, BOOL,
                                                   D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels) {
    if (adapter != 0 || !ValidDeviceType(type)) return D3DERR_INVALIDCALL;
    if (multiSample != D3DMULTISAMPLE_NONE) return D3DERR_NOTAVAILABLE;
    if (qualityLevels) *qualityLevels = 1;
    return D3D_OK;
}

HRESULT AdapterFactory::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT,
                                               D3DFORMAT depthStencilFormat) {
    if (adapter != 0 || !ValidDeviceType(type)) return D3DERR_INVALIDCALL;
    return SupportsDepthStencilFormat(depthStencilFormat) && FormatAllowed(depthStencilFormat)
               ? D3D_OK
               : D3DERR_NOTAVAILABLE;
}

HRESULT AdapterFactory::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) {
    if (adapter != 0 || !caps || !ValidDeviceType(type)) return D3DERR_INVALIDCALL;
    if (faults_.failGetCaps) return D3DERR_NOTAVAILABLE;
    *caps = profile_.caps;
    // The device type and ordinal stored in the profile give way to the ones asked about.
    caps->DeviceType = type;
    caps->AdapterOrdinal = adapter;
    return D3D_OK;
}

HRESULT AdapterFactory::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                     D3DPRESENT_PARAMETERS* presentParameters, IDirect3DDevice9** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    // The out pointer is null by now, so each failure from here on leaves the caller without a
    // stale device.
    if (adapter != 0 || !presentParameters || !ValidDeviceType(type)) return D3DERR_INVALIDCALL;
    if (presentParameters->BackBufferCount > 3) {
        // The largest count a device accepts is handed back for a retry.
        presentParameters->BackBufferCount = 3;
        return D3DERR_INVALIDCALL;
    }
    // A counted fault: a value of 2 makes the next two calls that get this far fail, and the third
    // goes on.
    if (faults_.failCreateDevice > 0) {
        --faults_.failCreateDevice;
        return D3DERR_NOTAVAILABLE;
    }
    // Defaults go into a copy, so a refusal below leaves the caller's structure as it was.
    D3DPRESENT_PARAMETERS parameters = *presentParameters;
    if (parameters.BackBufferCount == 0) parameters.BackBufferCount = 1;
    // Filled in before the format check, so the desktop format too must be listed and not refused.
    if (parameters.BackBufferFormat == D3DFMT_UNKNOWN) parameters.BackBufferFormat = profile_.desktop.Format;
    if (!SupportsBackBufferFormat(parameters.BackBufferFormat) || !FormatAllowed(parameters.BackBufferFormat)) {
        return D3DERR_NOTAVAILABLE;
    }
    if (parameters.EnableAutoDepthStencil && (!SupportsDepthStencilFormat(parameters.AutoDepthStencilFormat) ||
                                              !FormatAllowed(parameters.AutoDepthStencilFormat))) {
        return D3DERR_NOTAVAILABLE;
    }
    if (parameters.MultiSampleType != D3DMULTISAMPLE_NONE) return D3DERR_NOTAVAILABLE;
    HRESULT result = D3D_OK;
    StateDevice* made = MakeDevice(adapter, type, focusWindow, behaviorFlags, parameters, &result);
    // A null device is a failure even if MakeDevice left a success code in result.
    if (!made) return FAILED(result) ? result : D3DERR_NOTAVAILABLE;
    // The device reports the sizes and formats it settled on (a window's size for 0).
    const D3DPRESENT_PARAMETERS& settled = made->PresentParameters();
    // The caller's other fields, the depth format among them, are not written back. The reference
    // the new device starts with passes to the caller.
    presentParameters->BackBufferCount = settled.BackBufferCount;
    presentParameters->BackBufferFormat = settled.BackBufferFormat;
    presentParameters->BackBufferWidth = settled.BackBufferWidth;
    presentParameters->BackBufferHeight = settled.BackBufferHeight;
    *device = made;
    return D3D_OK;
}
