#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/d3d9/call_log.h"
#include "platform/d3d9/device_faults.h"
#include "platform/d3d9/resources/buffers.h"
#include "platform/d3d9/resources/shader_objects.h"
#include "platform/d3d9/resources/texture.h"

class AdapterFactory;

constexpr UINT kMaxStreams = 16;
constexpr DWORD kMaxClipPlanes = 6;
constexpr UINT kMaxLights = 8;
constexpr UINT kVertexShaderFloatConstants = 256;
constexpr UINT kPixelShaderFloatConstants = 224;
constexpr UINT kIntConstants = 16;
constexpr UINT kBoolConstants = 16;

struct StreamSource {
    VertexBuffer* buffer = nullptr;
    UINT offset = 0;
    UINT stride = 0;
};

struct LightSlot {
    D3DLIGHT9 light;
    bool set = false;
    bool enabled = false;
};

// Everything a draw depends on, as the device holds it.
struct DeviceState {
    std::array<DWORD, kRenderStateCount> renderStates{};
    std::array<std::array<DWORD, kTextureStageStateCount>, kMaxTextureStages> stageStates{};
    std::array<std::array<DWORD, kSamplerStateCount>, kMaxSamplers> samplerStates{};
    std::array<D3DMATRIX, 512> transforms{};
    D3DMATERIAL9 material;
    std::vector<LightSlot> lights;
    D3DVIEWPORT9 viewport;
    std::array<std::array<float, 4>, kMaxClipPlanes> clipPlanes{};
    std::array<BaseTexture*, kMaxSamplers> textures{};
    std::array<StreamSource, kMaxStreams> streams{};
    IndexBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    DWORD fvf = 0;
    VertexShader* vertexShader = nullptr;
    PixelShader* pixelShader = nullptr;
    std::array<float, kVertexShaderFloatConstants * 4> vsFloat{};
    std::array<int, kIntConstants * 4> vsInt{};
    std::array<BOOL, kBoolConstants> vsBool{};
    std::array<float, kPixelShaderFloatConstants * 4> psFloat{};
    std::array<int, kIntConstants * 4> psInt{};
    std::array<BOOL, kBoolConstants> psBool{};
    std::array<Surface*, 4> renderTargets{};
    Surface* depthStencil = nullptr;
    BOOL softwareVertexProcessing = 0;
    // Counts of changes a backend keeps what it gave its API against; equal
    // counts mean nothing of theirs changed.
    // What selects a generated program (render and stage states, the types
    // of the textures, vertex format, shaders, lights) and the raster state
    // (render states, viewport, depth surface).
    std::uint64_t pipelineRevision = 0;
    // What programs read as uniforms: transforms, material, lights, render and
    // stage states, viewport, program constants.
    std::uint64_t uniformRevision = 0;
    // Textures and sampler states.
    std::uint64_t textureRevision = 0;
    // Vertex declaration, streams and indices.
    std::uint64_t inputRevision = 0;
    // Render target 0 and the depth surface.
    std::uint64_t targetRevision = 0;
};

// A draw as the backend receives it.
struct DrawCall {
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    UINT primitiveCount = 0;
    UINT vertexCount = 0;     // vertices consumed by the primitives
    bool indexed = false;
    INT baseVertex = 0;       // indexed draws: added to every index
    UINT startVertex = 0;     // plain draws: first vertex
    UINT startIndex = 0;
    // User-pointer draws: the caller's memory instead of stream 0 and the index buffer.
    const void* userVertices = nullptr;
    UINT userStride = 0;
    const void* userIndices = nullptr;
    D3DFORMAT userIndexFormat = D3DFMT_INDEX16;
    UINT userVertexSpan = 0;  // vertices readable from userVertices
};

// Number of vertices a primitive count of a type consumes; 0 for an unknown type.
UINT VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT primitiveCount);

// The device of the layer without a renderer: it checks arguments, keeps every
// state, owns the resources in memory, counts references, can log every call
// and fail on request. Backends derive from it and draw.
class StateDevice : public RefCounted<IDirect3DDevice9> {
public:
    StateDevice(AdapterFactory* factory, UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS9& caps);
    ~StateDevice() override;

    // Creates the swap chain's surfaces; a derived device calls it from its own set-up.
    HRESULT CreateSwapSurfaces();

    void SetCallLog(CallLog* log) { log_ = log; }
    DeviceFaults& Faults();
    const DeviceState& State() const { return state_; }
    const D3DPRESENT_PARAMETERS& PresentParameters() const { return parameters_; }
    Surface* BackBuffer() const { return backBuffer_; }
    Surface* AutoDepthStencil() const { return autoDepth_; }

    void RegisterChild(DeviceChild* child) { children_.insert(child); }
    void ForgetChild(DeviceChild* child) { children_.erase(child); }
    size_t LiveChildCount() const { return children_.size(); }

    // Backend hooks.
    virtual void ReadTargetPixels(Surface* surface);
    virtual void WriteTargetPixels(Surface* surface);

    HRESULT TestCooperativeLevel() override;
    UINT GetAvailableTextureMem() override;
    HRESULT GetDirect3D(IDirect3D9** d3d) override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) override;
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* presentParameters) override;
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void* dirtyRegion) override;
    HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, void* sharedHandle) override;
    HRESULT CreateCubeTexture(UINT edgeLength, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DCubeTexture9** texture, void* sharedHandle) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                               void* sharedHandle) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, void* sharedHandle) override;
    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                               DWORD multiSampleQuality, BOOL lockable, IDirect3DSurface9** surface,
                               void* sharedHandle) override;
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                      DWORD multiSampleQuality, BOOL discard, IDirect3DSurface9** surface,
                                      void* sharedHandle) override;
    HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void* sharedHandle) override;
    HRESULT UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* dest,
                          const POINT* destPoint) override;
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest) override;

    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT GetMaterial(D3DMATERIAL9* material) override;
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light) override;
    HRESULT GetLight(DWORD index, D3DLIGHT9* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT GetLightEnable(DWORD index, BOOL* enable) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetClipPlane(DWORD index, const float* plane) override;
    HRESULT GetClipPlane(DWORD index, float* plane) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
    HRESULT SetSoftwareVertexProcessing(BOOL software) override;
    BOOL GetSoftwareVertexProcessing() override;

    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT GetFVF(DWORD* fvf) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
    HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* indices) override;
    HRESULT GetIndices(IDirect3DIndexBuffer9** indices) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT numVertices,
                                 UINT startIndex, UINT primitiveCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) override;
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT primitiveCount,
                                   const void* indices, D3DFORMAT indexFormat, const void* vertices,
                                   UINT stride) override;

    HRESULT CreateVertexShader(const DWORD* function, IDirect3DVertexShader9** shader) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT GetVertexShader(IDirect3DVertexShader9** shader) override;
    HRESULT SetVertexShaderConstantF(UINT start, const float* data, UINT count) override;
    HRESULT GetVertexShaderConstantF(UINT start, float* data, UINT count) override;
    HRESULT SetVertexShaderConstantI(UINT start, const int* data, UINT count) override;
    HRESULT GetVertexShaderConstantI(UINT start, int* data, UINT count) override;
    HRESULT SetVertexShaderConstantB(UINT start, const BOOL* data, UINT count) override;
    HRESULT GetVertexShaderConstantB(UINT start, BOOL* data, UINT count) override;
    HRESULT CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT GetPixelShader(IDirect3DPixelShader9** shader) override;
    HRESULT SetPixelShaderConstantF(UINT start, const float* data, UINT count) override;
    HRESULT GetPixelShaderConstantF(UINT start, float* data, UINT count) override;
    HRESULT SetPixelShaderConstantI(UINT start, const int* data, UINT count) override;
    HRESULT GetPixelShaderConstantI(UINT start, int* data, UINT count) override;
    HRESULT SetPixelShaderConstantB(UINT start, const BOOL* data, UINT count) override;
    HRESULT GetPixelShaderConstantB(UINT start, BOOL* data, UINT count) override;

protected:
    // Backend work, called after the arguments were checked and the state updated.
    virtual HRESULT BackendDraw(const DrawCall& call);
    virtual HRESULT BackendClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                                 DWORD stencil);
    virtual HRESULT BackendPresent();
    // Called by Reset after the swap surfaces were released and before they are made again.
    virtual HRESULT BackendReset(const D3DPRESENT_PARAMETERS& parameters);
    // Whether a program's byte code can be used; the backend translates it here.
    virtual HRESULT BackendAcceptShader(const std::vector<DWORD>& code);
    // True when the backend can no longer draw (its window is gone): the device is lost for good.
    virtual bool BackendLost() const;

    // Adds a formatted line to the call log; with no log set it returns before any argument is passed on.
    // A pattern given no arguments is the line itself.
    template <typename... Arguments>
    void Note(const char* pattern, Arguments... arguments) {
        if (!log_) return;
        if constexpr (sizeof...(Arguments) == 0)
            log_->Add(pattern);
        else
            AddNote(pattern, arguments...);
    }
    // A draw's log line, or an empty text when no log is set.
    std::string DrawLine(const char* pattern, ...) const __attribute__((format(printf, 2, 3)));
    bool Logging() const { return log_ != nullptr; }
    // Charges one resource creation against the injected memory limit.
    bool OutOfMemory();
    void ResetStateToDefaults();
    // Destroys the backend objects of every live resource (for a backend going away first).
    void DropGpuObjects();

    D3DCAPS9 caps_;
    DeviceState state_;
    bool inScene_ = false;

private:
    // Formats a line into the call log, which must be set.
    void AddNote(const char* pattern, ...) __attribute__((format(printf, 2, 3)));
    HRESULT CheckDraw(D3DPRIMITIVETYPE type, UINT primitiveCount) const;
    HRESULT Draw(const DrawCall& call, const std::string& line);
    // Notes a refused draw; returns its failure.
    HRESULT Refuse(const std::string& line);
    void UnsetStreamZero();
    void ReleaseBindings();
    // Whether textures of a format can be made for a usage (render target or not).
    bool TextureFormatUsable(DWORD usage, D3DFORMAT format) const;
    // Makes a program of the tokens up to its end token once its version tag
    // and version (against the highest the caps allow) pass; notes the call.
    template <class Shader, class Interface>
    HRESULT CreateShader(const char* name, DWORD versionTag, DWORD highestVersion, const DWORD* function,
                         Interface** shader);
    HRESULT SetConstants(const char* name, void* target, size_t elementSize, UINT perRegister, UINT limit,
                         UINT start, const void* data, UINT count);
    HRESULT GetConstants(const void* source, size_t elementSize, UINT perRegister, UINT limit, UINT start,
                         void* data, UINT count) const;

    AdapterFactory* factory_;
    D3DDEVICE_CREATION_PARAMETERS creation_;
    D3DPRESENT_PARAMETERS parameters_;
    Surface* backBuffer_ = nullptr;
    Surface* autoDepth_ = nullptr;
    std::set<DeviceChild*> children_;
    std::vector<VertexDeclaration*> fvfDeclarations_;
    CallLog* log_ = nullptr;
};
