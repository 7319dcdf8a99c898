/*
 * Builds fixed-function passes that cross-fade two textures by vertex alpha, multiply a third over
 * them and apply light, shadows and fog. UpdatePipeline discards the old passes on each call,
 * gathers the usable maps, and picks a form by how many textures the device handles in one pass.
 * Both forms leave their last pass open, so that projected shadows can still be placed before it
 * is closed. Fog comes last because it depends on the final number of passes.
 */
#include "game/render/shaders/library/vc_alpha_texture_blend_shader.h"

#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/dx9/light/ni_dx9_light_manager.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000u;
// Stage 2 and beyond of the single-pass form need four textures.
constexpr uint32_t SINGLE_PASS_TEXTURES = 4;

}  // namespace

const NiClassInfo VCAlphaTextureBlendShader::ms_kClassInfo{"VCAlphaTextureBlendShader",
                                                           &PipelineNi4Shader::ms_kClassInfo};

const NiClassInfo* VCAlphaTextureBlendShader::GetClassInfo() const { return &ms_kClassInfo; }

VCAlphaTextureBlendShader::VCAlphaTextureBlendShader() { SetName("VCAlphaTextureBlender"); }

// Adds a stage to the open pass and sets its colour and alpha combiners. A null map gives an
// untextured stage on coordinate set 0, used where only the diffuse or a constant colour is
// wanted. Null comes back when no stage could be added, and the callers that go on to use the
// result must test it.
NiD3DStageState* VCAlphaTextureBlendShader::AddStage(NiTextureSlot* pkMap, uint32_t uiColorOp, uint32_t uiColorArg1,
                                                     uint32_t uiColorArg2, uint32_t uiAlphaOp, uint32_t uiAlphaArg1,
                                                     uint32_t uiAlphaArg2)
{
    NiD3DStageState* pkStage = AddTextureStage(pkMap, pkMap ? pkMap->m_uiTexCoord : 0);
    if (!pkStage)
        return nullptr;
    pkStage->SetStageState(D3DTSS_COLOROP, uiColorOp);
    pkStage->SetStageState(D3DTSS_COLORARG1, uiColorArg1);
    pkStage->SetStageState(D3DTSS_COLORARG2, uiColorArg2);
    pkStage->SetStageState(D3DTSS_ALPHAOP, uiAlphaOp);
    pkStage->SetStageState(D3DTSS_ALPHAARG1, uiAlphaArg1);
    pkStage->SetStageState(D3DTSS_ALPHAARG2, uiAlphaArg2);
    // The transform is switched off and cleared so that the map's coordinates reach the sampler
    // unchanged.
    pkStage->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    pkStage->ClearTextureTransform();
    return pkStage;
}

int VCAlphaTextureBlendShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    // Done before the argument check, so a failed call leaves the shader with no passes rather
    // than those of the previous object.
    RemoveAllPasses();
    if (!kArgs.m_pkBufferData || !kArgs.m_pkProperties)
        return -1;
    SetEffectState(kArgs.m_pkEffects);
    auto* pkTexturing =
        static_cast<NiTexturingProperty*>(kArgs.m_pkProperties->GetProperty(NiProperty::TEXTURING));
    NiTextureSlot* apkMaps[4] = {};
    for (uint32_t i = 0; i < 4 && pkTexturing; ++i) {
        NiTextureSlot* pkMap = pkTexturing->GetMap(i);
        // A slot without a texture is treated as no slot, so the builders need to test only for
        // null.
        apkMaps[i] = pkMap && pkMap->GetTexture() ? pkMap : nullptr;
    }
    if (NiD3DRenderPass::GetTextureLimit() < SINGLE_PASS_TEXTURES)
        BuildTwoPassForm(kArgs, apkMaps);
    else
        BuildSinglePassForm(kArgs, apkMaps);
    PlaceProjectedShadows(nullptr, false, false);
    ClosePass(nullptr);
    AddFog(kArgs);
    return 0;
}

// For devices with fewer than four textures per pass: the first pass writes the unlit cross-fade,
// the second multiplies the frame by light and the third texture. The second pass stays open for
// the caller.
void VCAlphaTextureBlendShader::BuildTwoPassForm(const NiD3DShaderArgs& kArgs, NiTextureSlot* apkMaps[4])
{
    BeginPass(D3DBLEND_ONE, D3DBLEND_ZERO, false, false);
    NiD3DRenderPass* pkPass = GetOpenPass();
    pkPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 0, true);
    // With lighting off, the diffuse input is the raw vertex colour, whose alpha the next stage
    // needs as its blend weight.
    pkPass->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1, true);
    pkPass->SetRenderState(D3DRS_LIGHTING, 0, true);
    AddStage(apkMaps[0], D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_TEXTURE, D3DTOP_SELECTARG2, D3DTA_TEXTURE,
             D3DTA_TEXTURE);
    // The result is map 0 times alpha plus map 1 times (1 - alpha). With alpha 0.25 and red values
    // 200 and 40 that is 50 + 30 = 80; alpha 1 shows map 0 alone.
    AddStage(apkMaps[1], D3DTOP_BLENDDIFFUSEALPHA, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_CURRENT,
             D3DTA_TEXTURE);
    ClosePass(nullptr);

    // The frame is multiplied by the lit third texture (doubled for map 2).
    BeginPass(apkMaps[2] ? D3DBLEND_DESTCOLOR : D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, false, false);
    // The first pass switched lighting off, so the light manager sets up the light and material
    // state again for this pass's diffuse colour.
    if (NiDX9LightManager* pkLights = m_pkD3DRenderer ? m_pkD3DRenderer->GetLightManager() : nullptr) {
        pkLights->SetState(
            kArgs.m_pkEffects,
            static_cast<NiTexturingProperty*>(kArgs.m_pkProperties->GetProperty(NiProperty::TEXTURING)),
            static_cast<NiVertexColorProperty*>(kArgs.m_pkProperties->GetProperty(NiProperty::VERTEX_COLOR)));
    }
    // Map 3 is used only when map 2 is absent. With neither, the frame is multiplied by the
    // diffuse light alone.
    if (NiTextureSlot* pkThird = apkMaps[2] ? apkMaps[2] : apkMaps[3])
        AddStage(pkThird, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
                 D3DTA_TEXTURE);
    else
        AddStage(nullptr, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_CURRENT,
                 D3DTA_CURRENT);
}

// Needs at least four textures per pass. Despite the name it makes two passes when vertex colours
// feed the emissive term, and one otherwise; the last one stays open for the caller.
void VCAlphaTextureBlendShader::BuildSinglePassForm(const NiD3DShaderArgs& kArgs, NiTextureSlot* apkMaps[4])
{
    BeginPass(D3DBLEND_ONE, D3DBLEND_ZERO, false, false);
    const auto* pkVertexColours =
        static_cast<const NiVertexColorProperty*>(kArgs.m_pkProperties->GetProperty(NiProperty::VERTEX_COLOR));
    if (pkVertexColours && pkVertexColours->m_eSource == NiVertexColorProperty::SOURCE_EMISSIVE) {
        // The lit vertex colour first, then a multiplying pass that sees the
        // unlit vertex colour (and so its alpha).
        AddStage(nullptr, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_CURRENT,
                 D3DTA_CURRENT);
        ClosePass(nullptr);
        BeginPass(D3DBLEND_ONE, D3DBLEND_ZERO, false, false);
        NiD3DRenderPass* pkPass = GetOpenPass();
        pkPass->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1, true);
        pkPass->SetRenderState(D3DRS_LIGHTING, 0, true);
        // These states replace the plain overwrite that BeginPass was given: zero and source
        // colour multiply what the first pass drew by this pass's result.
        pkPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 1, true);
        pkPass->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO, true);
        pkPass->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR, true);
        AddStage(apkMaps[0], D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_CURRENT,
                 D3DTA_TEXTURE);
        AddStage(apkMaps[1], D3DTOP_BLENDDIFFUSEALPHA, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG1,
                 D3DTA_CURRENT, D3DTA_TEXTURE);
    } else {
        AddStage(apkMaps[0], D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_CURRENT,
                 D3DTA_TEXTURE);
        AddStage(apkMaps[1], D3DTOP_BLENDDIFFUSEALPHA, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG1,
                 D3DTA_CURRENT, D3DTA_TEXTURE);
        // Here the lit diffuse colour also carries the vertex alpha used by the stage above, so
        // light can be multiplied in within the same pass.
        AddStage(nullptr, D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_CURRENT,
                 D3DTA_DIFFUSE);
    }
    // Doubling lets map 2 brighten as well as darken: a texel of 0.5 leaves the colour as it was,
    // while the same texel in map 3 halves it.
    if (apkMaps[2])
        AddStage(apkMaps[2], D3DTOP_MODULATE2X, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_CURRENT,
                 D3DTA_TEXTURE);
    else if (apkMaps[3])
        AddStage(apkMaps[3], D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_CURRENT,
                 D3DTA_TEXTURE);
}

// The passes after the first are unfogged, the last fogs to black, and a
// last additive pass of fogged black geometry adds the fog colour.
void VCAlphaTextureBlendShader::AddFog(const NiD3DShaderArgs& kArgs)
{
    const auto* pkFog = static_cast<const NiFogProperty*>(kArgs.m_pkProperties->GetProperty(NiProperty::FOG));
    // A single pass needs no help, as ordinary fog already gives the right colour there.
    if (!pkFog || !pkFog->GetFog() || GetPassCount() < 2)
        return;
    const uint32_t uiFogColour = m_pkRenderState ? m_pkRenderState->GetRenderState(D3DRS_FOGCOLOR) : 0;
    const uint32_t uiLast = GetPassCount() - 1;
    // Pass 0 and the last are skipped: with two passes the loop does nothing, with three it
    // switches fog off in pass 1 only.
    for (uint32_t uiPass = 1; uiPass < uiLast; ++uiPass)
        GetPass(uiPass)->SetRenderState(D3DRS_FOGENABLE, 0, true);
    GetPass(uiLast)->SetRenderState(D3DRS_FOGCOLOR, OPAQUE_BLACK, true);
    // Black fog has nothing to add, so the extra pass is saved. The alpha byte is masked out, and
    // a missing render state reads as black too.
    if ((uiFogColour & 0x00FFFFFF) == 0)
        return;
    // Fogging black leaves only the fog's share of the colour. With 75 percent visibility and a
    // fog red of 200, the pass adds 0.25 * 200 = 50 to the frame.
    BeginPass(D3DBLEND_ONE, D3DBLEND_ONE, false, false);
    if (NiD3DStageState* pkStage = AddStage(nullptr, D3DTOP_SELECTARG1, D3DTA_CONSTANT, D3DTA_CONSTANT,
                                            D3DTOP_SELECTARG2, D3DTA_CONSTANT, D3DTA_CONSTANT))
        pkStage->SetStageState(D3DTSS_CONSTANT, OPAQUE_BLACK);
    GetOpenPass()->SetRenderState(D3DRS_FOGENABLE, 1, false);
    GetOpenPass()->SetRenderState(D3DRS_FOGCOLOR, uiFogColour, false);
    ClosePass(nullptr);
}
