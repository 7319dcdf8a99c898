// The device facet of the frame: the device's own queries, reset, scenes,
// clearing and presenting.

#include "platform/d3d9/state_device.h"

#include "platform/d3d9/adapter_factory.h"
#include "platform/d3d9/device_bindings.h"
#include "platform/d3d9/format_info.h"

using namespace device_bindings;

HRESULT StateDevice::TestCooperativeLevel() {
    const DeviceFaults& faults = Faults();
    HRESULT result = D3D_OK;
    if (faults.lost) result = faults.resettable ? D3DERR_DEVICENOTRESET : D3DERR_DEVICELOST;
    // The backend is asked last and overrides the result above: even when the faults say the
    // device is ready for a reset, a lost backend still reports D3DERR_DEVICELOST.
    if (BackendLost()) result = D3DERR_DEVICELOST;
    Note("TestCooperativeLevel() = 0x%08X", static_cast<unsigned>(result));
    return result;
}

UINT StateDevice::GetAvailableTextureMem() {
    Note("GetAvailableTextureMem()");
    // A fixed 256 MB, whatever has been created so far.
    return 256u * 1024u * 1024u;
}

HRESULT StateDevice::GetDirect3D(IDirect3D9** d3d) {
    Note("GetDirect3D()");
    return HandOut(d3d, factory_);
}

HRESULT StateDevice::GetDeviceCaps(D3DCAPS9* caps) {
    Note("GetDeviceCaps()");
    return CopyOut(caps, caps_);
}

HRESULT StateDevice::GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) {
    Note("GetDisplayMode(%u)", swapChain);
    // Swap chain 0 is the only one accepted. The mode is built from the back buffer's size and
    // format, with a constant refresh rate of 60.
    if (swapChain != 0 || !mode) return D3DERR_INVALIDCALL;
    *mode = {parameters_.BackBufferWidth, parameters_.BackBufferHeight, 60, parameters_.BackBufferFormat};
    return D3D_OK;
}

HRESULT StateDevice::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) {
    Note("GetCreationParameters()");
    return CopyOut(parameters, creation_);
}

HRESULT StateDevice::Reset(D3DPRESENT_PARAMETERS* presentParameters) {
    // Tested before the logging, because the log line reads the fields.
    if (!presentParameters) return D3DERR_INVALIDCALL;
    Note("Reset(%u, %u, %u, %u, %d, %d, %u)", presentParameters->BackBufferWidth,
                presentParameters->BackBufferHeight, static_cast<unsigned>(presentParameters->BackBufferFormat),
                presentParameters->BackBufferCount, presentParameters->Windowed,
                presentParameters->EnableAutoDepthStencil,
                static_cast<unsigned>(presentParameters->AutoDepthStencilFormat));
    DeviceFaults& faults = Faults();
    // A lost device can be reset only once TestCooperativeLevel would answer D3DERR_DEVICENOTRESET
    // as far as the faults go. A device that is not lost may be reset at any time.
    if (faults.lost && !faults.resettable) return D3DERR_DEVICELOST;
    // Counts down the resets that still have to fail: with 2, this call and the next one that gets
    // here fail, and the third goes on. Nothing else changes on such a failure.
    if (faults.failReset > 0) {
        --faults.failReset;
        return D3DERR_INVALIDCALL;
    }
    // Resources of the default pool must be released first.
    for (DeviceChild* child : children_) {
        auto* texture = dynamic_cast<BaseTexture*>(child);
        if (texture && texture->Pool() == D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
        auto* vb = dynamic_cast<VertexBuffer*>(child);
        if (vb && vb->Desc().Pool == D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
        auto* ib = dynamic_cast<IndexBuffer*>(child);
        if (ib && ib->Desc().Pool == D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
        auto* surface = dynamic_cast<Surface*>(child);
        // The back buffer and the automatic depth surface are exempt because this method releases
        // them itself. A surface with a container is left to the pool test of its texture.
        if (surface && surface != backBuffer_ && surface != autoDepth_ && !surface->Container() &&
            surface->Desc().Pool == D3DPOOL_DEFAULT) {
            return D3DERR_INVALIDCALL;
        }
    }
    // The checks and defaults work on a copy, so a refused reset changes neither the caller's
    // structure nor parameters_.
    D3DPRESENT_PARAMETERS parameters = *presentParameters;
    if (parameters.BackBufferFormat == D3DFMT_UNKNOWN) parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    if (!SupportsBackBufferFormat(parameters.BackBufferFormat) || !factory_->FormatAllowed(parameters.BackBufferFormat) ||
        (parameters.EnableAutoDepthStencil && !SupportsDepthStencilFormat(parameters.AutoDepthStencilFormat))) {
        return D3DERR_INVALIDCALL;
    }
    // A size of 0 keeps the current one, each side on its own: 0 by 600 on a device of 800 by 480
    // gives 800 by 600.
    if (parameters.BackBufferWidth == 0) parameters.BackBufferWidth = parameters_.BackBufferWidth;
    if (parameters.BackBufferHeight == 0) parameters.BackBufferHeight = parameters_.BackBufferHeight;
    if (parameters.BackBufferCount == 0) parameters.BackBufferCount = 1;
    // The checks end here, so a refused reset leaves bindings and surfaces in place. From this
    // point the old surfaces are given up, and the pointers are cleared so that nothing reaches
    // them.
    ReleaseBindings();
    if (backBuffer_) backBuffer_->Release();
    if (autoDepth_) autoDepth_->Release();
    backBuffer_ = autoDepth_ = nullptr;
    parameters_ = parameters;
    const HRESULT result = BackendReset(parameters_);
    // A backend failure returns before new surfaces exist and before the fault flags are cleared,
    // so a device lost through the faults stays lost until a later reset succeeds.
    if (FAILED(result)) return result;
    ResetStateToDefaults();
    CreateSwapSurfaces();
    faults.lost = false;
    faults.resettable = false;
    // A scene left open before the reset is forgotten, so the next BeginScene succeeds.
    inScene_ = false;
    *presentParameters = parameters_;
    return D3D_OK;
}

HRESULT StateDevice::Present(const RECT*, const RECT*, HWND, const void*) {
    Note("Present()");
    // Unlike the draws and Clear, which report success on a lost device, Present returns the loss.
    // It is tested before the open scene, so the loss wins when both apply.
    if (Faults().lost || BackendLost()) return D3DERR_DEVICELOST;
    if (inScene_) return D3DERR_INVALIDCALL;
    return BackendPresent();
}

HRESULT StateDevice::GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface) {
    Note("GetBackBuffer(%u, %u)", swapChain, index);
    // Reset raises a count of 0 to 1, which keeps index 0 valid afterwards.
    if (swapChain != 0 || index >= parameters_.BackBufferCount) return D3DERR_INVALIDCALL;
    return HandOut(surface, backBuffer_);
}

HRESULT StateDevice::BeginScene() {
    Note("BeginScene()");
    // Scenes do not nest: a second BeginScene without EndScene fails and leaves the first one
    // open.
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT StateDevice::EndScene() {
    Note("EndScene()");
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return D3D_OK;
}

HRESULT StateDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
    Note("Clear(%u, %u, 0x%08X, %g, %u)", count, flags, color, static_cast<double>(z), stencil);
    if ((count > 0 && !rects) || (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0) {
        return D3DERR_INVALIDCALL;
    }
    // Depth and stencil clears need a bound surface. This test has to stay ahead of the next one,
    // which reads that surface's format and refuses a stencil clear on a format without stencil,
    // such as D3DFMT_D16.
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !state_.depthStencil) return D3DERR_INVALIDCALL;
    if ((flags & D3DCLEAR_STENCIL) && !FindFormatInfo(state_.depthStencil->Desc().Format)->stencil) {
        return D3DERR_INVALIDCALL;
    }
    // The arguments are checked first, so a wrong call fails even on a lost device, while a valid
    // one succeeds without clearing.
    if (Faults().lost || BackendLost()) return D3D_OK;
    return BackendClear(count, rects, flags, color, z, stencil);
}
