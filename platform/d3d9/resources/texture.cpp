/*
 * Builds the surfaces for each face and level of a texture and tracks which pixels still need
 * uploading. The public methods of both texture kinds find a surface by face and level and pass
 * the work to it; its unlock then reports the written rectangle back through MarkDirty. Dirty
 * state gathers until MarkClean, which belongs after the pixels have been taken.
 */
#include "platform/d3d9/resources/texture.h"

#include <algorithm>

namespace {

// Each level halves the size but stops at 1, so a 16-wide texture at level 5 is 1 wide, not 0.
UINT LevelSize(UINT size, UINT level) { return std::max(1u, size >> level); }

}  // namespace

BaseTexture::BaseTexture(StateDevice* device, D3DRESOURCETYPE type, UINT width, UINT height, UINT levels,
                         DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : DeviceChild(device), type_(type), levels_(levels), usage_(usage), format_(format), pool_(pool) {
    const bool lockable = (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) == 0;
    for (UINT face = 0; face < Faces(); ++face) {
        for (UINT level = 0; level < levels; ++level) {
            D3DSURFACE_DESC desc;
            desc.Format = format;
            desc.Type = D3DRTYPE_SURFACE;
            desc.Usage = usage;
            desc.Pool = pool;
            desc.Width = LevelSize(width, level);
            desc.Height = LevelSize(height, level);
            auto* surface = new Surface(device, SurfaceKind::TextureLevel, desc, lockable);
            surface->SetContainer(this, face, level);
            surfaces_.push_back(surface);
        }
    }
}

BaseTexture::~BaseTexture() {
    // Detaching comes first: with the container still set, Release would go back to the texture
    // being destroyed instead of dropping the surface's own count.
    for (Surface* surface : surfaces_) {
        surface->SetContainer(nullptr, 0, 0);
        surface->Release();
    }
}

Surface* BaseTexture::SurfaceAt(UINT face, UINT level) const {
    if (face >= Faces() || level >= levels_) return nullptr;
    // With 4 levels per face, face 2 level 1 is entry 2 * 4 + 1 = 9, matching the constructor's
    // loop order.
    return surfaces_[face * levels_ + level];
}

void BaseTexture::MarkDirty() {
    dirty_ = true;
    dirtyWhole_ = true;
}

void BaseTexture::MarkDirty(UINT level, const RECT& rect) {
    if (type_ != D3DRTYPE_TEXTURE || levels_ != 1 || level != 0) {
        MarkDirty();
        return;
    }
    // The first change after MarkClean starts a new rectangle and later ones widen it: {0,0,8,8}
    // and {4,4,16,16} give {0,0,16,16}. A texture already dirty as a whole stays so.
    if (!dirty_) {
        dirtyRect_ = rect;
    } else if (!dirtyWhole_) {
        dirtyRect_ = {std::min(dirtyRect_.left, rect.left), std::min(dirtyRect_.top, rect.top),
                      std::max(dirtyRect_.right, rect.right), std::max(dirtyRect_.bottom, rect.bottom)};
    }
    dirtyWhole_ = dirtyWhole_ && dirty_;
    dirty_ = true;
}

void BaseTexture::MarkClean() {
    dirty_ = false;
    dirtyWhole_ = false;
}

HRESULT BaseTexture::LevelDesc(UINT level, D3DSURFACE_DESC* desc) const {
    const Surface* surface = SurfaceAt(0, level);
    if (!surface || !desc) return D3DERR_INVALIDCALL;
    *desc = surface->Desc();
    return D3D_OK;
}

HRESULT BaseTexture::HandOutSurface(UINT face, UINT level, IDirect3DSurface9** surface) const {
    if (!surface) return D3DERR_INVALIDCALL;
    // A bad face or level still writes null to the caller's pointer before the call fails.
    Surface* found = SurfaceAt(face, level);
    *surface = found;
    if (!found) return D3DERR_INVALIDCALL;
    // The surface has a container, so this reference is counted on the texture.
    found->AddRef();
    return D3D_OK;
}

Texture::Texture(StateDevice* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                 D3DPOOL pool)
    : BaseTexture(device, D3DRTYPE_TEXTURE, width, height, levels, usage, format, pool) {}

HRESULT Texture::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
    return HandOutSurface(0, level, surface);
}

HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    Surface* surface = SurfaceAt(0, level);
    return surface ? surface->LockRect(locked, rect, flags) : D3DERR_INVALIDCALL;
}

HRESULT Texture::UnlockRect(UINT level) {
    Surface* surface = SurfaceAt(0, level);
    return surface ? surface->UnlockRect() : D3DERR_INVALIDCALL;
}

CubeTexture::CubeTexture(StateDevice* device, UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : BaseTexture(device, D3DRTYPE_CUBETEXTURE, edge, edge, levels, usage, format, pool) {}

HRESULT CubeTexture::GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) {
    return HandOutSurface(face, level, surface);
}

HRESULT CubeTexture::LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                              DWORD flags) {
    Surface* surface = SurfaceAt(face, level);
    return surface ? surface->LockRect(locked, rect, flags) : D3DERR_INVALIDCALL;
}

HRESULT CubeTexture::UnlockRect(D3DCUBEMAP_FACES face, UINT level) {
    Surface* surface = SurfaceAt(face, level);
    return surface ? surface->UnlockRect() : D3DERR_INVALIDCALL;
}

// The two pointer types are unrelated bases of one object, so a static cast would not compile.
// Null in gives null out.
BaseTexture* AsBaseTexture(IDirect3DBaseTexture9* texture) { return dynamic_cast<BaseTexture*>(texture); }
