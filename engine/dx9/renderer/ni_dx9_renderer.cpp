#include "engine/dx9/renderer/ni_dx9_renderer.h"

NI_IMPLEMENT_CLASS(NiDX9Renderer, NiRenderer)

void NiDX9Renderer::PurgeMaterial(NiMaterialProperty*)
{
    // provisional: the full version drops the device's cached material state
}

void NiDX9Renderer::PurgeEffect(NiDynamicEffect*)
{
    // provisional: the full version drops the device's cached light state
}
