#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"

class NiDynamicEffect;
class NiGeometryData;
class NiMaterialProperty;
class NiScreenPolygon;
class NiScreenTexture;
class NiSkinInstance;
class NiSkinPartition;
class NiPalette;
class NiRenderedTexture;
class NiSourceTexture;
class NiTexture;

// The engine's abstract renderer. The newest renderer constructed is the
// current one; engine objects that own renderer-side data ask it to drop that
// data when they are destroyed.
class NiRenderer : public NiObject {
    NI_DECLARE_CLASS(NiRenderer);

public:
    NiRenderer();
    ~NiRenderer() override;

    // The current renderer, or null.
    static NiRenderer* GetRenderer();

    // Drops the renderer's cache of a material or of an effect's state.
    virtual void PurgeMaterial(NiMaterialProperty* pkMaterial) = 0;
    virtual void PurgeEffect(NiDynamicEffect* pkEffect) = 0;
    // Drop the renderer's data of geometry, screen elements and skins.
    virtual void PurgeGeometryData(NiGeometryData* pkData);
    virtual void PurgeScreenTexture(NiScreenTexture* pkTexture);
    virtual void PurgeSkinPartition(NiSkinPartition* pkPartition);
    virtual void PurgeSkinInstance(NiSkinInstance* pkSkin);
    virtual void PurgeScreenPolygon(NiScreenPolygon* pkPolygon);

    // Size in pixels of the current render target.
    virtual uint32_t GetRenderTargetWidth() const;
    virtual uint32_t GetRenderTargetHeight() const;

    // Renderer data of textures and palettes.
    virtual bool PrecacheTexture(NiSourceTexture* pkTexture);
    virtual bool CreateRenderedTextureData(NiRenderedTexture* pkTexture);
    virtual bool CreateSourceCubeMapData(NiTexture* pkTexture);
    virtual void CreatePaletteData(NiPalette* pkPalette);

    // Class-wide release notifications: forwarded to the current renderer
    // when there is one.
    static void ReleaseMaterial(NiMaterialProperty* pkMaterial);
    static void ReleaseEffect(NiDynamicEffect* pkEffect);
    static void ReleaseGeometryData(NiGeometryData* pkData);
    static void ReleaseScreenTexture(NiScreenTexture* pkTexture);
    static void ReleaseSkinPartition(NiSkinPartition* pkPartition);
    static void ReleaseSkinInstance(NiSkinInstance* pkSkin);
    static void ReleaseScreenPolygon(NiScreenPolygon* pkPolygon);

    // A pixel of the current render target as unit coordinates: u = x / w,
    // v = 1 - y / h. False without a renderer or with an empty target.
    static bool ConvertPixelToUnit(float fX, float fY, float& fU, float& fV);
};
