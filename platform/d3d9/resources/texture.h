#pragma once

#include <memory>
#include <vector>

#include "platform/d3d9/resources/surface.h"

// Shared part of 2-D and cube textures: the level surfaces of each face and a
// flag telling the backend that the pixels changed since the last upload,
// with the rectangle they changed in when only level 0 of a 2-D texture of
// one level was written through locks of rectangles.
class BaseTexture : public DeviceChild {
public:
    BaseTexture(StateDevice* device, D3DRESOURCETYPE type, UINT width, UINT height, UINT levels, DWORD usage,
                D3DFORMAT format, D3DPOOL pool);
    ~BaseTexture() override;

    virtual IDirect3DBaseTexture9* Interface() = 0;
    virtual ULONG AddTextureRef() = 0;
    virtual ULONG ReleaseTextureRef() = 0;

    D3DRESOURCETYPE ResourceType() const { return type_; }
    UINT Faces() const { return type_ == D3DRTYPE_CUBETEXTURE ? 6 : 1; }
    UINT Levels() const { return levels_; }
    DWORD Usage() const { return usage_; }
    D3DFORMAT Format() const { return format_; }
    D3DPOOL Pool() const { return pool_; }
    Surface* SurfaceAt(UINT face, UINT level) const;
    bool Dirty() const { return dirty_; }
    // The rectangle holding every change since the last upload; null when
    // the whole texture is to be taken again.
    const RECT* DirtyRect() const { return dirty_ && !dirtyWhole_ ? &dirtyRect_ : nullptr; }
    void MarkDirty();
    // A change within the rectangle of one level of one face.
    void MarkDirty(UINT level, const RECT& rect);
    void MarkClean();

protected:
    HRESULT LevelDesc(UINT level, D3DSURFACE_DESC* desc) const;
    HRESULT HandOutSurface(UINT face, UINT level, IDirect3DSurface9** surface) const;

private:
    D3DRESOURCETYPE type_;
    UINT levels_;
    DWORD usage_;
    D3DFORMAT format_;
    D3DPOOL pool_;
    std::vector<Surface*> surfaces_;  // face-major; owned, deleted with the texture
    bool dirty_ = true;
    bool dirtyWhole_ = true;
    RECT dirtyRect_{};
};

class Texture final : public RefCounted<IDirect3DTexture9>, public BaseTexture {
public:
    Texture(StateDevice* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetOwnerInterface(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() override { return Levels(); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override { return LevelDesc(level, desc); }
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    IDirect3DBaseTexture9* Interface() override { return this; }
    ULONG AddTextureRef() override { return AddRef(); }
    ULONG ReleaseTextureRef() override { return Release(); }
};

class CubeTexture final : public RefCounted<IDirect3DCubeTexture9>, public BaseTexture {
public:
    CubeTexture(StateDevice* device, UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    HRESULT GetDevice(IDirect3DDevice9** device) override { return GetOwnerInterface(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_CUBETEXTURE; }
    DWORD GetLevelCount() override { return Levels(); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override { return LevelDesc(level, desc); }
    HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                     DWORD flags) override;
    HRESULT UnlockRect(D3DCUBEMAP_FACES face, UINT level) override;

    IDirect3DBaseTexture9* Interface() override { return this; }
    ULONG AddTextureRef() override { return AddRef(); }
    ULONG ReleaseTextureRef() override { return Release(); }
};

// The layer's own texture object behind an interface pointer, or null for a foreign one.
BaseTexture* AsBaseTexture(IDirect3DBaseTexture9* texture);
