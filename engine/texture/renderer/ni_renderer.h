#pragma once

#include "engine/core/object/ni_object.h"

class NiDynamicEffect;
class NiMaterialProperty;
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

    // Renderer data of textures and palettes.
    virtual bool PrecacheTexture(NiSourceTexture* pkTexture);
    virtual bool CreateRenderedTextureData(NiRenderedTexture* pkTexture);
    virtual bool CreateSourceCubeMapData(NiTexture* pkTexture);
    virtual void CreatePaletteData(NiPalette* pkPalette);

    // Class-wide release notifications: forwarded to the current renderer
    // when there is one.
    static void ReleaseMaterial(NiMaterialProperty* pkMaterial);
    static void ReleaseEffect(NiDynamicEffect* pkEffect);
};
