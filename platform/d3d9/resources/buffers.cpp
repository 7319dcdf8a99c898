/*
 * Keeps a buffer's bytes in memory and one dirty range over the writes since MarkClean. Lock notes
 * range and flags; Unlock merges them.
 */
#include "platform/d3d9/resources/buffers.h"

#include <algorithm>

BufferStore::BufferStore(UINT size, Start start)
    : bytes_(start == Start::kZeroed ? std::make_unique<BYTE[]>(size) : std::make_unique_for_overwrite<BYTE[]>(size)),
      size_(size),
      defined_(start == Start::kZeroed) {
    if (defined_) MarkAllDirty();
}

HRESULT BufferStore::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    if (!data || locked_) return D3DERR_INVALIDCALL;
    const UINT total = size_;
    if (offset > total) return D3DERR_INVALIDCALL;
    // A size of 0 locks from the offset to the end.
    const UINT length = size == 0 ? total - offset : size;
    // Compared by subtraction, as offset + length could wrap: 60 + 0xFFFFFFF0 is 44, which would
    // pass for a size of 100.
    if (length > total - offset) return D3DERR_INVALIDCALL;
    locked_ = true;
    lockFlags_ = flags;
    lockBegin_ = offset;
    lockEnd_ = offset + length;
    *data = size_ == 0 ? nullptr : bytes_.get() + offset;
    return D3D_OK;
}

HRESULT BufferStore::Unlock() {
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    if (lockFlags_ & D3DLOCK_READONLY) return D3D_OK;
    if (lockFlags_ & D3DLOCK_DISCARD) discarded_ = true;
    // A discard wins over a no-overwrite given with it.
    const bool noOverwrite = (lockFlags_ & (D3DLOCK_NOOVERWRITE | D3DLOCK_DISCARD)) == D3DLOCK_NOOVERWRITE;
    if (HasDirtyRange()) {
        noOverwriteOnly_ = noOverwriteOnly_ && noOverwrite;
        // One range covers both writes and the gap between: 0-16 and 64-80 become 0-80.
        dirtyBegin_ = std::min(dirtyBegin_, lockBegin_);
        dirtyEnd_ = std::max(dirtyEnd_, lockEnd_);
    } else {
        // The first write sets the flag outright, since MarkClean leaves it false.
        noOverwriteOnly_ = noOverwrite;
        dirtyBegin_ = lockBegin_;
        dirtyEnd_ = lockEnd_;
    }
    return D3D_OK;
}

void BufferStore::MarkClean() {
    dirtyBegin_ = dirtyEnd_ = 0;
    discarded_ = false;
    noOverwriteOnly_ = false;
}

void BufferStore::MarkAllDirty() {
    dirtyBegin_ = 0;
    dirtyEnd_ = size_;
    noOverwriteOnly_ = false;
}
