#include "engine/texture/renderer/ni_renderer.h"

NI_IMPLEMENT_CLASS(NiRenderer, NiObject)

namespace {

NiRenderer* gpkCurrentRenderer = nullptr;

}  // namespace

NiRenderer::NiRenderer()
{
    // provisional: the full version also keeps the accumulator, the frame state and the two renderer locks
    gpkCurrentRenderer = this;
}

NiRenderer::~NiRenderer()
{
    gpkCurrentRenderer = nullptr;
}

NiRenderer* NiRenderer::GetRenderer()
{
    return gpkCurrentRenderer;
}

void NiRenderer::ReleaseMaterial(NiMaterialProperty* pkMaterial)
{
    if (gpkCurrentRenderer) {
        gpkCurrentRenderer->PurgeMaterial(pkMaterial);
    }
}

void NiRenderer::ReleaseEffect(NiDynamicEffect* pkEffect)
{
    if (gpkCurrentRenderer) {
        gpkCurrentRenderer->PurgeEffect(pkEffect);
    }
}

void NiRenderer::ReleaseGeometryData(NiGeometryData* pkData)
{
    if (gpkCurrentRenderer)
        gpkCurrentRenderer->PurgeGeometryData(pkData);
}

void NiRenderer::ReleaseScreenTexture(NiScreenTexture* pkTexture)
{
    if (gpkCurrentRenderer)
        gpkCurrentRenderer->PurgeScreenTexture(pkTexture);
}

void NiRenderer::ReleaseSkinPartition(NiSkinPartition* pkPartition)
{
    if (gpkCurrentRenderer)
        gpkCurrentRenderer->PurgeSkinPartition(pkPartition);
}

void NiRenderer::ReleaseSkinInstance(NiSkinInstance* pkSkin)
{
    if (gpkCurrentRenderer)
        gpkCurrentRenderer->PurgeSkinInstance(pkSkin);
}

void NiRenderer::ReleaseScreenPolygon(NiScreenPolygon* pkPolygon)
{
    if (gpkCurrentRenderer)
        gpkCurrentRenderer->PurgeScreenPolygon(pkPolygon);
}

bool NiRenderer::ConvertPixelToUnit(float fX, float fY, float& fU, float& fV)
{
    if (!gpkCurrentRenderer)
        return false;
    uint32_t uiWidth = gpkCurrentRenderer->GetRenderTargetWidth();
    uint32_t uiHeight = gpkCurrentRenderer->GetRenderTargetHeight();
    if (uiWidth == 0 || uiHeight == 0)
        return false;
    fU = fX / static_cast<float>(uiWidth);
    fV = 1.0f - fY / static_cast<float>(uiHeight);
    return true;
}

void NiRenderer::PurgeGeometryData(NiGeometryData*)
{
    // provisional: the full version is pure; each renderer frees the data's vertex buffers
}

void NiRenderer::PurgeScreenTexture(NiScreenTexture*)
{
    // provisional: the full version is pure; each renderer frees the screen texture's data
}

void NiRenderer::PurgeSkinPartition(NiSkinPartition*)
{
    // provisional: the full version is pure; each renderer frees the partition's buffers
}

void NiRenderer::PurgeSkinInstance(NiSkinInstance*)
{
    // provisional: the full version is pure; each renderer frees the skin's bone data
}

void NiRenderer::PurgeScreenPolygon(NiScreenPolygon*)
{
    // provisional: the full version is pure; each renderer frees the polygon's buffers
}

uint32_t NiRenderer::GetRenderTargetWidth() const
{
    // provisional: the full version is pure; each renderer answers its current target's width
    return 0;
}

uint32_t NiRenderer::GetRenderTargetHeight() const
{
    // provisional: the full version is pure; each renderer answers its current target's height
    return 0;
}

bool NiRenderer::PrecacheTexture(NiSourceTexture*)
{
    // provisional: the full version is pure; each renderer makes the texture's device data
    return true;
}

bool NiRenderer::CreateRenderedTextureData(NiRenderedTexture*)
{
    // provisional: the full version is pure; each renderer makes the render target
    return false;
}

bool NiRenderer::CreateSourceCubeMapData(NiTexture*) { return false; }

void NiRenderer::CreatePaletteData(NiPalette*)
{
    // provisional: the full version is pure; the Direct3D 9 renderer does nothing here
}
