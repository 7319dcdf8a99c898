#pragma once

#include <memory>
#include <span>

#include "platform/d3d9/resources/ref_counted.h"

// Bytes of a vertex or index buffer and the range written since the backend's
// last upload.
class BufferStore {
public:
    // A buffer's bytes at creation. A dynamic buffer's are undefined until a
    // lock writes them, so they are neither filled nor uploaded: its pages
    // are touched only as its locks write them. Any other buffer starts
    // zero-filled and dirty throughout.
    enum class Start { kZeroed, kUndefined };

    BufferStore(UINT size, Start start);

    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT Unlock();

    std::span<const BYTE> Bytes() const { return {bytes_.get(), size_}; }
    // False for a dynamic buffer: only the bytes its locks wrote are defined,
    // and an upload after a discard need only copy the dirty range.
    bool Defined() const { return defined_; }
    bool Locked() const { return locked_; }
    bool HasDirtyRange() const { return dirtyEnd_ > dirtyBegin_; }
    UINT DirtyBegin() const { return dirtyBegin_; }
    UINT DirtyEnd() const { return dirtyEnd_; }
    // True when the last write lock discarded the contents.
    bool Discarded() const { return discarded_; }
    // True when every write since the last upload came through no-overwrite
    // locks: the writer promised not to touch bytes a queued draw still reads,
    // so the backend may write the dirty range without waiting for the draws.
    bool NoOverwriteOnly() const { return noOverwriteOnly_; }
    void MarkClean();

private:
    void MarkAllDirty();

    std::unique_ptr<BYTE[]> bytes_;
    UINT size_;
    bool defined_;
    bool locked_ = false;
    DWORD lockFlags_ = 0;
    UINT lockBegin_ = 0, lockEnd_ = 0;
    UINT dirtyBegin_ = 0, dirtyEnd_ = 0;
    bool discarded_ = false;
    bool noOverwriteOnly_ = false;
};

// A vertex or index buffer: its description and the bytes it stores.
template <class Interface, class Description, D3DRESOURCETYPE kType>
class BufferObject final : public RefCounted<Interface>, public DeviceChild {
public:
    BufferObject(StateDevice* device, const Description& desc)
        : DeviceChild(device),
          desc_(desc),
          store_(desc.Size, desc.Usage & D3DUSAGE_DYNAMIC ? BufferStore::Start::kUndefined : BufferStore::Start::kZeroed) {}

    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetOwnerInterface(device); }
    D3DRESOURCETYPE GetType() override { return kType; }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override { return store_.Lock(offset, size, data, flags); }
    HRESULT Unlock() override { return store_.Unlock(); }
    HRESULT GetDesc(Description* desc) override { return CopyOut(desc, desc_); }

    BufferStore& Store() { return store_; }
    const BufferStore& Store() const { return store_; }
    const Description& Desc() const { return desc_; }

private:
    Description desc_;
    BufferStore store_;
};

using VertexBuffer = BufferObject<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC, D3DRTYPE_VERTEXBUFFER>;
using IndexBuffer = BufferObject<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC, D3DRTYPE_INDEXBUFFER>;
