// The device facet of resources: textures, buffers, surfaces, vertex
// declarations and programs, and copies between surfaces.

#include "platform/d3d9/state_device.h"

#include <cstring>

#include "platform/d3d9/adapter_factory.h"
#include "platform/d3d9/format_info.h"
#include "platform/d3d9/shader/shader_parser.h"
#include "platform/d3d9/vertex_layout.h"

namespace {

// Hands out the resource make() builds when the checks passed; otherwise
// clears the out pointer and returns their failure.
template <class Out, class Make>
HRESULT HandOutCreated(HRESULT result, Out** out, Make make) {
    // The make function runs only after success, so a failed call allocates nothing. A null out
    // pointer is allowed only together with a failure, which the callers ensure by testing it
    // before they get here.
    if (FAILED(result)) {
        if (out) *out = nullptr;
        return result;
    }
    *out = make();
    return D3D_OK;
}

// Mip levels a texture gets: all of them for 0 or more than the full chain.
UINT ClampedLevelCount(UINT levels, UINT width, UINT height) {
    // A texture of 256 by 64 has a full chain of 9 levels, so a request for 0 or 20 gives 9, and a
    // request for 4 stays 4.
    const UINT full = FullMipLevelCount(width, height);
    return levels == 0 || levels > full ? full : levels;
}

// The failure of a resource that does not fit in its pool's memory.
HRESULT PoolOutOfMemory(D3DPOOL pool) { return pool == D3DPOOL_DEFAULT ? D3DERR_OUTOFVIDEOMEMORY : E_OUTOFMEMORY; }

}  // namespace

bool StateDevice::TextureFormatUsable(DWORD usage, D3DFORMAT format) const {
    // The usage picks the list of supported formats: one that can be sampled may still be refused
    // as a render target. The factory's own permission is needed in both cases.
    return factory_->FormatAllowed(format) &&
           ((usage & D3DUSAGE_RENDERTARGET) ? SupportsRenderTargetFormat(format) : SupportsTextureFormat(format));
}

HRESULT StateDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                   D3DPOOL pool, IDirect3DTexture9** texture, void*) {
    HRESULT result = D3D_OK;
    // The first failure decides the result: arguments, then format, then memory. An invalid call
    // is therefore never reported as out of memory. Render target textures are accepted only in
    // the default pool.
    if (!texture || width == 0 || height == 0 || width > caps_.MaxTextureWidth || height > caps_.MaxTextureHeight ||
        pool > D3DPOOL_SCRATCH || ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT)) {
        result = D3DERR_INVALIDCALL;
    } else if (!TextureFormatUsable(usage, format)) {
        result = D3DERR_INVALIDCALL;
    } else if (OutOfMemory()) {
        result = PoolOutOfMemory(pool);
    }
    // Clamped before the logging, so the log and the texture both carry the actual level count
    // instead of the 0 an application may pass.
    levels = ClampedLevelCount(levels, width, height);
    Note("CreateTexture(%u, %u, %u, 0x%X, %u, %u) = 0x%08X", width, height, levels, usage,
                static_cast<unsigned>(format), static_cast<unsigned>(pool), static_cast<unsigned>(result));
    return HandOutCreated(result, texture,
                          [&] { return new Texture(this, width, height, levels, usage, format, pool); });
}

HRESULT StateDevice::CreateCubeTexture(UINT edgeLength, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                       IDirect3DCubeTexture9** texture, void*) {
    HRESULT result = D3D_OK;
    // One edge stands for both sides, so the width limit alone is enough, and the mip chain is
    // that of a square: an edge of 128 allows up to 8 levels.
    if (!texture || edgeLength == 0 || edgeLength > caps_.MaxTextureWidth ||
        ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT)) {
        result = D3DERR_INVALIDCALL;
    } else if (!TextureFormatUsable(usage, format)) {
        result = D3DERR_INVALIDCALL;
    } else if (OutOfMemory()) {
        result = PoolOutOfMemory(pool);
    }
    levels = ClampedLevelCount(levels, edgeLength, edgeLength);
    Note("CreateCubeTexture(%u, %u, 0x%X, %u, %u) = 0x%08X", edgeLength, levels, usage,
                static_cast<unsigned>(format), static_cast<unsigned>(pool), static_cast<unsigned>(result));
    return HandOutCreated(result, texture,
                          [&] { return new CubeTexture(this, edgeLength, levels, usage, format, pool); });
}

HRESULT StateDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                        IDirect3DVertexBuffer9** buffer, void*) {
    HRESULT result = D3D_OK;
    // A buffer with a vertex format must have room for at least one whole vertex. Position plus
    // diffuse colour takes 16 bytes, so a length of 12 fails. With fvf 0 every length above 0
    // passes.
    if (!buffer || length == 0 || (fvf != 0 && length < FVFVertexSize(fvf))) {
        result = D3DERR_INVALIDCALL;
    } else if (OutOfMemory()) {
        result = PoolOutOfMemory(pool);
    }
    Note("CreateVertexBuffer(%u, 0x%X, 0x%X, %u) = 0x%08X", length, usage, fvf, static_cast<unsigned>(pool),
                static_cast<unsigned>(result));
    // The description is filled even after a failure, which does no harm: the lambda reading it
    // runs only when the checks passed.
    D3DVERTEXBUFFER_DESC desc;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Size = length;
    desc.FVF = fvf;
    return HandOutCreated(result, buffer, [&] { return new VertexBuffer(this, desc); });
}

HRESULT StateDevice::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                       IDirect3DIndexBuffer9** buffer, void*) {
    HRESULT result = D3D_OK;
    // DrawIndexedPrimitive treats every format other than D3DFMT_INDEX32 as 2 bytes per index, so
    // it relies on other formats being refused here.
    if (!buffer || length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)) {
        result = D3DERR_INVALIDCALL;
    } else if (OutOfMemory()) {
        result = PoolOutOfMemory(pool);
    }
    Note("CreateIndexBuffer(%u, 0x%X, %u, %u) = 0x%08X", length, usage, static_cast<unsigned>(format),
                static_cast<unsigned>(pool), static_cast<unsigned>(result));
    D3DINDEXBUFFER_DESC desc;
    desc.Format = format;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Size = length;
    return HandOutCreated(result, buffer, [&] { return new IndexBuffer(this, desc); });
}

HRESULT StateDevice::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                        DWORD, BOOL lockable, IDirect3DSurface9** surface, void*) {
    HRESULT result = D3D_OK;
    // Multisampled targets are refused outright, whatever the format.
    if (!surface || width == 0 || height == 0 || multiSample != D3DMULTISAMPLE_NONE ||
        !SupportsRenderTargetFormat(format) || !factory_->FormatAllowed(format)) {
        result = D3DERR_INVALIDCALL;
    } else if (OutOfMemory()) {
        // The call takes no pool, so running out of memory is always reported as a lack of video
        // memory.
        result = D3DERR_OUTOFVIDEOMEMORY;
    }
    Note("CreateRenderTarget(%u, %u, %u, %d) = 0x%08X", width, height, static_cast<unsigned>(format),
                lockable, static_cast<unsigned>(result));
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Width = width;
    desc.Height = height;
    // BOOL is an integer, and any value other than 0 counts as lockable.
    return HandOutCreated(result, surface,
                          [&] { return new Surface(this, SurfaceKind::RenderTarget, desc, lockable != 0); });
}

HRESULT StateDevice::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                               D3DMULTISAMPLE_TYPE multiSample, DWORD, BOOL discard,
                                               IDirect3DSurface9** surface, void*) {
    HRESULT result = D3D_OK;
    // The same checks as for a render target, but against the depth and stencil formats.
    if (!surface || width == 0 || height == 0 || multiSample != D3DMULTISAMPLE_NONE ||
        !SupportsDepthStencilFormat(format) || !factory_->FormatAllowed(format)) {
        result = D3DERR_INVALIDCALL;
    } else if (OutOfMemory()) {
        result = D3DERR_OUTOFVIDEOMEMORY;
    }
    Note("CreateDepthStencilSurface(%u, %u, %u, %u, %d) = 0x%08X", width, height,
                static_cast<unsigned>(format), static_cast<unsigned>(multiSample), discard,
                static_cast<unsigned>(result));
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = D3DUSAGE_DEPTHSTENCIL;
    desc.Width = width;
    desc.Height = height;
    // The last argument makes the surface not lockable. Render targets leave that to the caller,
    // and plain surfaces are always lockable.
    return HandOutCreated(result, surface, [&] { return new Surface(this, SurfaceKind::DepthStencil, desc, false); });
}

HRESULT StateDevice::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                                 IDirect3DSurface9** surface, void*) {
    HRESULT result = D3D_OK;
    // Looking up the format doubles as the test that it is known. UpdateSurface depends on this,
    // since it reads the bits per pixel of its source without testing the lookup again. Depth
    // formats belong to CreateDepthStencilSurface.
    if (!surface || width == 0 || height == 0 || pool == D3DPOOL_MANAGED || !FindFormatInfo(format) ||
        IsDepthFormat(format) || !factory_->FormatAllowed(format)) {
        result = D3DERR_INVALIDCALL;
    } else if (OutOfMemory()) {
        result = E_OUTOFMEMORY;
    }
    Note("CreateOffscreenPlainSurface(%u, %u, %u, %u) = 0x%08X", width, height,
                static_cast<unsigned>(format), static_cast<unsigned>(pool), static_cast<unsigned>(result));
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Pool = pool;
    desc.Width = width;
    desc.Height = height;
    return HandOutCreated(result, surface, [&] { return new Surface(this, SurfaceKind::Memory, desc, true); });
}

HRESULT StateDevice::UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                                   const POINT* destPoint) {
    Note("UpdateSurface()");
    // The cast gives null both for a null pointer and for a surface of another class, so one test
    // covers both.
    auto* from = dynamic_cast<Surface*>(source);
    auto* to = dynamic_cast<Surface*>(dest);
    // Copies go one way, from system memory to the default pool. Equal formats let rows be copied
    // byte for byte, and compressed formats are left out because the arithmetic below counts in
    // whole bytes per pixel.
    if (!from || !to || from->Desc().Pool != D3DPOOL_SYSTEMMEM || to->Desc().Pool != D3DPOOL_DEFAULT ||
        from->Desc().Format != to->Desc().Format || IsCompressedFormat(from->Desc().Format)) {
        return D3DERR_INVALIDCALL;
    }
    RECT r{0, 0, static_cast<long>(from->Desc().Width), static_cast<long>(from->Desc().Height)};
    // Right and bottom lie just outside the rectangle, so the default of 0, 0, width, height
    // covers the whole source.
    if (sourceRect) r = *sourceRect;
    const POINT at = destPoint ? *destPoint : POINT{0, 0};
    // Empty and inverted rectangles fail, and nothing is clipped: the rectangle must fit both
    // surfaces completely. One 64 pixels wide placed at x 200 needs a destination at least 264
    // wide.
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom ||
        r.right > static_cast<long>(from->Desc().Width) || r.bottom > static_cast<long>(from->Desc().Height) ||
        at.x < 0 || at.y < 0 || at.x + (r.right - r.left) > static_cast<long>(to->Desc().Width) ||
        at.y + (r.bottom - r.top) > static_cast<long>(to->Desc().Height)) {
        return D3DERR_INVALIDCALL;
    }
    // Targets (stand-alone or levels of target textures) keep their pixels on the backend.
    const bool target = to->Kind() == SurfaceKind::RenderTarget ||
                        (to->Container() && (to->Container()->Usage() & D3DUSAGE_RENDERTARGET));
    // The loop changes only the rectangle, but the write at the end takes the surface without one.
    // Fetching the current pixels first keeps old content in Bytes() from replacing what was drawn
    // around the rectangle.
    if (target) ReadTargetPixels(to);
    // Despite the usual meaning of the name, this is bytes per pixel: 32 bits give 4, and a
    // rectangle 10 pixels wide then has rows of 40 bytes.
    const UINT bpp = FindFormatInfo(from->Desc().Format)->bitsPerPixel / 8;
    const size_t rowBytes = static_cast<size_t>(r.right - r.left) * bpp;
    for (long y = r.top; y < r.bottom; ++y) {
        // Each side uses its own pitch, as the surfaces may differ in width. With a source pitch
        // of 256, top 2, left 3 and 4 bytes per pixel, the first row starts at byte 2 * 256 + 3 *
        // 4 = 524.
        const BYTE* src = from->Bytes().data() + static_cast<size_t>(y) * from->Pitch() + static_cast<size_t>(r.left) * bpp;
        BYTE* dst = to->Bytes().data() + static_cast<size_t>(at.y + (y - r.top)) * to->Pitch() +
                    static_cast<size_t>(at.x) * bpp;
        std::memcpy(dst, src, rowBytes);
    }
    // A surface inside a texture changes that texture's content, so the texture is told.
    // Stand-alone surfaces have no container.
    if (to->Container()) to->Container()->MarkDirty();
    if (target) WriteTargetPixels(to);
    return D3D_OK;
}

HRESULT StateDevice::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest) {
    Note("GetRenderTargetData()");
    auto* from = dynamic_cast<Surface*>(renderTarget);
    auto* to = dynamic_cast<Surface*>(dest);
    // There is no scaling, conversion or rectangle here: equal size and format are required
    // because the bytes are taken over as one block.
    if (!from || !to || to->Desc().Pool != D3DPOOL_SYSTEMMEM || from->Desc().Format != to->Desc().Format ||
        from->Desc().Width != to->Desc().Width || from->Desc().Height != to->Desc().Height) {
        return D3DERR_INVALIDCALL;
    }
    // The pixels are fetched from the backend into Bytes() first; without this the copy would
    // return whatever was last held there.
    ReadTargetPixels(from);
    to->Bytes() = from->Bytes();
    return D3D_OK;
}

// ---- Declarations and programs ----

HRESULT StateDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                             IDirect3DVertexDeclaration9** declaration) {
    std::vector<D3DVERTEXELEMENT9> list;
    // With a null out pointer the elements are not read at all, so the list stays empty and the
    // log shows 0.
    const bool ok = declaration && ReadDeclaration(elements, &list);
    Note("CreateVertexDeclaration(%zu) = %s", list.size(), ok ? "ok" : "invalid");
    if (!ok) {
        if (declaration) *declaration = nullptr;
        return D3DERR_INVALIDCALL;
    }
    for (const D3DVERTEXELEMENT9& e : list) {
        // The draw methods index the streams with this number without a range test of their own,
        // so an element at or beyond the limit must not get into a declaration made here.
        if (e.Stream >= caps_.MaxStreams) {
            *declaration = nullptr;
            return D3DERR_INVALIDCALL;
        }
    }
    *declaration = new VertexDeclaration(this, std::move(list), 0);
    return D3D_OK;
}

// Shared by both kinds of program. The caller names the class to build, and the interface follows
// from the out pointer.
template <class Shader, class Interface>
HRESULT StateDevice::CreateShader(const char* name, DWORD versionTag, DWORD highestVersion, const DWORD* function,
                                  Interface** shader) {
    if (!shader) return D3DERR_INVALIDCALL;
    // The tokens are copied, so the application may free its array after the call.
    std::vector<DWORD> code(function, function + ShaderCodeLength(function, kMaxShaderTokens));
    // The test for empty comes first because front() and back() need an element. Next come the
    // kind in the upper 16 bits, the end token and the version. Versions compare as major * 256 +
    // minor: 2.1 is 513, which passes a limit of 3.0 (768) but not one of 2.0 (512).
    const bool ok = !code.empty() && (code.front() & 0xFFFF0000u) == versionTag && code.back() == 0x0000FFFF &&
                    D3DSHADER_VERSION_MAJOR(code.front()) * 256 + D3DSHADER_VERSION_MINOR(code.front()) <=
                        D3DSHADER_VERSION_MAJOR(highestVersion) * 256 + D3DSHADER_VERSION_MINOR(highestVersion);
    // The backend may still refuse a well-formed program, and its own error code is kept. Memory
    // is considered only after it accepts.
    HRESULT result = ok ? BackendAcceptShader(code) : D3DERR_INVALIDCALL;
    if (SUCCEEDED(result) && OutOfMemory()) result = E_OUTOFMEMORY;
    Note("%s(%zu) = 0x%08X", name, code.size(), static_cast<unsigned>(result));
    // The code is moved only when the shader is built, after the log line has read its size.
    return HandOutCreated(result, shader, [&] { return new Shader(this, std::move(code)); });
}

HRESULT StateDevice::CreateVertexShader(const DWORD* function, IDirect3DVertexShader9** shader) {
    // Vertex programs carry 0xFFFE in the upper half of the first token; version 2.0 starts with
    // 0xFFFE0200. A pixel program passed here fails on that half.
    return CreateShader<VertexShader>("CreateVertexShader", 0xFFFE0000u, caps_.VertexShaderVersion, function, shader);
}

HRESULT StateDevice::CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) {
    // Pixel programs carry 0xFFFF there, and their version is limited by a capability separate
    // from that of vertex programs.
    return CreateShader<PixelShader>("CreatePixelShader", 0xFFFF0000u, caps_.PixelShaderVersion, function, shader);
}
