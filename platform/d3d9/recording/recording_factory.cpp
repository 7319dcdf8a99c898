/*
 * Puts a factory behind Direct3DCreate9 that answers as AdapterFactory does and logs its checks
 * and device creation. Each logging override calls the base first and then writes one line with
 * arguments and result, so refused calls are logged as well. Devices come from MakeDevice and get
 * the factory's own log, which puts the calls of both into one sequence.
 */
#include "platform/d3d9/recording/recording_factory.h"

#include <cstdio>

#include "platform/d3d9/d3d9.h"

RecordingDevice::RecordingDevice(AdapterFactory* factory, UINT adapter, D3DDEVTYPE type, HWND focusWindow,
                                 DWORD behaviorFlags, const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS9& caps,
                                 CallLog* log)
    : StateDevice(factory, adapter, type, focusWindow, behaviorFlags, parameters, caps) {
    // Set before the swap surfaces are made, so that anything logged while making them reaches the
    // log.
    SetCallLog(log);
    CreateSwapSurfaces();
}

RecordingFactory::RecordingFactory(const D3DCAPS9& caps, CallLog* log)
    : AdapterFactory(StandardAdapterProfile("Recording device", caps)), log_(log) {}

namespace {

// Four number slots serve all the calls, so some arguments are left out and spare slots hold 0. A
// windowed HAL check of X8R8G8B8 with an A8R8G8B8 back buffer that succeeds reads
// "CheckDeviceType(1, 22, 21, 1) = 0x00000000". A null log turns the writing off.
void Line(CallLog* log, const char* call, unsigned a, unsigned b, unsigned c, unsigned d, HRESULT result) {
    if (!log) return;
    char text[160];
    std::snprintf(text, sizeof text, "%s(%u, %u, %u, %u) = 0x%08X", call, a, b, c, d, static_cast<unsigned>(result));
    log->Add(text);
}

}  // namespace

HRESULT RecordingFactory::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                          D3DFORMAT backBufferFormat, BOOL windowed) {
    const HRESULT result = AdapterFactory::CheckDeviceType(adapter, type, displayFormat, backBufferFormat, windowed);
    Line(log_, "CheckDeviceType", type, displayFormat, backBufferFormat, static_cast<unsigned>(windowed), result);
    return result;
}

HRESULT RecordingFactory::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                            D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) {
    const HRESULT result =
        AdapterFactory::CheckDeviceFormat(adapter, type, adapterFormat, usage, resourceType, checkFormat);
    Line(log_, "CheckDeviceFormat", adapterFormat, usage, resourceType, checkFormat, result);
    return result;
}

HRESULT RecordingFactory::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                                 D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) {
    const HRESULT result =
        AdapterFactory::CheckDepthStencilMatch(adapter, type, adapterFormat, renderTargetFormat, depthStencilFormat);
    Line(log_, "CheckDepthStencilMatch", type, adapterFormat, renderTargetFormat, depthStencilFormat, result);
    return result;
}

HRESULT RecordingFactory::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) {
    const HRESULT result = AdapterFactory::GetDeviceCaps(adapter, type, caps);
    Line(log_, "GetDeviceCaps", adapter, type, 0, 0, result);
    return result;
}

HRESULT RecordingFactory::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                       D3DPRESENT_PARAMETERS* presentParameters, IDirect3DDevice9** device) {
    // Direct3D 9 may write the count it used back into the caller's structure, turning 0 into 1,
    // so the count asked for is read before the call. Null parameters are logged as 0.
    const UINT backBuffers = presentParameters ? presentParameters->BackBufferCount : 0;
    const HRESULT result =
        AdapterFactory::CreateDevice(adapter, type, focusWindow, behaviorFlags, presentParameters, device);
    Line(log_, "CreateDevice", type, behaviorFlags, backBuffers,
         presentParameters ? static_cast<unsigned>(presentParameters->Windowed) : 0, result);
    return result;
}

// The result parameter is left untouched, as new either gives a device or throws.
StateDevice* RecordingFactory::MakeDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                          const D3DPRESENT_PARAMETERS& parameters, HRESULT*) {
    return new RecordingDevice(this, adapter, type, focusWindow, behaviorFlags, parameters, Profile().caps, log_);
}

void UseRecordingDirect3D(const D3DCAPS9& caps, CallLog* log, const DeviceFaults& faults) {
    // Caps and faults are captured by copy, so the caller's own may go away or change without
    // touching later factories; of the log only the pointer is kept.
    SetDirect3DMaker([caps, log, faults](UINT) -> IDirect3D9* {
        if (faults.failCreateFactory) return nullptr;
        auto* factory = new RecordingFactory(caps, log);
        // Set before the factory is handed out, so the faults are in place for its first call.
        factory->Faults() = faults;
        return factory;
    });
}
