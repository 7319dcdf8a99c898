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
