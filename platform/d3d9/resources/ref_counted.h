#pragma once

#include <memory>

#include "platform/d3d9/d3d9_interfaces.h"

class StateDevice;

// Writes a value to a caller's out pointer; a null pointer is an invalid call.
template <class T>
HRESULT CopyOut(T* out, const T& value) {
    if (!out) return D3DERR_INVALIDCALL;
    *out = value;
    return D3D_OK;
}

// Storage a device backend attaches to a resource (for instance its GL object);
// destroyed with the resource.
struct GpuObject {
    virtual ~GpuObject() = default;
};

// The reference count shared by every object of the layer: a new object holds
// one reference; the last Release deletes it.
template <class Interface>
class RefCounted : public Interface {
public:
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    ULONG RefCount() const { return refs_; }

private:
    ULONG refs_ = 1;
};

// A counted object made by a device. The device tracks its live objects and
// forgets them when they die; a device destroyed first detaches them.
class DeviceChild {
public:
    explicit DeviceChild(StateDevice* device);
    virtual ~DeviceChild();
    DeviceChild(const DeviceChild&) = delete;
    DeviceChild& operator=(const DeviceChild&) = delete;

    StateDevice* Owner() const { return device_; }
    void Detach();
    HRESULT GetOwnerInterface(IDirect3DDevice9** device);

    std::unique_ptr<GpuObject> gpu;

private:
    StateDevice* device_;
};
