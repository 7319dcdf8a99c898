/*
 * Keeps the process-wide pointer to the current renderer and supplies the base behaviour a
 * concrete renderer may override. Optional features default to doing nothing or refusing. Batch
 * calls record the property and effect state and then reach the virtual draw functions, and a
 * frame holds the scene lock between its begin and end. The static release functions pass an
 * object to the current renderer's matching purge function.
 */
#include "engine/render/renderer/ni_renderer.h"

#include "engine/core/property/ni_scene_lock.h"
#include "engine/render/accumulator/ni_accumulator.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_strips.h"

NI_IMPLEMENT_CLASS(NiRenderer, NiObject)

namespace {

NiRenderer* gpkCurrentRenderer = nullptr;

}  // namespace

// GetRenderer returns this object from here on, although the derived constructor has not run yet.
NiRenderer::NiRenderer() { gpkCurrentRenderer = this; }

NiRenderer::~NiRenderer()
{
    m_spAccumulator = nullptr;
    gpkCurrentRenderer = nullptr;
}

NiRenderer* NiRenderer::GetRenderer() { return gpkCurrentRenderer; }

// Clears the pointer without destroying the renderer; release calls then do nothing.
void NiRenderer::ResetRenderer() { gpkCurrentRenderer = nullptr; }

bool NiRenderer::GetReverseCullOrder() const { return false; }

void NiRenderer::SetReverseCullOrder(bool) {}

// Returns whether the wish is met: without a w-buffer, asking for none succeeds and asking for one
// fails.
bool NiRenderer::SetUseWBuffer(bool bUse) { return !bUse; }

void NiRenderer::SetDepthClear(float) {}

void NiRenderer::SetStencilClear(uint32_t) {}

float NiRenderer::GetMaxFogValue() const { return 1.0f; }

void NiRenderer::SetMaxFogValue(float) {}

bool NiRenderer::PrecacheGeometry(NiGeometry*, uint32_t, uint32_t, bool, bool) { return false; }

void NiRenderer::BeginBatch(NiPropertySet* pkProperties, NiEffectSet* pkEffects)
{
    m_pkCurrentProperties = pkProperties;
    m_pkCurrentEffects = pkEffects;
    m_bBatching = true;
}

// Ends only the flag; the property and effect pointers keep their last values.
void NiRenderer::EndBatch() { m_bBatching = false; }

// Replaces the state given to BeginBatch with the shape's own, so DrawTriShape finds the right
// state through the getters.
void NiRenderer::BatchDrawTriShape(NiTriShape* pkShape)
{
    m_pkCurrentProperties = pkShape->GetPropertyState();
    m_pkCurrentEffects = pkShape->GetEffectState();
    DrawTriShape(pkShape);
}

void NiRenderer::BatchDrawTriStrips(NiTriStrips* pkStrips)
{
    m_pkCurrentProperties = pkStrips->GetPropertyState();
    m_pkCurrentEffects = pkStrips->GetEffectState();
    DrawTriStrips(pkStrips);
}

bool NiRenderer::BeginFrame()
{
    // Held until EndFrame, so each BeginFrame needs its EndFrame.
    LockScene();
    return true;
}

bool NiRenderer::EndFrame()
{
    UnlockScene();
    return true;
}

bool NiRenderer::CreateRenderedCubeMapData(NiTexture*) { return false; }

bool NiRenderer::CreateSourceCubeMapData(NiTexture*) { return false; }

bool NiRenderer::CreateBltSourceData(NiBltSource*) { return true; }

void NiRenderer::SetAccumulator(NiAccumulator* pkAccumulator) { m_spAccumulator = pkAccumulator; }

bool NiRenderer::ConvertPixelToUnit(float fX, float fY, float& fU, float& fV)
{
    if (!gpkCurrentRenderer) {
        return false;
    }
    const uint32_t uiWidth = gpkCurrentRenderer->GetTargetWidth();
    const uint32_t uiHeight = gpkCurrentRenderer->GetTargetHeight();
    // Avoids dividing by zero; fU and fV are left untouched.
    if (uiWidth == 0 || uiHeight == 0) {
        return false;
    }
    // On an 800 by 600 target, pixel (200, 150) gives u 0.25 and v 0.75, as v grows upwards while
    // pixel rows count downwards.
    fU = fX / static_cast<float>(uiWidth);
    fV = 1.0f - fY / static_cast<float>(uiHeight);
    return true;
}

// Without a current renderer the object is ignored, so objects may be released after the renderer
// is gone.
#define NI_FORWARD_RELEASE(Name, Type)                  \
    void NiRenderer::Release##Name(Type* pkObject)      \
    {                                                   \
        if (gpkCurrentRenderer) {                       \
            gpkCurrentRenderer->Purge##Name(pkObject);  \
        }                                               \
    }

NI_FORWARD_RELEASE(GeometryData, NiGeometryData)
NI_FORWARD_RELEASE(Material, NiMaterialProperty)
NI_FORWARD_RELEASE(Effect, NiDynamicEffect)
NI_FORWARD_RELEASE(ScreenTexture, NiScreenTexture)
NI_FORWARD_RELEASE(SkinPartition, NiSkinPartition)
NI_FORWARD_RELEASE(SkinInstance, NiSkinInstance)
NI_FORWARD_RELEASE(ScreenPolygon, NiScreenPolygon)
