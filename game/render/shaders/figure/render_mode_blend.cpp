/*
 * Looks up the alpha property that a figure's render mode imposes on a draw and writes it, with an
 * optional sharper mip choice, into the leading passes of a shader. The lookup's null result is
 * valid input for the second step, which then leaves blending alone.
 */
#include "game/render/shaders/figure/render_mode_blend.h"

#include <bit>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/shader/ni_d3d_shader.h"
#include "game/figures/objects/figure_render_mode.h"
#include "game/render/setup/render_pass_kind.h"
#include "game/render/setup/render_setup.h"

namespace {
// The sampler slot of the mip-map level-of-detail bias.
constexpr uint32_t SAMPLER_SLOT_MIP_LOD_BIAS = 7;
constexpr uint32_t BLENDED_PASSES = 2;
}  // namespace

NiAlphaProperty* RenderModeAlphaFor(int iFigure)
{
    if (Rendering().passKind == RENDER_PASS_INTERFACE || iFigure < 0)
        return nullptr;
    return FigureGetRenderModeAlpha(iFigure);
}

void ApplyRenderModeBlend(NiD3DShader& kShader, const NiAlphaProperty* pkAlpha, const NiDX9RenderState* pkStates,
                          bool bSharpen)
{
    for (uint32_t uiPass = 0; uiPass < BLENDED_PASSES; ++uiPass) {
        NiD3DRenderPass* pkPass = kShader.GetPass(uiPass);
        // Passes are numbered without gaps, so the first missing one ends the work; a one-pass
        // shader stops here at index 1.
        if (!pkPass)
            return;
        if (bSharpen) {
            for (uint32_t uiStage = 0; NiD3DStageState* pkStage = pkPass->GetStage(uiStage); ++uiStage)
                pkStage->SetSamplerState(SAMPLER_SLOT_MIP_LOD_BIAS, std::bit_cast<uint32_t>(-0.5f));
        }
        if (!pkAlpha)
            continue;
        // Blending on without a state table to translate the factors changes nothing: neither
        // branch runs, and the pass keeps its own blend states.
        if (pkAlpha->GetAlphaBlending() && pkStates) {
            pkPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 1, true);
            pkPass->SetRenderState(D3DRS_SRCBLEND, pkStates->BlendValue(pkAlpha->GetSrcBlendMode()), false);
            pkPass->SetRenderState(D3DRS_DESTBLEND, pkStates->BlendValue(pkAlpha->GetDestBlendMode()), false);
        } else if (!pkAlpha->GetAlphaBlending()) {
            pkPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 0, true);
        }
    }
}
