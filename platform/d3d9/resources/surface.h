#pragma once

#include <vector>

#include "platform/d3d9/resources/ref_counted.h"

// Where a surface's pixels live.
enum class SurfaceKind {
    Memory,        // system-memory, scratch or offscreen plain surface
    TextureLevel,  // one level (or cube face level) of a texture
    RenderTarget,  // stand-alone colour target or the back buffer
    DepthStencil,
};

class BaseTexture;

// A surface of pixels in system memory. Texture levels forward their reference
// count to their texture; targets read back their pixels from the device on lock.
class Surface final : public RefCounted<IDirect3DSurface9>, public DeviceChild {
public:
    Surface(StateDevice* device, SurfaceKind kind, const D3DSURFACE_DESC& desc, bool lockable);

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetOwnerInterface(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    void SetContainer(BaseTexture* texture, UINT face, UINT level);
    BaseTexture* Container() const { return container_; }
    UINT Face() const { return face_; }
    UINT Level() const { return level_; }
    SurfaceKind Kind() const { return kind_; }
    const D3DSURFACE_DESC& Desc() const { return desc_; }
    UINT Pitch() const { return pitch_; }
    std::vector<BYTE>& Bytes() { return bytes_; }
    bool Locked() const { return locked_; }

private:
    SurfaceKind kind_;
    D3DSURFACE_DESC desc_;
    bool lockable_;
    UINT pitch_;
    std::vector<BYTE> bytes_;
    bool locked_ = false;
    DWORD lockFlags_ = 0;
    RECT lockedRect_{};
    BaseTexture* container_ = nullptr;
    UINT face_ = 0;
    UINT level_ = 0;
};
