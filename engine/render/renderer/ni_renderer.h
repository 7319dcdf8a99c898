/*
 * Declares the interface between the engine and a concrete renderer. The pure virtual functions
 * are what an implementation must supply; the other virtual ones have defaults in the base class.
 * Drawing depends on shared current state: properties, effects and plane mask are stored first,
 * and the draw functions can then fetch them through the getters. Other code finds the renderer
 * through GetRenderer, and objects about to lose their renderer-side data use the static release
 * functions, which need no renderer pointer.
 */
#pragma once

#include <cstdint>
#include <mutex>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/math/ni_view_volume.h"
#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"
#include "engine/render/camera/ni_port_rect.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/texture/ni_texture_prefs.h"

// Declarations are enough here, since these types are used only through pointers or as the
// argument of ObjectRef. It keeps their headers out of every file that includes this one.
class NiAccumulator;
class NiBltSource;
class NiDynamicEffect;
class NiEffectSet;
class NiGeometry;
class NiGeometryData;
class NiLines;
class NiMaterialProperty;
class NiPalette;
class NiParticles;
class NiPixelData;
class NiPropertySet;
class NiRenderedTexture;
class NiRenderTargetGroup;
class NiScreenPolygon;
class NiScreenTexture;
class NiSkinInstance;
class NiSkinPartition;
class NiSourceTexture;
class NiTexture;
class NiTriShape;
class NiTriStrips;

// A rectangle in pixels.
struct NiPixelRect {
    int32_t m_iLeft = 0;
    int32_t m_iTop = 0;
    int32_t m_iRight = 0;
    int32_t m_iBottom = 0;
};

// The engine's abstract renderer: every drawing, clearing, frame, camera and
// resource operation goes through it. The newest renderer constructed is the
// current one; objects that own renderer-side data ask it to drop that data.
class NiRenderer : public NiObject {
    NI_DECLARE_CLASS(NiRenderer);

public:
    // Distinct bits, so one uint32_t can carry several.
    enum : uint32_t {
        CAPS_W_BUFFER = 0x100,
        CAPS_HARDWARE_SKINNING = 0x200,
    };
    // Bits to be combined: back buffer and z-buffer together are 5, all three are 7.
    enum : uint32_t {
        CLEAR_BACKBUFFER = 1,
        CLEAR_STENCIL = 2,
        CLEAR_ZBUFFER = 4,
    };

    NiRenderer();
    ~NiRenderer() override;

    // The current renderer, or null.
    static NiRenderer* GetRenderer();
    // Leaves no current renderer.
    static void ResetRenderer();

    virtual const char* GetDescription() const = 0;
    virtual uint32_t GetFlags() const = 0;
    virtual const NiPixelLayout* FindPixelFormat(const NiTexturePrefs& kPrefs) const = 0;
    virtual bool SetRenderTarget(NiRenderTargetGroup* pkTarget) = 0;
    virtual void PresentFrame() = 0;
    virtual bool ClearBuffer(const NiPortRect* pkRect, uint32_t uiFlags) = 0;
    // The default reports false and the default setter ignores its argument, so an implementation
    // that supports the reversed order has to override both.
    virtual bool GetReverseCullOrder() const;
    virtual void SetReverseCullOrder(bool bReverse);
    // Returns whether the request was met, not the former setting. The default returns false for
    // true and true for false.
    virtual bool SetUseWBuffer(bool bUse);
    virtual uint32_t GetTargetWidth() const = 0;
    virtual uint32_t GetTargetHeight() const = 0;
    virtual const NiPixelLayout* GetTargetPixelFormat() const = 0;
    virtual NiPixelData* ReadPixels(const NiPixelRect* pkRect) = 0;
    virtual void Blit(NiBltSource* pkSource, const NiPixelRect* pkSourceRect, uint32_t uiX, uint32_t uiY) = 0;
    virtual void SetDepthClear(float fDepth);
    // Both overloads are pure, so a concrete renderer has to define both. Overriding just one
    // would also hide the other from calls made through the derived class.
    virtual bool SetBackgroundColor(float fRed, float fGreen, float fBlue, float fAlpha) = 0;
    virtual bool SetBackgroundColor(float fRed, float fGreen, float fBlue) = 0;
    virtual void SetStencilClear(uint32_t uiValue);
    // The default is 1 whatever was passed to SetMaxFogValue; override the two together.
    virtual float GetMaxFogValue() const;
    virtual void SetMaxFogValue(float fValue);
    virtual bool LoadTextureNow(NiTexture* pkTexture) = 0;
    virtual bool PurgeAllTextures() = 0;
    virtual bool PurgeTexture(NiTexture* pkTexture) = 0;
    virtual bool SetMipmapSkipLevel(uint32_t uiLevel) = 0;
    virtual uint32_t GetMipmapSkipLevel() const = 0;
    // The default prepares nothing and returns false.
    virtual bool PrecacheGeometry(NiGeometry* pkGeometry, uint32_t uiBonesPerPartition,
                                  uint32_t uiBonesPerVertex, bool bPalette, bool bRelease);
    // Stores the two pointers without taking ownership, so both sets must outlive their use in the
    // batch.
    virtual void BeginBatch(NiPropertySet* pkProperties, NiEffectSet* pkEffects);
    virtual void EndBatch();
    // The default takes the state from the shape itself and then calls DrawTriShape; an override
    // that skips this must set the current state in its own way.
    virtual void BatchDrawTriShape(NiTriShape* pkShape);
    virtual void BatchDrawTriStrips(NiTriStrips* pkStrips);
    // The defaults lock and unlock the scene. An override that leaves out the base call must do so
    // in both functions, or the lock and unlock no longer pair up.
    virtual bool BeginFrame();
    virtual bool EndFrame();
    virtual bool SetCameraData(const NiVec3& kWorldLoc, const NiVec3& kWorldDir, const NiVec3& kWorldUp,
                               const NiVec3& kWorldRight, const NiViewVolume& kFrustum,
                               const NiPortRect& kPort) = 0;
    virtual void DrawTriShape(NiTriShape* pkShape) = 0;
    virtual void DrawTriStrips(NiTriStrips* pkStrips) = 0;
    virtual void DrawParticles(NiParticles* pkParticles) = 0;
    virtual void DrawLines(NiLines* pkLines) = 0;
    virtual void DrawScreenPolygon(NiScreenPolygon* pkPolygon) = 0;
    virtual void DrawScreenTexture(NiScreenTexture* pkTexture) = 0;
    // The purge functions are reached from the static release functions, which forward any object
    // without asking whether this renderer holds data for it. An implementation must therefore
    // cope with objects it has never seen.
    virtual void PurgeGeometryData(NiGeometryData* pkData) = 0;
    virtual void PurgeMaterial(NiMaterialProperty* pkMaterial) = 0;
    virtual void PurgeEffect(NiDynamicEffect* pkEffect) = 0;
    virtual void PurgeScreenTexture(NiScreenTexture* pkTexture) = 0;
    virtual void PurgeSkinPartition(NiSkinPartition* pkPartition) = 0;
    virtual void PurgeSkinInstance(NiSkinInstance* pkSkin) = 0;
    virtual void PurgeScreenPolygon(NiScreenPolygon* pkPolygon) = 0;
    virtual bool PrecacheTexture(NiSourceTexture* pkTexture) = 0;
    virtual bool CreateRenderedTextureData(NiRenderedTexture* pkTexture) = 0;
    // The two cube map functions refuse by default, so callers see false unless the implementation
    // supports them.
    virtual bool CreateRenderedCubeMapData(NiTexture* pkTexture);
    virtual bool CreateSourceCubeMapData(NiTexture* pkTexture);
    virtual void CreatePaletteData(NiPalette* pkPalette) = 0;
    // Unlike the cube map defaults this returns true: a renderer that needs no data for blit
    // sources counts as successful.
    virtual bool CreateBltSourceData(NiBltSource* pkSource);

    // Replaces the held reference; passing null lets the accumulator go.
    void SetAccumulator(NiAccumulator* pkAccumulator);
    NiAccumulator* GetAccumulator() const { return m_spAccumulator; }

    // The state of the geometry being drawn, set before each draw.
    void SetCurrentPropertyState(NiPropertySet* pkSet) { m_pkCurrentProperties = pkSet; }
    // Returns whatever was set last, possibly by a batch call, and null before the first set.
    NiPropertySet* GetCurrentPropertyState() const { return m_pkCurrentProperties; }
    void SetCurrentEffectState(NiEffectSet* pkSet) { m_pkCurrentEffects = pkSet; }
    NiEffectSet* GetCurrentEffectState() const { return m_pkCurrentEffects; }
    void SetCurrentPlaneMask(uint32_t uiMask) { m_uiCurrentPlaneMask = uiMask; }
    uint32_t GetCurrentPlaneMask() const { return m_uiCurrentPlaneMask; }
    // True between BeginBatch and EndBatch. The default batch draw functions do not check it.
    bool IsBatching() const { return m_bBatching; }

    // A pixel of the current renderer's target as unit coordinates: u = x /
    // width, v = 1 - y / height. False without a renderer or with an empty
    // target.
    static bool ConvertPixelToUnit(float fX, float fY, float& fU, float& fV);

    // Re-entrant locks: A guards the implementation's geometry-data tables,
    // B texture renderer-data creation.
    std::recursive_mutex& GetGeometryLock() { return m_kLockA; }
    // The renderer's own base code takes neither lock, so callers must hold it themselves. A
    // thread that locks twice must unlock twice.
    std::recursive_mutex& GetTextureLock() { return m_kLockB; }

    // Class-wide release notifications: forwarded to the current renderer
    // when there is one.
    static void ReleaseGeometryData(NiGeometryData* pkData);
    // The name pairs with the purge function that gets called: ReleaseMaterial leads to
    // PurgeMaterial.
    static void ReleaseMaterial(NiMaterialProperty* pkMaterial);
    static void ReleaseEffect(NiDynamicEffect* pkEffect);
    static void ReleaseScreenTexture(NiScreenTexture* pkTexture);
    static void ReleaseSkinPartition(NiSkinPartition* pkPartition);
    static void ReleaseSkinInstance(NiSkinInstance* pkSkin);
    static void ReleaseScreenPolygon(NiScreenPolygon* pkPolygon);

private:
    // The one reference held here that keeps its object alive; the current property and effect
    // sets are plain pointers.
    ObjectRef<NiAccumulator> m_spAccumulator;
    NiPropertySet* m_pkCurrentProperties = nullptr;
    NiEffectSet* m_pkCurrentEffects = nullptr;
    std::recursive_mutex m_kLockA;
    std::recursive_mutex m_kLockB;
    // Changed only by the base BeginBatch and EndBatch, so overrides of those must call the base
    // for IsBatching to stay right.
    bool m_bBatching = false;
    // 63 has the low six bits set, and this value stands until SetCurrentPlaneMask is called.
    uint32_t m_uiCurrentPlaneMask = 63;
};
