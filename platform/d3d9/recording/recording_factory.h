#pragma once

#include "platform/d3d9/adapter_factory.h"
#include "platform/d3d9/call_log.h"
#include "platform/d3d9/state_device.h"

// The device of unit tests: it keeps every state as a real device would, draws
// nothing and writes each call with its arguments to the log.
class RecordingDevice final : public StateDevice {
public:
    RecordingDevice(AdapterFactory* factory, UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                    const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS9& caps, CallLog* log);
};

// The factory of recording devices: reports the caps profile the test chose,
// logs its own checks and creation, and takes injected faults (Faults()).
class RecordingFactory final : public AdapterFactory {
public:
    RecordingFactory(const D3DCAPS9& caps, CallLog* log);

    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                            BOOL windowed) override;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override;
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* presentParameters, IDirect3DDevice9** device) override;

protected:
    StateDevice* MakeDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                            const D3DPRESENT_PARAMETERS& parameters, HRESULT* result) override;

private:
    CallLog* log_;
};

// Installs a maker of recording factories behind Direct3DCreate9 (null when the
// faults ask creation to fail); the log must outlive the factories made.
void UseRecordingDirect3D(const D3DCAPS9& caps, CallLog* log, const DeviceFaults& faults = {});
