#include "platform/d3d9/state_device.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/d3d9/adapter_factory.h"
#include "platform/d3d9/format_info.h"
#include "platform/d3d9/shader/shader_parser.h"
#include "platform/d3d9/vertex_layout.h"

namespace {

std::string FormatArguments(const char* pattern, va_list args) {
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    return buffer;
}

DWORD FloatBits(float value) {
    DWORD bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

D3DMATRIX Identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

template <class T>
void Hold(T*& slot, T* value) {
    if (value) value->AddRef();
    if (slot) slot->Release();
    slot = value;
}

void HoldTexture(BaseTexture*& slot, BaseTexture* value) {
    if (value) value->AddTextureRef();
    if (slot) slot->ReleaseTextureRef();
    slot = value;
}

template <class Out, class In>
HRESULT HandOut(Out** out, In* value) {
    if (!out) return D3DERR_INVALIDCALL;
    *out = value;
    if (value) value->AddRef();
    return D3D_OK;
}

// Hands out the resource make() builds when the checks passed; otherwise
// clears the out pointer and returns their failure.
template <class Out, class Make>
HRESULT HandOutCreated(HRESULT result, Out** out, Make make) {
    if (FAILED(result)) {
        if (out) *out = nullptr;
        return result;
    }
    *out = make();
    return D3D_OK;
}

// Binds a resource of the device's own kind; a resource of another kind is refused.
template <class Own, class Given>
HRESULT Bind(Own*& slot, Given* given) {
    auto* own = dynamic_cast<Own*>(given);
    if (given && !own) return D3DERR_INVALIDCALL;
    Hold(slot, own);
    return D3D_OK;
}

// Hands out a bound target; an unbound one is not found.
HRESULT HandOutTarget(IDirect3DSurface9** out, Surface* target) {
    if (out && !target) {
        *out = nullptr;
        return D3DERR_NOTFOUND;
    }
    return HandOut(out, target);
}

// One entry of a per-stage or per-sampler state table.
template <size_t Rows, size_t Columns>
DWORD* TableEntry(std::array<std::array<DWORD, Columns>, Rows>& table, DWORD row, DWORD column) {
    if (row >= Rows || column >= Columns) return nullptr;
    return &table[row][column];
}

// Mip levels a texture gets: all of them for 0 or more than the full chain.
UINT ClampedLevelCount(UINT levels, UINT width, UINT height) {
    const UINT full = FullMipLevelCount(width, height);
    return levels == 0 || levels > full ? full : levels;
}

// A draw of a primitive count of a type, with the vertices it consumes.
DrawCall PrimitiveDraw(D3DPRIMITIVETYPE type, UINT primitiveCount) {
    DrawCall call;
    call.type = type;
    call.primitiveCount = primitiveCount;
    call.vertexCount = VerticesForPrimitives(type, primitiveCount);
    return call;
}

// The failure of a resource that does not fit in its pool's memory.
HRESULT PoolOutOfMemory(D3DPOOL pool) { return pool == D3DPOOL_DEFAULT ? D3DERR_OUTOFVIDEOMEMORY : E_OUTOFMEMORY; }

}  // namespace

UINT VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT count) {
    if (count == 0) return 0;
    switch (type) {
        case D3DPT_POINTLIST: return count;
        case D3DPT_LINELIST: return count * 2;
        case D3DPT_LINESTRIP: return count + 1;
        case D3DPT_TRIANGLELIST: return count * 3;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN: return count + 2;
        default: return 0;
    }
}

StateDevice::StateDevice(AdapterFactory* factory, UINT adapter, D3DDEVTYPE type, HWND focusWindow,
                         DWORD behaviorFlags, const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS9& caps)
    : caps_(caps), factory_(factory), parameters_(parameters) {
    if (factory_) factory_->AddRef();
    creation_.AdapterOrdinal = adapter;
    creation_.DeviceType = type;
    creation_.hFocusWindow = focusWindow;
    creation_.BehaviorFlags = behaviorFlags;
    if (parameters_.BackBufferWidth == 0) parameters_.BackBufferWidth = 640;
    if (parameters_.BackBufferHeight == 0) parameters_.BackBufferHeight = 480;
    if (parameters_.BackBufferCount == 0) parameters_.BackBufferCount = 1;
    ResetStateToDefaults();
}

StateDevice::~StateDevice() {
    ReleaseBindings();
    if (backBuffer_) backBuffer_->Release();
    if (autoDepth_) autoDepth_->Release();
    for (VertexDeclaration* declaration : fvfDeclarations_) declaration->Release();
    for (DeviceChild* child : std::vector<DeviceChild*>(children_.begin(), children_.end())) child->Detach();
    if (factory_) factory_->Release();
}

DeviceFaults& StateDevice::Faults() { return factory_->Faults(); }

void StateDevice::Note(const char* pattern, ...) {
    if (!log_) return;
    va_list args;
    va_start(args, pattern);
    log_->Add(FormatArguments(pattern, args));
    va_end(args);
}

std::string StateDevice::DrawLine(const char* pattern, ...) const {
    if (!log_) return {};
    va_list args;
    va_start(args, pattern);
    std::string text = FormatArguments(pattern, args);
    va_end(args);
    return text;
}

bool StateDevice::OutOfMemory() {
    DeviceFaults& faults = Faults();
    if (faults.creationsBeforeOutOfMemory < 0) return false;
    if (faults.creationsBeforeOutOfMemory == 0) return true;
    --faults.creationsBeforeOutOfMemory;
    return false;
}

void StateDevice::ResetStateToDefaults() {
    ReleaseBindings();
    DeviceState& s = state_;
    s.renderStates.fill(0);
    auto rs = [&](D3DRENDERSTATETYPE state, DWORD value) { s.renderStates[state] = value; };
    rs(D3DRS_ZENABLE, parameters_.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE);
    rs(D3DRS_FILLMODE, D3DFILL_SOLID);
    rs(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    rs(D3DRS_ZWRITEENABLE, 1);
    rs(D3DRS_LASTPIXEL, 1);
    rs(D3DRS_SRCBLEND, D3DBLEND_ONE);
    rs(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    rs(D3DRS_CULLMODE, D3DCULL_CCW);
    rs(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    rs(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    rs(D3DRS_FOGEND, FloatBits(1.0f));
    rs(D3DRS_FOGDENSITY, FloatBits(1.0f));
    rs(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    rs(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    rs(D3DRS_STENCILMASK, 0xFFFFFFFF);
    rs(D3DRS_STENCILWRITEMASK, 0xFFFFFFFF);
    rs(D3DRS_TEXTUREFACTOR, 0xFFFFFFFF);
    rs(D3DRS_CLIPPING, 1);
    rs(D3DRS_LIGHTING, 1);
    rs(D3DRS_COLORVERTEX, 1);
    rs(D3DRS_LOCALVIEWER, 1);
    rs(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    rs(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2);
    rs(D3DRS_POINTSIZE, FloatBits(1.0f));
    rs(D3DRS_POINTSIZE_MIN, FloatBits(1.0f));
    rs(D3DRS_POINTSCALE_A, FloatBits(1.0f));
    rs(D3DRS_MULTISAMPLEANTIALIAS, 1);
    rs(D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF);
    rs(D3DRS_PATCHEDGESTYLE, 0);
    rs(D3DRS_POINTSIZE_MAX, FloatBits(64.0f));
    rs(D3DRS_COLORWRITEENABLE, 0xF);
    rs(D3DRS_COLORWRITEENABLE1, 0xF);
    rs(D3DRS_COLORWRITEENABLE2, 0xF);
    rs(D3DRS_COLORWRITEENABLE3, 0xF);
    rs(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    rs(D3DRS_POSITIONDEGREE, 3);
    rs(D3DRS_NORMALDEGREE, 1);
    rs(D3DRS_MINTESSELLATIONLEVEL, FloatBits(1.0f));
    rs(D3DRS_MAXTESSELLATIONLEVEL, FloatBits(1.0f));
    rs(D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP);
    rs(D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP);
    rs(D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS);
    rs(D3DRS_BLENDFACTOR, 0xFFFFFFFF);
    rs(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
    rs(D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO);
    rs(D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD);

    for (DWORD stage = 0; stage < kMaxTextureStages; ++stage) {
        auto& t = s.stageStates[stage];
        t.fill(0);
        t[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        t[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        t[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        t[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        t[D3DTSS_TEXCOORDINDEX] = stage;
        t[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        t[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        t[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    }
    for (auto& sampler : s.samplerStates) {
        sampler.fill(0);
        sampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        sampler[D3DSAMP_MAXANISOTROPY] = 1;
    }
    s.transforms.fill(Identity());
    s.material = D3DMATERIAL9{};
    s.lights.clear();
    s.viewport = D3DVIEWPORT9{0, 0, parameters_.BackBufferWidth, parameters_.BackBufferHeight, 0.0f, 1.0f};
    s.fvf = 0;
    s.vsFloat.fill(0);
    s.vsInt.fill(0);
    s.vsBool.fill(0);
    s.psFloat.fill(0);
    s.psInt.fill(0);
    s.psBool.fill(0);
    s.softwareVertexProcessing = 0;
}

void StateDevice::DropGpuObjects() {
    for (DeviceChild* child : children_) child->gpu.reset();
}

void StateDevice::ReleaseBindings() {
    ++state_.pipelineRevision;
    for (BaseTexture*& texture : state_.textures) HoldTexture(texture, nullptr);
    for (StreamSource& stream : state_.streams) Hold(stream.buffer, static_cast<VertexBuffer*>(nullptr));
    Hold(state_.indices, static_cast<IndexBuffer*>(nullptr));
    Hold(state_.declaration, static_cast<VertexDeclaration*>(nullptr));
    Hold(state_.vertexShader, static_cast<VertexShader*>(nullptr));
    Hold(state_.pixelShader, static_cast<PixelShader*>(nullptr));
    for (Surface*& target : state_.renderTargets) Hold(target, static_cast<Surface*>(nullptr));
    Hold(state_.depthStencil, static_cast<Surface*>(nullptr));
}

HRESULT StateDevice::CreateSwapSurfaces() {
    D3DSURFACE_DESC desc;
    desc.Format = parameters_.BackBufferFormat;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Width = parameters_.BackBufferWidth;
    desc.Height = parameters_.BackBufferHeight;
    backBuffer_ = new Surface(this, SurfaceKind::RenderTarget, desc,
                              (parameters_.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0);
    Hold(state_.renderTargets[0], backBuffer_);
    if (parameters_.EnableAutoDepthStencil) {
        desc.Format = parameters_.AutoDepthStencilFormat;
        desc.Usage = D3DUSAGE_DEPTHSTENCIL;
        autoDepth_ = new Surface(this, SurfaceKind::DepthStencil, desc, false);
        Hold(state_.depthStencil, autoDepth_);
    }
    return D3D_OK;
}

void StateDevice::ReadTargetPixels(Surface*) {}
void StateDevice::WriteTargetPixels(Surface*) {}
HRESULT StateDevice::BackendDraw(const DrawCall&) { return D3D_OK; }
HRESULT StateDevice::BackendClear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) { return D3D_OK; }
HRESULT StateDevice::BackendPresent() { return D3D_OK; }
HRESULT StateDevice::BackendReset(const D3DPRESENT_PARAMETERS&) { return D3D_OK; }
HRESULT StateDevice::BackendAcceptShader(const std::vector<DWORD>&) { return D3D_OK; }
bool StateDevice::BackendLost() const { return false; }

// ---- Device and frame ----

HRESULT StateDevice::TestCooperativeLevel() {
    const DeviceFaults& faults = Faults();
    HRESULT result = D3D_OK;
    if (faults.lost) result = faults.resettable ? D3DERR_DEVICENOTRESET : D3DERR_DEVICELOST;
    if (BackendLost()) result = D3DERR_DEVICELOST;
    Note("TestCooperativeLevel() = 0x%08X", static_cast<unsigned>(result));
    return result;
}

UINT StateDevice::GetAvailableTextureMem() {
    Note("GetAvailableTextureMem()");
    return 256u * 1024u * 1024u;
}

HRESULT StateDevice::GetDirect3D(IDirect3D9** d3d) {
    Note("GetDirect3D()");
    return HandOut(d3d, factory_);
}

HRESULT StateDevice::GetDeviceCaps(D3DCAPS9* caps) {
    Note("GetDeviceCaps()");
    return CopyOut(caps, caps_);
}

HRESULT StateDevice::GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) {
    Note("GetDisplayMode(%u)", swapChain);
    if (swapChain != 0 || !mode) return D3DERR_INVALIDCALL;
    *mode = {parameters_.BackBufferWidth, parameters_.BackBufferHeight, 60, parameters_.BackBufferFormat};
    return D3D_OK;
}

HRESULT StateDevice::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) {
    Note("GetCreationParameters()");
    return CopyOut(parameters, creation_);
}

HRESULT StateDevice::Reset(D3DPRESENT_PARAMETERS* presentParameters) {
    if (!presentParameters) return D3DERR_INVALIDCALL;
    Note("Reset(%u, %u, %u, %u, %d, %d, %u)", presentParameters->BackBufferWidth,
                presentParameters->BackBufferHeight, static_cast<unsigned>(presentParameters->BackBufferFormat),
                presentParameters->BackBufferCount, presentParameters->Windowed,
                presentParameters->EnableAutoDepthStencil,
                static_cast<unsigned>(presentParameters->AutoDepthStencilFormat));
    DeviceFaults& faults = Faults();
    if (faults.lost && !faults.resettable) return D3DERR_DEVICELOST;
    if (faults.failReset > 0) {
        --faults.failReset;
        return D3DERR_INVALIDCALL;
    }
    // Resources of the default pool must be released first.
    for (DeviceChild* child : children_) {
        auto* texture = dynamic_cast<BaseTexture*>(child);
        if (texture && texture->Pool() == D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
        auto* vb = dynamic_cast<VertexBuffer*>(child);
        if (vb && vb->Desc().Pool == D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
        auto* ib = dynamic_cast<IndexBuffer*>(child);
        if (ib && ib->Desc().Pool == D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
        auto* surface = dynamic_cast<Surface*>(child);
        if (surface && surface != backBuffer_ && surface != autoDepth_ && !surface->Container() &&
            surface->Desc().Pool == D3DPOOL_DEFAULT) {
            return D3DERR_INVALIDCALL;
        }
    }
    D3DPRESENT_PARAMETERS parameters = *presentParameters;
    if (parameters.BackBufferFormat == D3DFMT_UNKNOWN) parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    if (!SupportsBackBufferFormat(parameters.BackBufferFormat) || !factory_->FormatAllowed(parameters.BackBufferFormat) ||
        (parameters.EnableAutoDepthStencil && !SupportsDepthStencilFormat(parameters.AutoDepthStencilFormat))) {
        return D3DERR_INVALIDCALL;
    }
    if (parameters.BackBufferWidth == 0) parameters.BackBufferWidth = parameters_.BackBufferWidth;
    if (parameters.BackBufferHeight == 0) parameters.BackBufferHeight = parameters_.BackBufferHeight;
    if (parameters.BackBufferCount == 0) parameters.BackBufferCount = 1;
    ReleaseBindings();
    if (backBuffer_) backBuffer_->Release();
    if (autoDepth_) autoDepth_->Release();
    backBuffer_ = autoDepth_ = nullptr;
    parameters_ = parameters;
    const HRESULT result = BackendReset(parameters_);
    if (FAILED(result)) return result;
    ResetStateToDefaults();
    CreateSwapSurfaces();
    faults.lost = false;
    faults.resettable = false;
    inScene_ = false;
    *presentParameters = parameters_;
    return D3D_OK;
}

HRESULT StateDevice::Present(const RECT*, const RECT*, HWND, const void*) {
    Note("Present()");
    if (Faults().lost || BackendLost()) return D3DERR_DEVICELOST;
    if (inScene_) return D3DERR_INVALIDCALL;
    return BackendPresent();
}

HRESULT StateDevice::GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface) {
    Note("GetBackBuffer(%u, %u)", swapChain, index);
    if (swapChain != 0 || index >= parameters_.BackBufferCount) return D3DERR_INVALIDCALL;
    return HandOut(surface, backBuffer_);
}

HRESULT StateDevice::BeginScene() {
    Note("BeginScene()");
    if (inScene_) return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT StateDevice::EndScene() {
    Note("EndScene()");
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return D3D_OK;
}

HRESULT StateDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
    Note("Clear(%u, %u, 0x%08X, %g, %u)", count, flags, color, static_cast<double>(z), stencil);
    if ((count > 0 && !rects) || (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0) {
        return D3DERR_INVALIDCALL;
    }
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !state_.depthStencil) return D3DERR_INVALIDCALL;
    if ((flags & D3DCLEAR_STENCIL) && !FindFormatInfo(state_.depthStencil->Desc().Format)->stencil) {
        return D3DERR_INVALIDCALL;
    }
    if (Faults().lost || BackendLost()) return D3D_OK;
    return BackendClear(count, rects, flags, color, z, stencil);
}

// ---- Resources ----

bool StateDevice::TextureFormatUsable(DWORD usage, D3DFORMAT format) const {
    return factory_->FormatAllowed(format) &&
           ((usage & D3DUSAGE_RENDERTARGET) ? SupportsRenderTargetFormat(format) : SupportsTextureFormat(format));
}

HRESULT StateDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                   D3DPOOL pool, IDirect3DTexture9** texture, void*) {
    HRESULT result = D3D_OK;
    if (!texture || width == 0 || height == 0 || width > caps_.MaxTextureWidth || height > caps_.MaxTextureHeight ||
        pool > D3DPOOL_SCRATCH || ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT)) {
        result = D3DERR_INVALIDCALL;
    } else if (!TextureFormatUsable(usage, format)) {
        result = D3DERR_INVALIDCALL;
    } else if (OutOfMemory()) {
        result = PoolOutOfMemory(pool);
    }
    levels = ClampedLevelCount(levels, width, height);
    Note("CreateTexture(%u, %u, %u, 0x%X, %u, %u) = 0x%08X", width, height, levels, usage,
                static_cast<unsigned>(format), static_cast<unsigned>(pool), static_cast<unsigned>(result));
    return HandOutCreated(result, texture,
                          [&] { return new Texture(this, width, height, levels, usage, format, pool); });
}

HRESULT StateDevice::CreateCubeTexture(UINT edgeLength, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                       IDirect3DCubeTexture9** texture, void*) {
    HRESULT result = D3D_OK;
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
    if (!buffer || length == 0 || (fvf != 0 && length < FVFVertexSize(fvf))) {
        result = D3DERR_INVALIDCALL;
    } else if (OutOfMemory()) {
        result = PoolOutOfMemory(pool);
    }
    Note("CreateVertexBuffer(%u, 0x%X, 0x%X, %u) = 0x%08X", length, usage, fvf, static_cast<unsigned>(pool),
                static_cast<unsigned>(result));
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
    if (!surface || width == 0 || height == 0 || multiSample != D3DMULTISAMPLE_NONE ||
        !SupportsRenderTargetFormat(format) || !factory_->FormatAllowed(format)) {
        result = D3DERR_INVALIDCALL;
    } else if (OutOfMemory()) {
        result = D3DERR_OUTOFVIDEOMEMORY;
    }
    Note("CreateRenderTarget(%u, %u, %u, %d) = 0x%08X", width, height, static_cast<unsigned>(format),
                lockable, static_cast<unsigned>(result));
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Width = width;
    desc.Height = height;
    return HandOutCreated(result, surface,
                          [&] { return new Surface(this, SurfaceKind::RenderTarget, desc, lockable != 0); });
}

HRESULT StateDevice::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                               D3DMULTISAMPLE_TYPE multiSample, DWORD, BOOL discard,
                                               IDirect3DSurface9** surface, void*) {
    HRESULT result = D3D_OK;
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
    return HandOutCreated(result, surface, [&] { return new Surface(this, SurfaceKind::DepthStencil, desc, false); });
}

HRESULT StateDevice::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                                 IDirect3DSurface9** surface, void*) {
    HRESULT result = D3D_OK;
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
    auto* from = dynamic_cast<Surface*>(source);
    auto* to = dynamic_cast<Surface*>(dest);
    if (!from || !to || from->Desc().Pool != D3DPOOL_SYSTEMMEM || to->Desc().Pool != D3DPOOL_DEFAULT ||
        from->Desc().Format != to->Desc().Format || IsCompressedFormat(from->Desc().Format)) {
        return D3DERR_INVALIDCALL;
    }
    RECT r{0, 0, static_cast<long>(from->Desc().Width), static_cast<long>(from->Desc().Height)};
    if (sourceRect) r = *sourceRect;
    const POINT at = destPoint ? *destPoint : POINT{0, 0};
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom ||
        r.right > static_cast<long>(from->Desc().Width) || r.bottom > static_cast<long>(from->Desc().Height) ||
        at.x < 0 || at.y < 0 || at.x + (r.right - r.left) > static_cast<long>(to->Desc().Width) ||
        at.y + (r.bottom - r.top) > static_cast<long>(to->Desc().Height)) {
        return D3DERR_INVALIDCALL;
    }
    // Targets (stand-alone or levels of target textures) keep their pixels on the backend.
    const bool target = to->Kind() == SurfaceKind::RenderTarget ||
                        (to->Container() && (to->Container()->Usage() & D3DUSAGE_RENDERTARGET));
    if (target) ReadTargetPixels(to);
    const UINT bpp = FindFormatInfo(from->Desc().Format)->bitsPerPixel / 8;
    const size_t rowBytes = static_cast<size_t>(r.right - r.left) * bpp;
    for (long y = r.top; y < r.bottom; ++y) {
        const BYTE* src = from->Bytes().data() + static_cast<size_t>(y) * from->Pitch() + static_cast<size_t>(r.left) * bpp;
        BYTE* dst = to->Bytes().data() + static_cast<size_t>(at.y + (y - r.top)) * to->Pitch() +
                    static_cast<size_t>(at.x) * bpp;
        std::memcpy(dst, src, rowBytes);
    }
    if (to->Container()) to->Container()->MarkDirty();
    if (target) WriteTargetPixels(to);
    return D3D_OK;
}

HRESULT StateDevice::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest) {
    Note("GetRenderTargetData()");
    auto* from = dynamic_cast<Surface*>(renderTarget);
    auto* to = dynamic_cast<Surface*>(dest);
    if (!from || !to || to->Desc().Pool != D3DPOOL_SYSTEMMEM || from->Desc().Format != to->Desc().Format ||
        from->Desc().Width != to->Desc().Width || from->Desc().Height != to->Desc().Height) {
        return D3DERR_INVALIDCALL;
    }
    ReadTargetPixels(from);
    to->Bytes() = from->Bytes();
    return D3D_OK;
}

// ---- Targets ----

HRESULT StateDevice::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
    Note("SetRenderTarget(%u, %p)", index, static_cast<void*>(surface));
    auto* target = dynamic_cast<Surface*>(surface);
    if (index >= caps_.NumSimultaneousRTs || index >= state_.renderTargets.size() || (index == 0 && !target) ||
        (surface && !target) || (target && !(target->Desc().Usage & D3DUSAGE_RENDERTARGET))) {
        return D3DERR_INVALIDCALL;
    }
    Hold(state_.renderTargets[index], target);
    if (index == 0) {
        state_.viewport = D3DVIEWPORT9{0, 0, target->Desc().Width, target->Desc().Height, 0.0f, 1.0f};
        ++state_.pipelineRevision;
    }
    return D3D_OK;
}

HRESULT StateDevice::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
    Note("GetRenderTarget(%u)", index);
    if (index >= state_.renderTargets.size()) return D3DERR_INVALIDCALL;
    return HandOutTarget(surface, state_.renderTargets[index]);
}

HRESULT StateDevice::SetDepthStencilSurface(IDirect3DSurface9* surface) {
    Note("SetDepthStencilSurface(%p)", static_cast<void*>(surface));
    auto* depth = dynamic_cast<Surface*>(surface);
    if (surface && (!depth || depth->Kind() != SurfaceKind::DepthStencil)) return D3DERR_INVALIDCALL;
    Hold(state_.depthStencil, depth);
    ++state_.pipelineRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetDepthStencilSurface(IDirect3DSurface9** surface) {
    Note("GetDepthStencilSurface()");
    return HandOutTarget(surface, state_.depthStencil);
}

HRESULT StateDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    if (!viewport) return D3DERR_INVALIDCALL;
    Note("SetViewport(%u, %u, %u, %u, %g, %g)", viewport->X, viewport->Y, viewport->Width, viewport->Height,
                static_cast<double>(viewport->MinZ), static_cast<double>(viewport->MaxZ));
    const Surface* target = state_.renderTargets[0];
    if (viewport->Width == 0 || viewport->Height == 0 ||
        (target && (viewport->X + viewport->Width > target->Desc().Width ||
                    viewport->Y + viewport->Height > target->Desc().Height))) {
        return D3DERR_INVALIDCALL;
    }
    state_.viewport = *viewport;
    ++state_.pipelineRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetViewport(D3DVIEWPORT9* viewport) {
    Note("GetViewport()");
    return CopyOut(viewport, state_.viewport);
}

// ---- Fixed-function state ----

HRESULT StateDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    if (!matrix || state >= state_.transforms.size()) return D3DERR_INVALIDCALL;
    const float(&m)[4][4] = matrix->m;
    Note("SetTransform(%u, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g)",
         static_cast<unsigned>(state), m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3],
         m[2][0], m[2][1], m[2][2], m[2][3], m[3][0], m[3][1], m[3][2], m[3][3]);
    state_.transforms[state] = *matrix;
    return D3D_OK;
}

HRESULT StateDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
    Note("GetTransform(%u)", static_cast<unsigned>(state));
    if (!matrix || state >= state_.transforms.size()) return D3DERR_INVALIDCALL;
    *matrix = state_.transforms[state];
    return D3D_OK;
}

HRESULT StateDevice::SetMaterial(const D3DMATERIAL9* material) {
    if (!material) return D3DERR_INVALIDCALL;
    Note("SetMaterial(%g, %g, %g, %g, %g)", static_cast<double>(material->Diffuse.r),
                static_cast<double>(material->Diffuse.g), static_cast<double>(material->Diffuse.b),
                static_cast<double>(material->Diffuse.a), static_cast<double>(material->Power));
    state_.material = *material;
    return D3D_OK;
}

HRESULT StateDevice::GetMaterial(D3DMATERIAL9* material) {
    Note("GetMaterial()");
    return CopyOut(material, state_.material);
}

HRESULT StateDevice::SetLight(DWORD index, const D3DLIGHT9* light) {
    if (!light || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL || index > 0xFFFF) {
        return D3DERR_INVALIDCALL;
    }
    Note("SetLight(%u, %u)", index, light->Type);
    if (index >= state_.lights.size()) state_.lights.resize(index + 1);
    state_.lights[index].light = *light;
    state_.lights[index].set = true;
    ++state_.pipelineRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetLight(DWORD index, D3DLIGHT9* light) {
    Note("GetLight(%u)", index);
    if (!light || index >= state_.lights.size() || !state_.lights[index].set) return D3DERR_INVALIDCALL;
    *light = state_.lights[index].light;
    return D3D_OK;
}

HRESULT StateDevice::LightEnable(DWORD index, BOOL enable) {
    Note("LightEnable(%u, %d)", index, enable);
    if (index > 0xFFFF) return D3DERR_INVALIDCALL;
    if (index >= state_.lights.size()) state_.lights.resize(index + 1);
    LightSlot& slot = state_.lights[index];
    if (!slot.set) {
        // An enabled light that was never set is a white directional light along +z.
        slot.light = D3DLIGHT9{};
        slot.light.Type = D3DLIGHT_DIRECTIONAL;
        slot.light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
        slot.light.Direction = {0.0f, 0.0f, 1.0f};
        slot.set = true;
    }
    if (enable) {
        const auto active = std::count_if(state_.lights.begin(), state_.lights.end(),
                                          [](const LightSlot& l) { return l.enabled; });
        if (!slot.enabled && static_cast<DWORD>(active) >= caps_.MaxActiveLights) return D3DERR_INVALIDCALL;
    }
    if (slot.enabled != (enable != 0)) ++state_.pipelineRevision;
    slot.enabled = enable != 0;
    return D3D_OK;
}

HRESULT StateDevice::GetLightEnable(DWORD index, BOOL* enable) {
    Note("GetLightEnable(%u)", index);
    if (!enable || index >= state_.lights.size() || !state_.lights[index].set) return D3DERR_INVALIDCALL;
    *enable = state_.lights[index].enabled ? 1 : 0;
    return D3D_OK;
}

HRESULT StateDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    Note("SetRenderState(%u, %u)", static_cast<unsigned>(state), value);
    if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
    if (state_.renderStates[state] != value) ++state_.pipelineRevision;
    state_.renderStates[state] = value;
    return D3D_OK;
}

HRESULT StateDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    Note("GetRenderState(%u)", static_cast<unsigned>(state));
    if (!value || state >= kRenderStateCount) return D3DERR_INVALIDCALL;
    *value = state_.renderStates[state];
    return D3D_OK;
}

HRESULT StateDevice::SetClipPlane(DWORD index, const float* plane) {
    if (!plane) return D3DERR_INVALIDCALL;
    Note("SetClipPlane(%u, %g, %g, %g, %g)", index, static_cast<double>(plane[0]), static_cast<double>(plane[1]),
         static_cast<double>(plane[2]), static_cast<double>(plane[3]));
    if (index >= kMaxClipPlanes) return D3DERR_INVALIDCALL;
    std::copy(plane, plane + 4, state_.clipPlanes[index].begin());
    return D3D_OK;
}

HRESULT StateDevice::GetClipPlane(DWORD index, float* plane) {
    Note("GetClipPlane(%u)", index);
    if (!plane || index >= kMaxClipPlanes) return D3DERR_INVALIDCALL;
    std::copy(state_.clipPlanes[index].begin(), state_.clipPlanes[index].end(), plane);
    return D3D_OK;
}

HRESULT StateDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    Note("SetTexture(%u, %p)", stage, static_cast<void*>(texture));
    BaseTexture* own = AsBaseTexture(texture);
    if (stage >= kMaxSamplers || (texture && !own)) return D3DERR_INVALIDCALL;
    if (state_.textures[stage] != own) ++state_.pipelineRevision;
    HoldTexture(state_.textures[stage], own);
    return D3D_OK;
}

HRESULT StateDevice::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) {
    Note("GetTexture(%u)", stage);
    if (!texture || stage >= kMaxSamplers) return D3DERR_INVALIDCALL;
    BaseTexture* own = state_.textures[stage];
    *texture = own ? own->Interface() : nullptr;
    if (own) own->AddTextureRef();
    return D3D_OK;
}

HRESULT StateDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    Note("SetTextureStageState(%u, %u, %u)", stage, static_cast<unsigned>(type), value);
    DWORD* entry = TableEntry(state_.stageStates, stage, type);
    if (!entry) return D3DERR_INVALIDCALL;
    if (*entry != value) ++state_.pipelineRevision;
    *entry = value;
    return D3D_OK;
}

HRESULT StateDevice::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    Note("GetTextureStageState(%u, %u)", stage, static_cast<unsigned>(type));
    const DWORD* entry = TableEntry(state_.stageStates, stage, type);
    return entry ? CopyOut(value, *entry) : D3DERR_INVALIDCALL;
}

HRESULT StateDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    Note("SetSamplerState(%u, %u, %u)", sampler, static_cast<unsigned>(type), value);
    DWORD* entry = TableEntry(state_.samplerStates, sampler, type);
    if (!entry) return D3DERR_INVALIDCALL;
    *entry = value;
    return D3D_OK;
}

HRESULT StateDevice::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
    Note("GetSamplerState(%u, %u)", sampler, static_cast<unsigned>(type));
    const DWORD* entry = TableEntry(state_.samplerStates, sampler, type);
    return entry ? CopyOut(value, *entry) : D3DERR_INVALIDCALL;
}

HRESULT StateDevice::SetSoftwareVertexProcessing(BOOL software) {
    Note("SetSoftwareVertexProcessing(%d)", software);
    if (!(creation_.BehaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING)) {
        const bool softwareDevice = (creation_.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
        if ((software != 0) != softwareDevice) return D3DERR_INVALIDCALL;
    }
    state_.softwareVertexProcessing = software;
    return D3D_OK;
}

BOOL StateDevice::GetSoftwareVertexProcessing() {
    Note("GetSoftwareVertexProcessing()");
    return state_.softwareVertexProcessing;
}

// ---- Geometry ----

HRESULT StateDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                             IDirect3DVertexDeclaration9** declaration) {
    std::vector<D3DVERTEXELEMENT9> list;
    const bool ok = declaration && ReadDeclaration(elements, &list);
    Note("CreateVertexDeclaration(%zu) = %s", list.size(), ok ? "ok" : "invalid");
    if (!ok) {
        if (declaration) *declaration = nullptr;
        return D3DERR_INVALIDCALL;
    }
    for (const D3DVERTEXELEMENT9& e : list) {
        if (e.Stream >= caps_.MaxStreams) {
            *declaration = nullptr;
            return D3DERR_INVALIDCALL;
        }
    }
    *declaration = new VertexDeclaration(this, std::move(list), 0);
    return D3D_OK;
}

HRESULT StateDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) {
    Note("SetVertexDeclaration(%p)", static_cast<void*>(declaration));
    const HRESULT result = Bind(state_.declaration, declaration);
    if (SUCCEEDED(result)) state_.fvf = state_.declaration ? state_.declaration->FVF() : 0;
    ++state_.pipelineRevision;
    return result;
}

HRESULT StateDevice::GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) {
    Note("GetVertexDeclaration()");
    return HandOut(declaration, state_.declaration);
}

HRESULT StateDevice::SetFVF(DWORD fvf) {
    Note("SetFVF(0x%X)", fvf);
    if (fvf == 0) return D3D_OK;
    if (fvf == state_.fvf && state_.declaration && state_.declaration->FVF() == fvf) return D3D_OK;
    VertexDeclaration* found = nullptr;
    for (VertexDeclaration* declaration : fvfDeclarations_) {
        if (declaration->FVF() == fvf) found = declaration;
    }
    if (!found) {
        std::vector<D3DVERTEXELEMENT9> elements = ElementsFromFVF(fvf);
        if (elements.empty()) return D3DERR_INVALIDCALL;
        found = new VertexDeclaration(this, std::move(elements), fvf);
        fvfDeclarations_.push_back(found);
    }
    Hold(state_.declaration, found);
    state_.fvf = fvf;
    ++state_.pipelineRevision;
    return D3D_OK;
}

HRESULT StateDevice::GetFVF(DWORD* fvf) {
    Note("GetFVF()");
    return CopyOut(fvf, state_.fvf);
}

HRESULT StateDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
    Note("SetStreamSource(%u, %p, %u, %u)", stream, static_cast<void*>(buffer), offset, stride);
    auto* own = dynamic_cast<VertexBuffer*>(buffer);
    if (stream >= caps_.MaxStreams || stream >= kMaxStreams || (buffer && !own) ||
        (own && offset > own->Desc().Size)) {
        return D3DERR_INVALIDCALL;
    }
    Hold(state_.streams[stream].buffer, own);
    state_.streams[stream].offset = offset;
    state_.streams[stream].stride = stride;
    return D3D_OK;
}

HRESULT StateDevice::GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride) {
    Note("GetStreamSource(%u)", stream);
    if (stream >= kMaxStreams || !offset || !stride) return D3DERR_INVALIDCALL;
    *offset = state_.streams[stream].offset;
    *stride = state_.streams[stream].stride;
    return HandOut(buffer, state_.streams[stream].buffer);
}

HRESULT StateDevice::SetIndices(IDirect3DIndexBuffer9* indices) {
    Note("SetIndices(%p)", static_cast<void*>(indices));
    return Bind(state_.indices, indices);
}

HRESULT StateDevice::GetIndices(IDirect3DIndexBuffer9** indices) {
    Note("GetIndices()");
    return HandOut(indices, state_.indices);
}

HRESULT StateDevice::CheckDraw(D3DPRIMITIVETYPE type, UINT primitiveCount) const {
    if (VerticesForPrimitives(type, primitiveCount) == 0 || primitiveCount > caps_.MaxPrimitiveCount) {
        return D3DERR_INVALIDCALL;
    }
    if (!state_.declaration) return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT StateDevice::Refuse(const std::string& line) {
    if (log_) log_->Add(line);
    return D3DERR_INVALIDCALL;
}

// Stream 0 is unset after a user-pointer draw.
void StateDevice::UnsetStreamZero() {
    Hold(state_.streams[0].buffer, static_cast<VertexBuffer*>(nullptr));
    state_.streams[0].offset = state_.streams[0].stride = 0;
}

HRESULT StateDevice::Draw(const DrawCall& call, const std::string& line) {
    if (log_) log_->Add(line);
    if (Faults().lost || BackendLost()) return D3D_OK;
    return BackendDraw(call);
}

HRESULT StateDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    const std::string line = DrawLine("DrawPrimitive(%u, %u, %u)", static_cast<unsigned>(type), startVertex, primitiveCount);
    if (FAILED(CheckDraw(type, primitiveCount))) return Refuse(line);
    DrawCall call = PrimitiveDraw(type, primitiveCount);
    call.startVertex = startVertex;
    // Every stream the declaration reads must hold the vertices drawn.
    for (const D3DVERTEXELEMENT9& e : state_.declaration->Elements()) {
        const StreamSource& s = state_.streams[e.Stream];
        if (!s.buffer) return Refuse(line);
        const uint64_t end = s.offset + (static_cast<uint64_t>(startVertex) + call.vertexCount - 1) * s.stride +
                             e.Offset + DeclTypeSize(e.Type);
        if (end > s.buffer->Desc().Size) return Refuse(line);
    }
    return Draw(call, line);
}

HRESULT StateDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT numVertices,
                                          UINT startIndex, UINT primitiveCount) {
    const std::string line = DrawLine("DrawIndexedPrimitive(%u, %d, %u, %u, %u, %u)", static_cast<unsigned>(type),
                                    baseVertex, minIndex, numVertices, startIndex, primitiveCount);
    if (FAILED(CheckDraw(type, primitiveCount)) || !state_.indices) return Refuse(line);
    DrawCall call = PrimitiveDraw(type, primitiveCount);
    call.indexed = true;
    call.baseVertex = baseVertex;
    call.startIndex = startIndex;
    const UINT indexSize = state_.indices->Desc().Format == D3DFMT_INDEX32 ? 4 : 2;
    if ((static_cast<uint64_t>(startIndex) + call.vertexCount) * indexSize > state_.indices->Desc().Size) return Refuse(line);
    for (const D3DVERTEXELEMENT9& e : state_.declaration->Elements()) {
        if (!state_.streams[e.Stream].buffer) return Refuse(line);
    }
    return Draw(call, line);
}

HRESULT StateDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) {
    const std::string line = DrawLine("DrawPrimitiveUP(%u, %u, %u)", static_cast<unsigned>(type), primitiveCount, stride);
    if (FAILED(CheckDraw(type, primitiveCount)) || !vertices || stride == 0) return Refuse(line);
    UnsetStreamZero();
    DrawCall call = PrimitiveDraw(type, primitiveCount);
    call.userVertices = vertices;
    call.userStride = stride;
    call.userVertexSpan = call.vertexCount;
    return Draw(call, line);
}

HRESULT StateDevice::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                            UINT primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                            const void* vertices, UINT stride) {
    const std::string line = DrawLine("DrawIndexedPrimitiveUP(%u, %u, %u, %u, %u)", static_cast<unsigned>(type),
                                    minIndex, numVertices, primitiveCount, static_cast<unsigned>(indexFormat));
    if (FAILED(CheckDraw(type, primitiveCount)) || !vertices || !indices || stride == 0 ||
        (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32)) {
        return Refuse(line);
    }
    UnsetStreamZero();
    Hold(state_.indices, static_cast<IndexBuffer*>(nullptr));
    DrawCall call = PrimitiveDraw(type, primitiveCount);
    call.indexed = true;
    call.userVertices = vertices;
    call.userStride = stride;
    call.userIndices = indices;
    call.userIndexFormat = indexFormat;
    call.userVertexSpan = minIndex + numVertices;
    return Draw(call, line);
}

// ---- Programs ----

template <class Shader, class Interface>
HRESULT StateDevice::CreateShader(const char* name, DWORD versionTag, DWORD highestVersion, const DWORD* function,
                                  Interface** shader) {
    if (!shader) return D3DERR_INVALIDCALL;
    std::vector<DWORD> code(function, function + ShaderCodeLength(function, kMaxShaderTokens));
    const bool ok = !code.empty() && (code.front() & 0xFFFF0000u) == versionTag && code.back() == 0x0000FFFF &&
                    D3DSHADER_VERSION_MAJOR(code.front()) * 256 + D3DSHADER_VERSION_MINOR(code.front()) <=
                        D3DSHADER_VERSION_MAJOR(highestVersion) * 256 + D3DSHADER_VERSION_MINOR(highestVersion);
    HRESULT result = ok ? BackendAcceptShader(code) : D3DERR_INVALIDCALL;
    if (SUCCEEDED(result) && OutOfMemory()) result = E_OUTOFMEMORY;
    Note("%s(%zu) = 0x%08X", name, code.size(), static_cast<unsigned>(result));
    return HandOutCreated(result, shader, [&] { return new Shader(this, std::move(code)); });
}

HRESULT StateDevice::CreateVertexShader(const DWORD* function, IDirect3DVertexShader9** shader) {
    return CreateShader<VertexShader>("CreateVertexShader", 0xFFFE0000u, caps_.VertexShaderVersion, function, shader);
}

HRESULT StateDevice::SetVertexShader(IDirect3DVertexShader9* shader) {
    Note("SetVertexShader(%p)", static_cast<void*>(shader));
    ++state_.pipelineRevision;
    return Bind(state_.vertexShader, shader);
}

HRESULT StateDevice::GetVertexShader(IDirect3DVertexShader9** shader) {
    Note("GetVertexShader()");
    return HandOut(shader, state_.vertexShader);
}

HRESULT StateDevice::CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) {
    return CreateShader<PixelShader>("CreatePixelShader", 0xFFFF0000u, caps_.PixelShaderVersion, function, shader);
}

HRESULT StateDevice::SetPixelShader(IDirect3DPixelShader9* shader) {
    Note("SetPixelShader(%p)", static_cast<void*>(shader));
    ++state_.pipelineRevision;
    return Bind(state_.pixelShader, shader);
}

HRESULT StateDevice::GetPixelShader(IDirect3DPixelShader9** shader) {
    Note("GetPixelShader()");
    return HandOut(shader, state_.pixelShader);
}

HRESULT StateDevice::SetConstants(const char* name, void* target, size_t elementSize, UINT perRegister, UINT limit,
                                  UINT start, const void* data, UINT count) {
    Note("%s(%u, %u)", name, start, count);
    if (!data || start > limit || count > limit - start) return D3DERR_INVALIDCALL;
    std::memcpy(static_cast<BYTE*>(target) + static_cast<size_t>(start) * perRegister * elementSize, data,
                static_cast<size_t>(count) * perRegister * elementSize);
    return D3D_OK;
}

HRESULT StateDevice::GetConstants(const void* source, size_t elementSize, UINT perRegister, UINT limit, UINT start,
                                  void* data, UINT count) const {
    if (!data || start > limit || count > limit - start) return D3DERR_INVALIDCALL;
    std::memcpy(data, static_cast<const BYTE*>(source) + static_cast<size_t>(start) * perRegister * elementSize,
                static_cast<size_t>(count) * perRegister * elementSize);
    return D3D_OK;
}

HRESULT StateDevice::SetVertexShaderConstantF(UINT start, const float* data, UINT count) {
    const UINT limit = std::min<UINT>(caps_.MaxVertexShaderConst, kVertexShaderFloatConstants);
    return SetConstants("SetVertexShaderConstantF", state_.vsFloat.data(), sizeof(float), 4, limit, start, data, count);
}
HRESULT StateDevice::GetVertexShaderConstantF(UINT start, float* data, UINT count) {
    return GetConstants(state_.vsFloat.data(), sizeof(float), 4, kVertexShaderFloatConstants, start, data, count);
}
HRESULT StateDevice::SetVertexShaderConstantI(UINT start, const int* data, UINT count) {
    return SetConstants("SetVertexShaderConstantI", state_.vsInt.data(), sizeof(int), 4, kIntConstants, start, data, count);
}
HRESULT StateDevice::GetVertexShaderConstantI(UINT start, int* data, UINT count) {
    return GetConstants(state_.vsInt.data(), sizeof(int), 4, kIntConstants, start, data, count);
}
HRESULT StateDevice::SetVertexShaderConstantB(UINT start, const BOOL* data, UINT count) {
    return SetConstants("SetVertexShaderConstantB", state_.vsBool.data(), sizeof(BOOL), 1, kBoolConstants, start, data, count);
}
HRESULT StateDevice::GetVertexShaderConstantB(UINT start, BOOL* data, UINT count) {
    return GetConstants(state_.vsBool.data(), sizeof(BOOL), 1, kBoolConstants, start, data, count);
}

// Pixel programs of versions 1.x see 8 float registers, 2.0 sees 32; the store holds 224.
HRESULT StateDevice::SetPixelShaderConstantF(UINT start, const float* data, UINT count) {
    const UINT major = D3DSHADER_VERSION_MAJOR(caps_.PixelShaderVersion);
    const UINT limit = major >= 3 ? 224 : major == 2 ? 32 : 8;
    return SetConstants("SetPixelShaderConstantF", state_.psFloat.data(), sizeof(float), 4, limit, start, data, count);
}
HRESULT StateDevice::GetPixelShaderConstantF(UINT start, float* data, UINT count) {
    return GetConstants(state_.psFloat.data(), sizeof(float), 4, kPixelShaderFloatConstants, start, data, count);
}
HRESULT StateDevice::SetPixelShaderConstantI(UINT start, const int* data, UINT count) {
    return SetConstants("SetPixelShaderConstantI", state_.psInt.data(), sizeof(int), 4, kIntConstants, start, data, count);
}
HRESULT StateDevice::GetPixelShaderConstantI(UINT start, int* data, UINT count) {
    return GetConstants(state_.psInt.data(), sizeof(int), 4, kIntConstants, start, data, count);
}
HRESULT StateDevice::SetPixelShaderConstantB(UINT start, const BOOL* data, UINT count) {
    return SetConstants("SetPixelShaderConstantB", state_.psBool.data(), sizeof(BOOL), 1, kBoolConstants, start, data, count);
}
HRESULT StateDevice::GetPixelShaderConstantB(UINT start, BOOL* data, UINT count) {
    return GetConstants(state_.psBool.data(), sizeof(BOOL), 1, kBoolConstants, start, data, count);
}
