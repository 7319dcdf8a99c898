#pragma once

#include <vector>

#include "platform/d3d9/resources/ref_counted.h"

// Bytes of a vertex or index buffer and the range written since the backend's
// last upload.
class BufferStore {
public:
    explicit BufferStore(UINT size) : bytes_(size) {}

    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT Unlock();

    const std::vector<BYTE>& Bytes() const { return bytes_; }
    bool Locked() const { return locked_; }
    bool HasDirtyRange() const { return dirtyEnd_ > dirtyBegin_; }
    UINT DirtyBegin() const { return dirtyBegin_; }
    UINT DirtyEnd() const { return dirtyEnd_; }
    // True when the last write lock discarded the contents.
    bool Discarded() const { return discarded_; }
    void MarkClean();
    void MarkAllDirty();

private:
    std::vector<BYTE> bytes_;
    bool locked_ = false;
    DWORD lockFlags_ = 0;
    UINT lockBegin_ = 0, lockEnd_ = 0;
    UINT dirtyBegin_ = 0, dirtyEnd_ = 0;
    bool discarded_ = false;
};

class VertexBuffer final : public RefCounted<IDirect3DVertexBuffer9>, public DeviceChild {
public:
    VertexBuffer(StateDevice* device, const D3DVERTEXBUFFER_DESC& desc);

    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetOwnerInterface(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override { return store_.Lock(offset, size, data, flags); }
    HRESULT Unlock() override { return store_.Unlock(); }
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

    BufferStore& Store() { return store_; }
    const D3DVERTEXBUFFER_DESC& Desc() const { return desc_; }

private:
    D3DVERTEXBUFFER_DESC desc_;
    BufferStore store_;
};

class IndexBuffer final : public RefCounted<IDirect3DIndexBuffer9>, public DeviceChild {
public:
    IndexBuffer(StateDevice* device, const D3DINDEXBUFFER_DESC& desc);

    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetOwnerInterface(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override { return store_.Lock(offset, size, data, flags); }
    HRESULT Unlock() override { return store_.Unlock(); }
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;

    BufferStore& Store() { return store_; }
    const D3DINDEXBUFFER_DESC& Desc() const { return desc_; }

private:
    D3DINDEXBUFFER_DESC desc_;
    BufferStore store_;
};
