#pragma once

#include <string>
#include <vector>

#include "platform/d3d9/device_faults.h"
#include "platform/d3d9/resources/ref_counted.h"

class StateDevice;

// What the single adapter of a factory reports.
struct AdapterProfile {
    std::string description;
    std::vector<D3DDISPLAYMODE> modes;
    D3DDISPLAYMODE desktop;
    D3DCAPS9 caps;
};

// The adapter set-up every factory of the layer shares: 640x480 to 1920x1080
// in X8R8G8B8 and R5G6B5 at 60 Hz, the desktop in X8R8G8B8.
AdapterProfile StandardAdapterProfile(const std::string& description, const D3DCAPS9& caps);

// Which format passes which check. The table holds for every device of the layer.
bool SupportsDisplayFormat(D3DFORMAT format);
bool SupportsBackBufferFormat(D3DFORMAT format);
bool SupportsTextureFormat(D3DFORMAT format);
bool SupportsRenderTargetFormat(D3DFORMAT format);
bool SupportsDepthStencilFormat(D3DFORMAT format);

// The IDirect3D9 object of the layer: one adapter, its modes and the format
// table; devices come from the derived factory.
class AdapterFactory : public RefCounted<IDirect3D9> {
public:
    explicit AdapterFactory(AdapterProfile profile);

    DeviceFaults& Faults() { return faults_; }
    const AdapterProfile& Profile() const { return profile_; }
    // Whether the format passes the format checks, refusals injected by a test included.
    bool FormatAllowed(D3DFORMAT format) const;

    UINT GetAdapterCount() override { return 1; }
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) override;
    UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override;
    HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* out) override;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                            BOOL windowed) override;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override;
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSample, DWORD* qualityLevels) override;
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* presentParameters, IDirect3DDevice9** device) override;

protected:
    // Makes the device for checked arguments; null with a result code on failure.
    virtual StateDevice* MakeDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                    const D3DPRESENT_PARAMETERS& parameters, HRESULT* result) = 0;

private:
    bool ValidDeviceType(D3DDEVTYPE type) const;

    AdapterProfile profile_;
    DeviceFaults faults_;
};
