/*
 * Holds the Direct3D 9 device's state when no renderer is attached: start values, bound resources,
 * swap surfaces and log text. The constructor fixes the presentation parameters, then
 * ResetStateToDefaults drops all bindings and fills the state from them. CreateSwapSurfaces comes
 * after that, because a reset would unbind the targets it sets. The Backend functions at the end
 * are do-nothing defaults that a derived device overrides to draw.
 */
#include "platform/d3d9/state_device.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/d3d9/adapter_factory.h"
#include "platform/d3d9/device_bindings.h"
#include "platform/d3d9/format_info.h"

using namespace device_bindings;

namespace {

// Text beyond 511 characters is cut off, since vsnprintf bounds the write and always terminates
// it. The caller still owns args and must call va_end.
std::string FormatArguments(const char* pattern, va_list args) {
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    return buffer;
}

// Render states are stored as DWORDs, so a float state keeps its bit pattern: 1.0f becomes
// 0x3F800000, not 1. Copying the bytes avoids the aliasing trouble of a pointer cast.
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

}  // namespace

StateDevice::StateDevice(AdapterFactory* factory, UINT adapter, D3DDEVTYPE type, HWND focusWindow,
                         DWORD behaviorFlags, const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS9& caps)
    : caps_(caps), factory_(factory), parameters_(parameters) {
    if (factory_) factory_->AddRef();
    creation_.AdapterOrdinal = adapter;
    creation_.DeviceType = type;
    creation_.hFocusWindow = focusWindow;
    creation_.BehaviorFlags = behaviorFlags;
    // Zero sizes must be replaced before ResetStateToDefaults runs, as it copies them into the
    // viewport: 0 by 0 gives a 640 by 480 viewport.
    if (parameters_.BackBufferWidth == 0) parameters_.BackBufferWidth = 640;
    if (parameters_.BackBufferHeight == 0) parameters_.BackBufferHeight = 480;
    if (parameters_.BackBufferCount == 0) parameters_.BackBufferCount = 1;
    ResetStateToDefaults();
}

// Bindings go first, then the device's own references to the surfaces and declarations, and the
// factory last. Children still registered after that are detached, so they can outlive the device.
// That loop walks a copy because ForgetChild erases from children_, which would invalidate an
// iterator into the set.
StateDevice::~StateDevice() {
    ReleaseBindings();
    if (backBuffer_) backBuffer_->Release();
    if (autoDepth_) autoDepth_->Release();
    for (VertexDeclaration* declaration : fvfDeclarations_) declaration->Release();
    for (DeviceChild* child : std::vector<DeviceChild*>(children_.begin(), children_.end())) child->Detach();
    if (factory_) factory_->Release();
}

DeviceFaults& StateDevice::Faults() { return factory_->Faults(); }

// Reads log_ unchecked; Note tests it before calling here.
void StateDevice::AddNote(const char* pattern, ...) {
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

// Negative means no limit. A start value of 2 lets two creations pass, counting down to 0; from
// then on every call reports failure until the value is changed. Call it once per creation, since
// asking uses up the allowance.
bool StateDevice::OutOfMemory() {
    DeviceFaults& faults = Faults();
    if (faults.creationsBeforeOutOfMemory < 0) return false;
    if (faults.creationsBeforeOutOfMemory == 0) return true;
    --faults.creationsBeforeOutOfMemory;
    return false;
}

// Releasing the bindings first also raises every revision count, so a backend comparing counts
// sees the refilled state as changed. The values depend on parameters_, which must be current
// before the call.
void StateDevice::ResetStateToDefaults() {
    ReleaseBindings();
    DeviceState& s = state_;
    s.renderStates.fill(0);
    auto rs = [&](D3DRENDERSTATETYPE state, DWORD value) { s.renderStates[state] = value; };
    // Depth testing starts enabled only if the device is to make its own depth surface.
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
    // The four low bits enable red, green, blue and alpha writes.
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

    // Only stage 0 starts active: its colour is texture times current, its alpha the texture's
    // alone. Every stage reads the coordinate set of its own number, so stage 3 uses set 3.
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
    // Covers the whole back buffer with the full depth range of 0 to 1.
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

// The resources stay alive and registered; only their backend part goes. A derived device has to
// call this while its backend still exists, because the base destructor runs after the derived
// one.
void StateDevice::DropGpuObjects() {
    for (DeviceChild* child : children_) child->gpu.reset();
}

// All five counts rise even if nothing was bound, so callers need not compare old and new
// bindings.
void StateDevice::ReleaseBindings() {
    ++state_.pipelineRevision;
    ++state_.uniformRevision;
    ++state_.textureRevision;
    ++state_.inputRevision;
    ++state_.targetRevision;
    // The loop variable is a reference to the slot, so the call works on the stored pointer and
    // not on a copy.
    for (BaseTexture*& texture : state_.textures) HoldTexture(texture, nullptr);
    for (StreamSource& stream : state_.streams) Hold(stream.buffer, static_cast<VertexBuffer*>(nullptr));
    Hold(state_.indices, static_cast<IndexBuffer*>(nullptr));
    Hold(state_.declaration, static_cast<VertexDeclaration*>(nullptr));
    Hold(state_.vertexShader, static_cast<VertexShader*>(nullptr));
    Hold(state_.pixelShader, static_cast<PixelShader*>(nullptr));
    for (Surface*& target : state_.renderTargets) Hold(target, static_cast<Surface*>(nullptr));
    Hold(state_.depthStencil, static_cast<Surface*>(nullptr));
}

// Expects any earlier swap surfaces to be released already, as both pointers are simply
// overwritten. The device keeps its own reference in backBuffer_ and autoDepth_, apart from the
// binding in state_, so binding another target leaves them reachable.
HRESULT StateDevice::CreateSwapSurfaces() {
    D3DSURFACE_DESC desc;
    desc.Format = parameters_.BackBufferFormat;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Width = parameters_.BackBufferWidth;
    desc.Height = parameters_.BackBufferHeight;
    backBuffer_ = new Surface(this, SurfaceKind::RenderTarget, desc,
                              (parameters_.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0);
    Hold(state_.renderTargets[0], backBuffer_);
    // desc is reused, so the depth surface takes the back buffer's width and height; only format
    // and usage change.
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

// Reporting success lets a device without a renderer complete checked draws as if they had been
// drawn.
HRESULT StateDevice::BackendDraw(const DrawCall&) { return D3D_OK; }

HRESULT StateDevice::BackendClear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) { return D3D_OK; }

HRESULT StateDevice::BackendPresent() { return D3D_OK; }

HRESULT StateDevice::BackendReset(const D3DPRESENT_PARAMETERS&) { return D3D_OK; }

// With no translator behind it, the base device accepts any byte code.
HRESULT StateDevice::BackendAcceptShader(const std::vector<DWORD>&) { return D3D_OK; }

bool StateDevice::BackendLost() const { return false; }
