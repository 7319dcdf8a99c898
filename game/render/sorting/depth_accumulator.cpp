/*
 * Draws each collected geometry immediately with colour writes switched off, so only depth is
 * written, then restores the colour mask and the geometry's properties before returning.
 */
#include "game/render/sorting/depth_accumulator.h"

#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/geometry/ni_geometry.h"

NI_IMPLEMENT_CLASS(DepthAccumulator, NiAlphaAccumulator)

bool DepthAccumulator::Collect(NiGeometry* geometry) {
    auto* renderer = m_pkCamera != nullptr ? NiDynamicCast<NiDX9Renderer>(m_pkCamera->GetRenderer()) : nullptr;
    NiDX9RenderState* states = renderer != nullptr ? renderer->GetRenderState() : nullptr;
    if (states == nullptr) return false;
    const std::uint32_t colorWrites = states->GetRenderState(D3DRS_COLORWRITEENABLE);
    states->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    SwapOverrideProperties(geometry, overrides_);
    DrawWithoutEffectsAndShader(geometry, renderer);
    // The first swap left the geometry's own properties in overrides_, so the same call exchanges
    // them back. Without it the next geometry would receive this one's properties.
    SwapOverrideProperties(geometry, overrides_);
    states->SetRenderState(D3DRS_COLORWRITEENABLE, colorWrites);
    return true;
}

NiObject* DepthAccumulator::MakeCopy(NiCopyContext& context) const {
    auto* copy = new DepthAccumulator;
    CopyInto(copy, context);
    return copy;
}
