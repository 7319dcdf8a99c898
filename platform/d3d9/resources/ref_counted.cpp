/*
 * Registers a resource with its device for as long as it lives, or until Detach cuts the link.
 */
#include "platform/d3d9/resources/ref_counted.h"

#include "platform/d3d9/state_device.h"

DeviceChild::DeviceChild(StateDevice* device) : device_(device) {
    if (device_) device_->RegisterChild(this);
}

DeviceChild::~DeviceChild() {
    if (device_) device_->ForgetChild(this);
}

void DeviceChild::Detach() {
    device_ = nullptr;
    // Backend storage goes now, as the resource itself may outlive the device.
    gpu.reset();
}

HRESULT DeviceChild::GetOwnerInterface(IDirect3DDevice9** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = device_;
    if (!device_) return D3DERR_INVALIDCALL;
    device_->AddRef();
    return D3D_OK;
}
