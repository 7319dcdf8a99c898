/*
 * Puts the engine's renderer interface on top of a Direct3D 9 device. A geometry reaches the
 * device by one of two paths: DrawTriShape and DrawTriStrips run its shader's pipeline at once,
 * while BatchDrawTriShape and BatchDrawTriStrips queue entries that EndBatch draws together under
 * one shader. Both paths register the geometry with a geometry group, let the shader pack the
 * buffers and finish in IssueDraw, which calls the device and feeds the frame statistics. They
 * share the device, the render state, the capability limits and the batch list held as members,
 * and they draw nothing unless a frame is open.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/container/ni_hash_map.h"
#include "engine/core/container/ni_ptr_list.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/dx9/common/ni_d3d_ref.h"
#include "engine/dx9/renderer/ni_dx9_draw_lookahead.h"
#include "engine/dx9/shader/ni_d3d_shader_args.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "engine/render/texture/ni_source_texture.h"
#include "platform/d3d9/d3d9_interfaces.h"

class NiD3DDefaultShader;
class NiD3DShaderInterface;
class NiDX9AdapterDesc;
class NiDX9DeviceDesc;
class NiDX9GeometryBufferData;
class NiDX9GeometryGroup;
class NiDX9GeometryGroupManager;
class NiDX9IndexBufferManager;
class NiDX9LightManager;
class NiDX9RenderState;
class NiDX9RenderTarget;
class NiDX9SystemInfo;
class NiDX9TextureManager;
class NiDX9VertexBufferManager;
class NiDX9VertexLayout;
class NiPixelData;
class NiSourceTexture;
class NiXform;
struct NiDX9BatchEntry;
struct NiDX9PrecacheEntry;

// A texture format the device accepts: the engine pixel layout and the
// Direct3D format it stands for.
struct NiDX9PixelFormat {
    NiPixelLayout m_kLayout;
    D3DFORMAT m_eFormat = D3DFMT_UNKNOWN;
};

// The Direct3D 9 renderer: the engine's only concrete renderer. It creates
// and resets the device and owns the render-state manager, the texture,
// vertex-buffer and index-buffer managers, the geometry groups, the light
// manager and the default shader.
class NiDX9Renderer : public NiRenderer {
    NI_DECLARE_CLASS(NiDX9Renderer);

public:
    // Creation flags.
    enum : uint32_t {
        USE_NOZBUFFER = 0x01,
        USE_FULLSCREEN = 0x04,
        USE_STENCIL = 0x08,
        USE_16BITBUFFERS = 0x10,
        USE_MULTITHREADED = 0x20,
        USE_FPU_PRESERVE = 0x40,
    };
    // An ordinal, not a set of flags: ExpandDeviceType turns it into a Direct3D device type plus
    // behaviour flags and rejects invalid values.
    enum DeviceType : uint32_t {
        DEVICE_HAL_PURE = 0,
        DEVICE_HAL_HWVP = 1,
        DEVICE_HAL_MIXEDVP = 2,
        DEVICE_HAL_SWVP = 3,
        DEVICE_REF = 4,
    };
    // Consecutive ordinals from 0 to 11, with FBFMT_COUNT at 12. They are not D3DFORMAT values
    // (FBFMT_R8G8B8 is 1, D3DFMT_R8G8B8 is 20), so one must never be cast to the other; add new
    // formats just before FBFMT_COUNT.
    enum FramebufferFormat : uint32_t {
        FBFMT_UNKNOWN = 0,
        FBFMT_R8G8B8,
        FBFMT_A8R8G8B8,
        FBFMT_X8R8G8B8,
        FBFMT_R5G6B5,
        FBFMT_X1R5G5B5,
        FBFMT_A1R5G5B5,
        FBFMT_A4R4G4B4,
        FBFMT_R3G3B2,
        FBFMT_A8,
        FBFMT_A8R3G3B2,
        FBFMT_X4R4G4B4,
        FBFMT_COUNT,
    };
    // Ordinals that differ from the D3DPRESENT_INTERVAL constants and need translating: IMMEDIATE
    // is 0 here but 0x80000000 in Direct3D, and THREE is 3 here but 4 there, because Direct3D
    // gives each interval its own bit.
    enum PresentationInterval : uint32_t {
        PRESENT_INTERVAL_IMMEDIATE = 0,
        PRESENT_INTERVAL_ONE,
        PRESENT_INTERVAL_TWO,
        PRESENT_INTERVAL_THREE,
        PRESENT_INTERVAL_FOUR,
    };
    // The values 1 to 3 match D3DSWAPEFFECT_DISCARD, FLIP and COPY. The value 0 has no counterpart
    // in Direct3D, so it stands for a choice still to be made.
    enum SwapEffect : uint32_t {
        SWAPEFFECT_DEFAULT = 0,
        SWAPEFFECT_DISCARD,
        SWAPEFFECT_FLIP,
        SWAPEFFECT_COPY,
    };
    // One field carries either the lockable mode or a sample count, so the two can't be asked for
    // together; Direct3D 9 does not allow a lockable multisampled back buffer either. From 2 to 16
    // the number equals the D3DMULTISAMPLE_TYPE of that many samples, but 1 does not: there it
    // means the non-maskable type.
    enum FramebufferMode : uint32_t {
        FBMODE_DEFAULT = 0,
        FBMODE_LOCKABLE = 1,
        FBMODE_MULTISAMPLES_2 = 2,
        FBMODE_MULTISAMPLES_16 = 16,
    };
    // Renderer flags beyond those of NiRenderer.
    enum : uint32_t {
        FLAGS_BASE = 0x6D,
        FLAGS_SQUARE_TEXTURES = 0x02,
        FLAGS_STENCIL = 0x80,
    };
    // Texture format tables.
    enum TextureFormatTable : uint32_t {
        TEX_PLAIN,
        TEX_RENDER_TARGET,
        TEX_CUBE,
        TEX_RENDER_TARGET_CUBE,
        TEX_TABLE_COUNT,
    };
    // TEXTURE_FORMAT_COUNT has two roles: it is the size of a format table, whose valid indices
    // are 0 to 13, and, as the value 14, the mark for "no such format".
    enum : uint32_t { TEXTURE_FORMAT_COUNT = 14, FILTER_MODE_COUNT = 6, CLAMP_MODE_COUNT = 4 };
    // Frame statistics histogram buckets.
    enum : uint32_t { HISTOGRAM_BUCKETS = 12 };

    struct CreateParams {
        uint32_t m_uiWidth = 640;
        uint32_t m_uiHeight = 480;
        uint32_t m_uiFlags = 0;
        HWND m_hDeviceWindow = nullptr;
        HWND m_hFocusWindow = nullptr;
        uint32_t m_uiAdapter = 0;
        uint32_t m_uiDeviceType = DEVICE_HAL_HWVP;
        uint32_t m_uiFramebufferFormat = FBFMT_UNKNOWN;
        uint32_t m_uiDepthStencilFormat = 0;
        uint32_t m_uiPresentationInterval = PRESENT_INTERVAL_IMMEDIATE;
        uint32_t m_uiSwapEffect = SWAPEFFECT_DEFAULT;
        uint32_t m_uiFramebufferMode = FBMODE_DEFAULT;
        uint32_t m_uiBackBufferCount = 1;
        // Zero is the value of D3DPRESENT_RATE_DEFAULT, which leaves the rate to the adapter and
        // is the value Direct3D demands for a windowed device.
        uint32_t m_uiRefreshRate = 0;
    };

    // ---- Creation, device set-up and reset -------------------------------
    // A new renderer or null; on null the last-error text says why.
    static NiDX9Renderer* Create(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiFlags, HWND hDeviceWindow,
                                 HWND hFocusWindow, uint32_t uiAdapter, uint32_t uiDeviceType,
                                 uint32_t uiFramebufferFormat, uint32_t uiDepthStencilFormat,
                                 uint32_t uiPresentationInterval, uint32_t uiSwapEffect, uint32_t uiFramebufferMode,
                                 uint32_t uiBackBufferCount, uint32_t uiRefreshRate);
    static NiDX9Renderer* Create(const CreateParams& kParams);
    // 0 failed (device unusable), 1 the previous size was restored, 2 done.
    uint32_t Recreate(uint32_t uiWidth, uint32_t uiHeight);
    // Direct3D 9 refuses to reset a device while resources in the default pool are still alive, so
    // those must be released first and made again afterwards. Managed resources, such as the
    // scratch vertex buffer, can stay.
    bool ResetDevice();

    // Static, so that a failed Create can report its reason though no renderer exists. Inside this
    // class the unqualified names SetLastError and GetLastError find these members and hide the
    // Win32 functions; write ::GetLastError() there to get the system's error code.
    static void SetLastError(const char* pcMessage);
    static const char* GetLastError();
    // 0 on success or when the Direct3D object exists, -1 on failure.
    static int CreateDirect3D();
    static void ReleaseDirect3D();
    static IDirect3D9* GetDirect3D();
    // The adapters, modes and device capabilities before any renderer exists;
    // the caller owns the result; null on failure.
    static NiDX9SystemInfo* EnumerateAdapters();
    // The display formats whose modes are enumerated (library start fills it).
    static std::vector<D3DFORMAT>& DisplayFormats();

    // Library start-up and shut-down of the renderer module.
    static void LibraryStartup();
    static void LibraryShutdown();

    // The destructor is defined out of line because several unique_ptr members point to types that
    // are only forward-declared here; deleting them needs the complete types.
    ~NiDX9Renderer() override;

    const char* GetDescription() const override;
    // Returns the same word in which the draw path tests CAPS_HARDWARE_SKINNING, so callers see
    // the skinning decision that the draws follow.
    uint32_t GetFlags() const override { return m_uiRendererFlags; }
    const D3DCAPS9* GetDeviceCaps() const;
    // Installs a caps record used in place of the queried one (null removes it).
    static void SetDeviceCapsOverride(const D3DCAPS9* pkCaps);
    static uint32_t GetProjectedTextureFlags();
    // Sampler tables of the texture stages: (mag, min, mip) by filter mode,
    // (U, V) by clamp mode.
    static void GetFilterModes(uint32_t uiFilterMode, uint32_t& uiMag, uint32_t& uiMin, uint32_t& uiMip);
    static void GetAddressModes(uint32_t uiClampMode, uint32_t& uiU, uint32_t& uiV);

    IDirect3DDevice9* GetD3DDevice() const { return m_spDevice.Get(); }
    uint32_t GetAdapter() const { return m_uiAdapter; }
    D3DDEVTYPE GetDevType() const { return m_eDevType; }
    uint32_t GetBehaviorFlags() const { return m_uiBehaviorFlags; }
    bool GetSWVertexProcessing() const { return m_bSWVertexProcessing; }
    bool GetMixedVertexProcessing() const { return m_bMixedVertexProcessing; }
    const NiDX9SystemInfo* GetSystemInfo() const { return m_pkSystemInfo.get(); }
    HWND GetDeviceWindow() const { return m_hDeviceWindow; }
    uint32_t GetMaxVertexBlendMatrices() const { return m_uiMaxVertexBlendMatrices; }
    uint32_t GetMaxStreams() const { return m_uiMaxStreams; }
    uint32_t GetPixelShaderVersion() const { return m_uiPixelShaderVersion; }
    uint32_t GetVertexShaderVersion() const { return m_uiVertexShaderVersion; }
    bool GetMipmapCubeMaps() const { return m_bMipmapCubeMaps; }
    uint32_t GetResetCount() const { return m_uiResetCount; }
    // The present parameters the device was created or last reset with.
    const D3DPRESENT_PARAMETERS& GetPresentParams() const;

    // Subordinate objects.
    NiDX9RenderState* GetRenderState() const { return m_spRenderState; }
    NiDX9VertexBufferManager* GetVBManager() const { return m_spVBManager; }
    NiDX9IndexBufferManager* GetIBManager() const { return m_spIBManager; }
    NiDX9TextureManager* GetTextureManager() const { return m_pkTextureManager.get(); }
    NiDX9GeometryGroupManager* GetGeometryGroupManager() const { return m_pkGroupManager.get(); }
    NiDX9GeometryGroup* GetUnsharedGroup() const { return m_pkUnsharedGroup; }
    NiDX9GeometryGroup* GetDynamicGroup() const { return m_pkDynamicGroup; }
    NiDX9LightManager* GetLightManager() const { return m_spLightManager; }
    // Not inline like its neighbours: the member is held as an NiD3DShaderInterface, and casting
    // it down needs the complete NiD3DDefaultShader type, which this header only forward-declares.
    NiD3DDefaultShader* GetDefaultShader() const;
    NiDX9RenderTarget* GetDefaultRenderTarget() const { return m_pkDefaultTarget; }
    NiDX9RenderTarget* GetCurrentRenderTarget() const { return m_pkCurrentTarget; }

    // ---- Texture formats and texture renderer data -----------------------
    const NiDX9PixelFormat* GetTextureFormat(TextureFormatTable eTable, uint32_t uiIndex) const;
    // Index into the tables of the table's default format, or TEXTURE_FORMAT_COUNT.
    uint32_t GetDefaultFormatIndex(TextureFormatTable eTable) const { return m_auiDefaultFormat[eTable]; }
    NiPixelData* GetDefaultPixelData(TextureFormatTable eTable) const;
    // The index is used as it comes, so it must be below TEXTURE_FORMAT_COUNT. Compare a result of
    // GetDefaultFormatIndex with that constant first, because 14 means there is no default.
    D3DFORMAT GetRenderTargetDepthFormat(uint32_t uiIndex) const { return m_aeTargetDepthFormat[uiIndex]; }
    uint32_t GetDefaultTextureFormatIndex() const { return m_uiDefaultTextureFormat; }
    NiSourceTexture* GetClipTexture() const;
    const NiPixelLayout* FindPixelFormat(const NiTexturePrefs& kPrefs) const override;
    bool LoadTextureNow(NiTexture* pkTexture) override;
    bool PurgeAllTextures() override;
    bool PurgeTexture(NiTexture* pkTexture) override;
    bool SetMipmapSkipLevel(uint32_t uiLevel) override;
    uint32_t GetMipmapSkipLevel() const override;
    bool PrecacheTexture(NiSourceTexture* pkTexture) override;
    bool CreateRenderedTextureData(NiRenderedTexture* pkTexture) override;
    bool CreateRenderedCubeMapData(NiTexture* pkTexture) override;
    bool CreateSourceCubeMapData(NiTexture* pkTexture) override;
    void CreatePaletteData(NiPalette* pkPalette) override;
    bool CreateBltSourceData(NiBltSource* pkSource) override;

    // ---- Geometry buffers, precache and purging --------------------------
    bool PackGeometryBuffer(NiDX9GeometryBufferData* pkBufferData, NiGeometryData* pkData, NiSkinInstance* pkSkin,
                            NiDX9VertexLayout* pkLayout, const void* pvLayoutArgument, bool bForce);
    bool PackSkinnedGeometryBuffer(NiDX9GeometryBufferData* pkBufferData, NiGeometryData* pkData,
                                   NiSkinPartition* pkSkinPartition, uint32_t uiPartition,
                                   NiDX9VertexLayout* pkLayout, const void* pvLayoutArgument, bool bForce);
    bool PackScreenPolygon(NiScreenPolygon* pkPolygon);
    bool PrecacheGeometry(NiGeometry* pkGeometry, uint32_t uiBonesPerPartition, uint32_t uiBonesPerVertex,
                          bool bPalette, bool bRelease) override;
    // Packs the pending precache entries, one lock per vertex buffer.
    void FlushPrecache();
    void PurgeGeometryData(NiGeometryData* pkData) override;
    void PurgeMaterial(NiMaterialProperty* pkMaterial) override;
    void PurgeEffect(NiDynamicEffect* pkEffect) override;
    void PurgeScreenTexture(NiScreenTexture* pkTexture) override;
    void PurgeSkinPartition(NiSkinPartition* pkPartition) override;
    void PurgeSkinInstance(NiSkinInstance* pkSkin) override;
    void PurgeScreenPolygon(NiScreenPolygon* pkPolygon) override;

    // ---- Frame, camera and draw path (ni_dx9_renderer_frame*.cpp) ---------
    bool BeginFrame() override;
    bool EndFrame() override;
    void PresentFrame() override;
    bool ClearBuffer(const NiPortRect* pkRect, uint32_t uiFlags) override;
    bool SetRenderTarget(NiRenderTargetGroup* pkTarget) override;
    bool GetReverseCullOrder() const override;
    void SetReverseCullOrder(bool bReverse) override;
    bool SetUseWBuffer(bool bUse) override;
    uint32_t GetTargetWidth() const override;
    uint32_t GetTargetHeight() const override;
    const NiPixelLayout* GetTargetPixelFormat() const override;
    NiPixelData* ReadPixels(const NiPixelRect* pkRect) override;
    void Blit(NiBltSource* pkSource, const NiPixelRect* pkSourceRect, uint32_t uiX, uint32_t uiY) override;
    void SetDepthClear(float fDepth) override;
    bool SetBackgroundColor(float fRed, float fGreen, float fBlue, float fAlpha) override;
    bool SetBackgroundColor(float fRed, float fGreen, float fBlue) override;
    void SetStencilClear(uint32_t uiValue) override;
    float GetMaxFogValue() const override;
    void SetMaxFogValue(float fValue) override;
    // A batch is one BeginBatch, the BatchDraw calls and one EndBatch, in that order. The property
    // and effect sets are kept as plain pointers until EndBatch draws with them, so the caller
    // must keep both alive for that long.
    void BeginBatch(NiPropertySet* pkProperties, NiEffectSet* pkEffects) override;
    void EndBatch() override;
    void BatchDrawTriShape(NiTriShape* pkShape) override;
    void BatchDrawTriStrips(NiTriStrips* pkStrips) override;
    bool SetCameraData(const NiVec3& kWorldLoc, const NiVec3& kWorldDir, const NiVec3& kWorldUp,
                       const NiVec3& kWorldRight, const NiViewVolume& kFrustum, const NiPortRect& kPort) override;
    void DrawTriShape(NiTriShape* pkShape) override;
    void DrawTriStrips(NiTriStrips* pkStrips) override;
    void DrawParticles(NiParticles* pkParticles) override;
    void DrawLines(NiLines* pkLines) override;
    void DrawScreenPolygon(NiScreenPolygon* pkPolygon) override;
    void DrawScreenTexture(NiScreenTexture* pkTexture) override;
    // True when the device can be used now; runs the reset when it is ready.
    bool TestDeviceReady();
    bool MapWindowPointToBufferPoint(uint32_t uiX, uint32_t uiY, float& fX, float& fY) const;
    void SetModelTransform(const NiXform& kWorld, bool bSetDevice = true);
    void SetSkinPartitionMatrices(NiSkinInstance* pkSkin, NiSkinPartition::Partition* pkPartition,
                                  const NiXform& kWorld);
    void PrepareSkinTransforms(NiSkinInstance* pkSkin, NiSkinPartition::Partition* pkPartition, bool bWorldSpace,
                               uint32_t uiLayout, bool bWithWorld);
    void PurgeVertexShader(IDirect3DVertexShader9*& pkShader);
    void PurgePixelShader(IDirect3DPixelShader9*& pkShader);
    void RegisterShader(NiD3DShaderInterface* pkShader);
    void UnregisterShader(NiD3DShaderInterface* pkShader);
    void PurgeD3DShader(NiD3DShaderInterface* pkShader);
    void PurgeAllD3DShaders();
    bool IsInFrame() const { return m_bInFrame; }
    // The current transforms of the draw path (row-vector matrices).
    const D3DMATRIX& GetWorldMatrix() const { return m_kWorld; }
    const D3DMATRIX& GetViewMatrix() const { return m_kView; }
    const D3DMATRIX& GetInverseViewMatrix() const { return m_kInverseView; }
    const D3DMATRIX& GetProjectionMatrix() const { return m_kProjection; }
    uint32_t GetBackgroundColor() const { return m_uiBackground; }

    // Frame statistics.
    struct FrameStats {
        uint32_t m_uiObjectsDrawn = 0;
        uint32_t m_uiDrawCalls = 0;
        uint32_t m_uiPrimitives = 0;
        uint32_t m_uiVertices = 0;
        uint32_t m_uiTargetChanges = 0;
        uint32_t m_uiBufferPacks = 0;
        // Draw calls sorted by size in steps of 100 primitives, with the last bucket open-ended.
        uint32_t m_auiHistogram[HISTOGRAM_BUCKETS] = {};
    };
    const FrameStats& GetFrameStats() const { return m_kStats; }
    void ResetFrameStats() { m_kStats = FrameStats{}; }

    // Static texture statistics.
    struct TextureStats {
        uint32_t m_uiLive = 0;
        uint32_t m_uiCreated = 0;
        uint32_t m_uiDestroyed = 0;
        uint32_t m_auiHistogram[12][12] = {};
        uint64_t m_uiBytes = 0;
        uint64_t m_uiBytesCreated = 0;
        uint64_t m_uiBytesDestroyed = 0;
    };
    static TextureStats& GetTextureStats();

    // ---- Construction for the creation path and tests --------------------
    NiDX9Renderer();

private:
    // Draw path (ni_dx9_renderer_draw.cpp).
    NiD3DShaderInterface* ChooseShader(NiGeometry* pkGeometry) const;
    NiDX9GeometryGroup* ChooseGroup(NiGeometry* pkGeometry) const;
    void DrawGeometry(NiGeometry* pkGeometry);
    void BatchGeometry(NiGeometry* pkGeometry);
    void DrawWithShader(NiD3DShaderInterface* pkShader, const NiD3DShaderArgs& kArgs);
    void DrawPartitions(NiD3DShaderInterface* pkShader, const NiD3DShaderArgs& kArgs,
                        NiSkinPartition* pkSkinPartition);
    void IssueDraw(const NiDX9GeometryBufferData& kBuffers, uint32_t uiVertices);
    // Keeps where the draw of pkGeometry found its records, for the next frame.
    void RememberDraw(NiGeometry* pkGeometry, const NiD3DShaderArgs& kArgs);
    void RecordDraw(uint32_t uiPrimitives, uint32_t uiVertices);
    // Particles and lines (ni_dx9_renderer_points.cpp): a managed vertex
    // buffer (it survives device resets) the renderer rewrites for them.
    void* LockScratchVertices(uint32_t uiBytes);
    void DrawScratch(const NiD3DShaderArgs& kArgs, uint32_t uiFVF, uint32_t uiStride, IDirect3DIndexBuffer9* pkIndices,
                     D3DPRIMITIVETYPE ePrimitive, uint32_t uiVertices, uint32_t uiPrimitives,
                     uint32_t uiVerticesPerChunk, uint32_t uiPrimitivesPerChunk);
    NiD3DRef<IDirect3DVertexBuffer9> m_spScratchVertices;
    uint32_t m_uiScratchVertexBytes = 0;
    std::unique_ptr<NiDX9GeometryBufferData> m_pkScratchBuffers;
    // Screen textures (ni_dx9_renderer_screen.cpp).
    NiPropertySet* ScreenTextureProperties();
    std::vector<uint16_t> m_kScreenIndices;
    NiD3DRef<IDirect3DIndexBuffer9> m_spScreenIndexBuffer;
    uint32_t m_uiScreenIndexBytes = 0;

    bool InitializePresentParams(const CreateParams& kParams, const NiDX9AdapterDesc* pkAdapter,
                                 const NiDX9DeviceDesc* pkDevice, D3DPRESENT_PARAMETERS& kPresent);
    // Device type to Direct3D type and behaviour flags; false when invalid.
    static bool ExpandDeviceType(uint32_t uiDeviceType, uint32_t uiFlags, D3DDEVTYPE& eType, uint32_t& uiBehavior);
    bool InitializeDeviceCaps();
    bool InitializeTextureFormats();
    void ReleaseTextureFormats();
    // The two-texel texture (black, white) of the default plain format.
    void CreateClipTexture();
    void ReleaseDeviceResources();
    // Frees the pending precache entries without packing them.
    void ReleasePrecache();

    // Device and identity.
    NiD3DRef<IDirect3DDevice9> m_spDevice;
    HWND m_hDeviceWindow = nullptr;
    HWND m_hFocusWindow = nullptr;
    uint32_t m_uiAdapter = 0;
    D3DDEVTYPE m_eDevType = D3DDEVTYPE_HAL;
    uint32_t m_uiBehaviorFlags = 0;
    bool m_bSWVertexProcessing = false;
    bool m_bMixedVertexProcessing = false;
    std::unique_ptr<NiDX9SystemInfo> m_pkSystemInfo;
    // Mutable so that a const method can write the text into it. There is one buffer per renderer,
    // so text written later replaces what an earlier pointer shows.
    mutable char m_acDescription[512] = {};

    // Capability-derived settings.
    uint32_t m_uiRendererFlags = 0;
    // The most bones per vertex the default shader may draw with. When it is 2, a partition with 4
    // bones per vertex is left out under the default shader, while any other shader is still given
    // it.
    uint32_t m_uiMaxVertexBlendMatrices = 0;
    uint32_t m_uiMaxStreams = 0;
    uint32_t m_uiPixelShaderVersion = 0;
    uint32_t m_uiVertexShaderVersion = 0;
    bool m_bMipmapCubeMaps = false;
    uint32_t m_auiShaderVersionWindow[6] = {};
    uint32_t m_uiShaderVersionValue = 2;

    // Clear values and viewport.
    uint32_t m_uiBackground = 0xFF808080;
    float m_fDepthClear = 1.0f;
    uint32_t m_uiStencilClear = 0;
    // Starts as one pixel at the origin with the full depth range from 0 to 1, so it is a valid
    // viewport even before a camera has set a real one.
    D3DVIEWPORT9 m_kViewport{0, 0, 1, 1, 0.0f, 1.0f};

    // Texture formats.
    std::unique_ptr<NiDX9PixelFormat> m_aapkFormats[TEX_TABLE_COUNT][TEXTURE_FORMAT_COUNT];
    // Starts at the "no format" value, because 0 would name the first format. The four
    // initialisers match the four tables; an element without one would silently become 0.
    uint32_t m_auiDefaultFormat[TEX_TABLE_COUNT] = {TEXTURE_FORMAT_COUNT, TEXTURE_FORMAT_COUNT, TEXTURE_FORMAT_COUNT,
                                                    TEXTURE_FORMAT_COUNT};
    ObjectRef<NiPixelData> m_aspDefaultPixels[TEX_TABLE_COUNT];
    // Value-initialised to 0, which is D3DFMT_UNKNOWN, so an entry that has not been filled does
    // not pass for a real depth format.
    D3DFORMAT m_aeTargetDepthFormat[TEXTURE_FORMAT_COUNT] = {};
    uint32_t m_uiDefaultTextureFormat = TEXTURE_FORMAT_COUNT;
    ObjectRef<NiSourceTexture> m_spClipTexture;

    // Owned subordinate objects.
    NiHashMap<HWND, NiDX9RenderTarget*> m_kWindowTargets{37};
    // Owns the default target. The two plain pointers below keep nothing alive, so whoever
    // replaces or frees this target must also update either of them that still points to it.
    std::unique_ptr<NiDX9RenderTarget> m_pkDefaultTargetOwner;
    NiDX9RenderTarget* m_pkDefaultTarget = nullptr;
    NiDX9RenderTarget* m_pkCurrentTarget = nullptr;
    ObjectRef<NiDX9RenderState> m_spRenderState;
    // Held by the interface type so that the draw path can compare it directly with the chosen
    // shader; a match turns on the limit of m_uiMaxVertexBlendMatrices.
    ObjectRef<NiD3DShaderInterface> m_spDefaultShader;
    ObjectRef<NiDX9VertexBufferManager> m_spVBManager;
    ObjectRef<NiDX9IndexBufferManager> m_spIBManager;
    std::unique_ptr<NiDX9TextureManager> m_pkTextureManager;
    std::unique_ptr<NiDX9GeometryGroupManager> m_pkGroupManager;
    // ChooseGroup picks between these two: volatile or software-skinned geometry goes to the
    // dynamic group, the rest to the unshared one. Both start null, and the draw path then
    // registers the geometry nowhere.
    NiDX9GeometryGroup* m_pkUnsharedGroup = nullptr;
    NiDX9GeometryGroup* m_pkDynamicGroup = nullptr;
    ObjectRef<NiDX9LightManager> m_spLightManager;
    uint32_t m_uiResetCount = 0;
    // Rendered textures whose cube-map data a device reset destroyed, to be made again as cube maps.
    std::vector<ObjectRef<NiRenderedTexture>> m_kRenderedCubeMaps;

    // Precache (under the geometry lock).
    NiHashMap<IDirect3DVertexBuffer9*, NiDX9PrecacheEntry*> m_kPrecache{37};

    // Frame, camera and draw path state.
    bool m_bInFrame = false;
    bool m_bSceneLockHeld = false;
    D3DMATRIX m_kWorld{};
    D3DMATRIX m_kView{};
    D3DMATRIX m_kInverseView{};
    D3DMATRIX m_kProjection{};
    D3DMATRIX m_kScreenProjection{};
    D3DMATRIX m_kScreenToClip{};
    NiVec3 m_kWorldRight = NiVec3(0.0f, 0.0f, 1.0f);
    NiVec3 m_kWorldUp = NiVec3(0.0f, 1.0f, 0.0f);
    float m_fNearDistance = 0.1f;
    float m_fDepthRange = 100.0f;
    NiVec3 m_kBoundCenter;
    float m_fBoundRadius = 0.0f;
    NiPropertySet* m_pkBatchProperties = nullptr;
    NiEffectSet* m_pkBatchEffects = nullptr;
    // Set from the first geometry batched and cleared by EndBatch. The whole batch is drawn with
    // it, so geometries that need different shaders must go into different batches.
    ObjectRef<NiD3DShaderInterface> m_spBatchShader;
    // A singly linked list in the order of the BatchDraw calls. The tail makes appending cheap;
    // head and tail are both null when the list is empty and must be reset together.
    NiDX9BatchEntry* m_pkBatchHead = nullptr;
    NiDX9BatchEntry* m_pkBatchTail = nullptr;
    NiPtrList<NiD3DShaderInterface> m_kShaders;
    ObjectRef<NiPropertySet> m_spScreenTextureProperties;
    FrameStats m_kStats;
    // Filled by RememberDraw after a draw and consulted by PrefetchAhead at the start of one, so
    // it helps most when geometries are drawn in the same order frame after frame.
    NiDX9DrawLookahead m_kDrawLookahead;
};
