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
