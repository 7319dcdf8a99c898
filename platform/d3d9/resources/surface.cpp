/*
 * Holds an image in a byte array and lends out a pointer into it between lock and unlock. The lock
 * remembers its rectangle and flags, and the unlock uses them to tell the containing texture what
 * changed. While a container is set, reference counts go to that texture, so holding a level keeps
 * the whole texture alive.
 */
#include "platform/d3d9/resources/surface.h"

#include "platform/d3d9/format_info.h"
#include "platform/d3d9/resources/texture.h"
#include "platform/d3d9/state_device.h"

Surface::Surface(StateDevice* device, SurfaceKind kind, const D3DSURFACE_DESC& desc, bool lockable)
    : DeviceChild(device),
      kind_(kind),
      desc_(desc),
      lockable_(lockable),
      pitch_(FormatPitch(desc.Format, desc.Width)),
      bytes_(FormatSurfaceBytes(desc.Format, desc.Width, desc.Height)) {}

ULONG Surface::AddRef() {
    if (container_) return container_->AddTextureRef();
    return RefCounted::AddRef();
}

ULONG Surface::Release() {
    if (container_) return container_->ReleaseTextureRef();
    return RefCounted::Release();
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* desc) { return CopyOut(desc, desc_); }

HRESULT Surface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    // One lock at a time: a second one fails until UnlockRect clears the flag.
    if (!locked || locked_ || !lockable_) return D3DERR_INVALIDCALL;
    long left = 0, top = 0;
    lockedRect_ = {0, 0, static_cast<long>(desc_.Width), static_cast<long>(desc_.Height)};
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > static_cast<long>(desc_.Width) ||
            rect->bottom > static_cast<long>(desc_.Height) || rect->left >= rect->right ||
            rect->top >= rect->bottom) {
            return D3DERR_INVALIDCALL;
        }
        left = rect->left;
        top = rect->top;
        lockedRect_ = *rect;
    }
    if (kind_ == SurfaceKind::RenderTarget && Owner()) Owner()->ReadTargetPixels(this);
    const FormatInfo* info = FindFormatInfo(desc_.Format);
    size_t offset = 0;
    // Block formats are addressed in 4x4 blocks: with 8-byte blocks, left 8 and top 4 give one
    // pitch plus 16 bytes.
    if (info && info->blockBytes) {
        offset = static_cast<size_t>(top / 4) * pitch_ + static_cast<size_t>(left / 4) * info->blockBytes;
    } else if (info) {
        offset = static_cast<size_t>(top) * pitch_ + static_cast<size_t>(left) * (info->bitsPerPixel / 8);
    }
    locked->Pitch = static_cast<INT>(pitch_);
    locked->pBits = bytes_.empty() ? nullptr : bytes_.data() + offset;
    locked_ = true;
    lockFlags_ = flags;
    return D3D_OK;
}

HRESULT Surface::UnlockRect() {
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    // A read-only lock promises unchanged pixels, so it causes no new upload.
    if (container_ && !(lockFlags_ & D3DLOCK_READONLY)) container_->MarkDirty(level_, lockedRect_);
    return D3D_OK;
}

void Surface::SetContainer(BaseTexture* texture, UINT face, UINT level) {
    container_ = texture;
    face_ = face;
    level_ = level;
}
