// The default shader's pass plan: which stages go into which pass.
#include <algorithm>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "engine/dx9/shader/ni_d3d_pass_plan_inputs.h"

namespace {

// Turns one draw's properties, projected lights and shadows, and environment, glow and fog maps
// into an ordered list of render passes. ConstructPipeline gathers the inputs, then places lights
// with dark, base and detail maps, and after them decals, shadows, environment, glow and fog maps.
// Each step either adds stages to the pass held in m_spOpenPass or closes it and opens another
// with the blend it needs. The stage and texture room left and the number of closed passes are
// shared members that steer these choices. AddFogPass runs last, over the finished passes.
constexpr uint32_t MAX_TEXTURE_SETS = 8;
// Bounds the two planning loops below: a round that finds no room places nothing, so the pending
// counts alone would not end them.
constexpr uint32_t MAX_PLAN_ROUNDS = 64;

using Pass = NiD3DRenderPass;
using Inputs = NiD3DPassPlanInputs;

// A null stage is ignored, so the result of an add-stage call can be passed in directly even when
// the pass had no room.
void SetOps(NiD3DStageState* pkStage, uint32_t uiColorOp, uint32_t uiAlphaOp)
{
    if (!pkStage)
        return;
    pkStage->SetStageState(D3DTSS_COLOROP, uiColorOp);
    pkStage->SetStageState(D3DTSS_ALPHAOP, uiAlphaOp);
}

bool HasTexture(const NiTextureSlot* pkSlot) { return pkSlot && pkSlot->GetTexture(); }

void SetState(NiD3DStageState* pkStage, uint32_t uiState, uint32_t uiValue)
{
    if (pkStage)
        pkStage->SetStageState(uiState, uiValue);
}

}  // namespace

// Returns -1 when the draw is refused, before any planning state is touched, and 0 once the plan
// is built. The order of the sections is the order in which the effects are layered, so moving one
// changes the picture as well as the pass count.
int NiD3DDefaultShader::ConstructPipeline(const NiD3DShaderArgs& kArgs)
{
    if (RefusesDraw(kArgs))
        return -1;
    m_spOpenPass = nullptr;
    m_uiPassesClosed = 0;
    SetEffectState(kArgs.m_pkEffects);
    auto* pkTexturing = Inputs::PropertyOf<NiTexturingProperty>(kArgs.m_pkProperties, NiProperty::TEXTURING);
    auto* pkAlpha = Inputs::PropertyOf<NiAlphaProperty>(kArgs.m_pkProperties, NiProperty::ALPHA);
    auto* pkFog = Inputs::PropertyOf<NiFogProperty>(kArgs.m_pkProperties, NiProperty::FOG);

    const uint32_t uiSets = std::min(Inputs::TextureSetCount(kArgs), MAX_TEXTURE_SETS);
    // The highest coordinate set a stage may name; the test for zero keeps the subtraction from
    // wrapping. With 2 sets the limit is 1, and a slot that asks for set 3 is clamped by Set to 1.
    m_uiMaxTexCoord = uiSets ? uiSets - 1 : 0;
    auto Set = [&](const NiTextureSlot* pkMap) { return std::min(pkMap->m_uiTexCoord, m_uiMaxTexCoord); };
    // Maps a slot without a texture to null, and every slot when the geometry has no coordinate
    // sets, so later code need only test the pointer.
    auto Present = [&](NiTextureSlot* pkMap) {
        return uiSets && pkMap && pkMap->GetTexture() ? pkMap : nullptr;
    };
    NiTextureSlot* pkBaseSlot = pkTexturing ? pkTexturing->GetBaseMap() : nullptr;
    NiTextureSlot* pkBase = pkTexturing ? Present(pkTexturing->GetBaseMap()) : nullptr;
    NiTextureSlot* pkDark = pkTexturing ? Present(pkTexturing->GetMap(NiTexturingProperty::DARK_INDEX)) : nullptr;
    NiTextureSlot* pkDetail = pkTexturing ? Present(pkTexturing->GetMap(NiTexturingProperty::DETAIL_INDEX)) : nullptr;
    NiTextureSlot* pkGloss = pkTexturing ? Present(pkTexturing->GetMap(NiTexturingProperty::GLOSS_INDEX)) : nullptr;
    NiTextureSlot* pkGlow = pkTexturing ? Present(pkTexturing->GetMap(NiTexturingProperty::GLOW_INDEX)) : nullptr;
    NiBumpMapSlot* pkBump = pkTexturing && uiSets ? pkTexturing->GetBumpMap() : nullptr;
    if (pkBump && !pkBump->GetTexture())
        pkBump = nullptr;
    const uint32_t uiDecals = pkTexturing && uiSets ? pkTexturing->GetDecalMapCount() : 0;

    const uint32_t uiMode = pkTexturing ? pkTexturing->GetApplyMode() : NiTexturingProperty::APPLY_MODULATE;
    const bool bBlend = pkAlpha && pkAlpha->GetAlphaBlending();
    const bool bTest = pkAlpha && pkAlpha->GetAlphaTesting();
    const bool bAlpha = bBlend || bTest;
    // Alpha counts only when blending or testing reads it. The base map's alpha is then left out
    // in APPLY_DECAL mode, and the diffuse alpha in APPLY_REPLACE mode.
    const bool bUseBaseAlpha = bAlpha && pkBaseSlot && uiMode != NiTexturingProperty::APPLY_DECAL;
    const bool bDiffuseAlpha = bAlpha && uiMode != NiTexturingProperty::APPLY_REPLACE;
    // Stays true until some stage has taken in the diffuse colour. Each branch that does so clears
    // it, so lighting is applied once over all passes.
    bool bLighting = uiMode != NiTexturingProperty::APPLY_REPLACE;
    const bool bModulates = ms_bTextureAlphaModulates;
    const uint32_t uiTextureLimit = Pass::GetTextureLimit();
    const uint32_t uiSrcBlend = m_pkRenderState && pkAlpha ? m_pkRenderState->BlendValue(pkAlpha->GetSrcBlendMode())
                                                            : uint32_t(D3DBLEND_ONE);

    const uint32_t uiClipped = GetClippedProjLightCount();
    const uint32_t uiUnclipped = GetProjLightCount();
    uint32_t uiNextClipped = 0;
    uint32_t uiNextUnclipped = 0;
    bool bBasePending = pkBase != nullptr;
    bool bDetailPending = pkDetail != nullptr;
    bool bDarkPending = pkDark != nullptr;
    // B counts the base and detail maps still to be placed, K the textures of lights and dark map.
    // A clipped light counts twice, for its own stage and its clip plane stage. Each placement
    // below must lower its count, because the loop ends on them.
    uint32_t B = (pkBase ? 1 : 0) + (pkDetail ? 1 : 0);
    uint32_t K = uiUnclipped + 2 * uiClipped + (pkDark ? 1 : 0);

    for (uint32_t uiRound = 0; (bLighting || B + K > 0) && uiRound < MAX_PLAN_ROUNDS; ++uiRound) {
        const bool bClippedLeft = uiNextClipped < uiClipped;
        // F is B plus one stage for lighting when no texture stage is sure to absorb it. With a
        // base map and K at 0 or 1, and no clipped light, the first stage can read the diffuse
        // colour itself, so nothing is added.
        const uint32_t F = bLighting && (bClippedLeft || K >= 2 || B == 0) ? B + 1 : B;
        // Everything fits either in the very first pass, or in a later one once lights and dark
        // map are done. Base, dark and one plain light with lighting give B = 1, K = 2, F = 2: a
        // limit of 4 textures takes them in one pass. With a limit of 2, dark and light go first
        // and the base map follows in a second pass. Only one clipped light is allowed because a
        // round places at most one.
        const bool bFits = (m_uiPassesClosed == 0 && uiClipped <= 1 && K + F <= uiTextureLimit) ||
                           (m_uiPassesClosed > 0 && K == 0 && F <= uiTextureLimit);
        // A pass that must leave the base map for later passes the alpha needs on to OpenPass. A
        // fitting pass gets its alpha from the stages placed below.
        const bool bReserve = bFits ? false : bUseBaseAlpha;
        const bool bFirstDiffuse = bFits ? false : bDiffuseAlpha;
        // Passes with light or dark textures add to the frame, so that several of them sum up.
        // Once K is 0 the pass multiplies the frame instead, which applies base, detail and
        // lighting to that sum.
        if (K > 0)
            OpenPass(bBlend ? uiSrcBlend : D3DBLEND_ONE, D3DBLEND_ONE, bReserve, bFirstDiffuse);
        else
            OpenPass(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, bReserve, bFirstDiffuse);

        bool bPlaced = false;
        // Both stages of a clipped light have to land in the same pass, hence the check for room
        // before the light's index is advanced.
        if (bClippedLeft && m_spOpenPass->HasRoomFor(1, 1) && m_uiStagesLeft && m_uiTexturesLeft) {
            NiTextureEffect* pkLight = GetClippedProjLight(uiNextClipped++);
            AddTextureEffectStage(pkLight);
            SetOps(AddClipPlaneStage(pkLight), D3DTOP_MODULATE, D3DTOP_SELECTARG2);
            K -= 2;
            bPlaced = true;
        }
        // The first texture in the pass starts the sum and later ones are added to it. If the draw
        // has no projected lights, the dark map multiplies the diffuse colour directly and
        // lighting needs no stage of its own.
        if (bDarkPending && m_uiStagesLeft && m_uiTexturesLeft) {
            if (NiD3DStageState* pkStage = AddTextureStage(pkDark, Set(pkDark))) {
                if (bPlaced) {
                    pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD);
                } else if (bLighting && uiClipped + uiUnclipped == 0) {
                    pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
                    pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                    pkStage->SetStageState(D3DTSS_ALPHAOP, bModulates ? D3DTOP_MODULATE : D3DTOP_SELECTARG2);
                    pkStage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                    bLighting = false;
                } else if (bModulates) {
                    pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                }
                bPlaced = true;
                bDarkPending = false;
                --K;
            }
        }
        // The index moves on only after a stage was obtained, so a light that found no room is
        // tried again in the next pass.
        while (uiNextUnclipped < uiUnclipped && m_uiStagesLeft && m_uiTexturesLeft) {
            NiD3DStageState* pkStage = AddTextureEffectStage(GetProjLight(uiNextUnclipped));
            if (!pkStage)
                break;
            ++uiNextUnclipped;
            if (bPlaced) {
                // Multiplying by the diffuse colour is correct only for a sole light with no dark
                // map waiting. With more terms it would light one of them and not the rest of the
                // sum.
                pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD);
            } else if (bLighting && uiClipped + uiUnclipped == 1 && !bDarkPending) {
                pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
                pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
                pkStage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                bLighting = false;
            }
            bPlaced = true;
            --K;
        }
        // Base and detail must multiply the complete light sum, so they wait until a pass can take
        // all that remains.
        if (!bFits) {
            ClosePass(pkBaseSlot);
            continue;
        }
        if (bBasePending) {
            if (NiD3DStageState* pkStage = AddTextureStage(pkBase, Set(pkBase))) {
                // While lighting is still to come, or diffuse alpha is not wanted, the base alpha
                // may replace the current alpha. When lighting was already folded into an earlier
                // stage, the current alpha holds the diffuse alpha and has to be multiplied in the
                // next branch.
                if (bPlaced && (!bDiffuseAlpha || bLighting)) {
                    SetOps(pkStage, D3DTOP_MODULATE, bModulates ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
                } else if (bPlaced) {
                    SetOps(pkStage, D3DTOP_MODULATE, D3DTOP_MODULATE);
                } else if (bLighting) {
                    // As the first stage of the pass, the base map takes the diffuse colour and
                    // alpha as second arguments and so absorbs the lighting.
                    SetOps(pkStage, D3DTOP_MODULATE, D3DTOP_MODULATE);
                    pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                    pkStage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                    bLighting = false;
                } else {
                    SetOps(pkStage, D3DTOP_SELECTARG1, D3DTOP_SELECTARG1);
                }
                bPlaced = true;
                bBasePending = false;
                --B;
            }
        }
        if (bDetailPending) {
            if (NiD3DStageState* pkStage = AddTextureStage(pkDetail, Set(pkDetail))) {
                // Without an earlier stage the detail map has no result to scale, so it works on
                // the diffuse colour and thereby settles the lighting.
                if (!bPlaced) {
                    pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                    pkStage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                    pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_MODULATE2X);
                    bLighting = false;
                    bPlaced = true;
                }
                // Doubling the product makes mid grey neutral: a detail texel of 0.5 gives 2 x 0.5
                // = 1 and leaves the colour alone, while 0.75 brightens it by half.
                pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE2X);
                if (bModulates)
                    pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_MODULATE2X);
                bDetailPending = false;
                --B;
            }
        }
        // Lighting that no texture stage absorbed gets a stage without a texture, the extra one
        // counted in F. It multiplies the earlier result only in APPLY_MODULATE mode and when
        // there is one.
        if (bLighting) {
            const bool bModulate = bPlaced && uiMode == NiTexturingProperty::APPLY_MODULATE;
            const uint32_t uiOp = bModulate ? D3DTOP_MODULATE : D3DTOP_SELECTARG1;
            if (NiD3DStageState* pkStage = AddTextureStage(nullptr, 0))
                SetOps(pkStage, uiOp, uiOp);
            bLighting = false;
        }
        // What is still counted but found no room goes to the next pass.
        if (B + K > 0)
            ClosePass(pkBaseSlot);
    }

    // Decal maps.
    uint32_t uiDecal = 0;
    if (uiDecals > 0) {
        // Decals can be layered inside the first pass only while it is still open and the only
        // one, the draw is opaque and untested, and lighting plays no part. Otherwise they are
        // blended over the frame in passes of their own.
        if (m_bBlendTextureAlpha && m_bDecalsInFirstPass && m_uiPassesClosed == 0 && m_spOpenPass && !bBlend &&
            !bTest && uiMode == NiTexturingProperty::APPLY_REPLACE) {
            while (uiDecal < uiDecals) {
                NiTextureSlot* pkDecal = pkTexturing->GetDecalMap(uiDecal);
                NiD3DStageState* pkStage = HasTexture(pkDecal) ? AddTextureStage(pkDecal, Set(pkDecal)) : nullptr;
                // A decal without a texture or without room ends the run; the loop further down
                // resumes at this index.
                if (!pkStage)
                    break;
                pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA);
                ++uiDecal;
            }
            if (uiDecal < uiDecals)
                ClosePass(nullptr);
        } else {
            ClosePass(pkBaseSlot);
        }
        const bool bJoin = m_bBlendTextureAlpha && m_bDecalsInFirstPass;
        while (uiDecal < uiDecals) {
            // The index advances before the texture test, so an empty decal slot is skipped and
            // cannot stall the loop.
            NiTextureSlot* pkDecal = pkTexturing->GetDecalMap(uiDecal++);
            if (!HasTexture(pkDecal))
                continue;
            OpenPass(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, false, false);
            NiD3DStageState* pkStage = AddTextureStage(pkDecal, Set(pkDecal));
            if (uiMode != NiTexturingProperty::APPLY_REPLACE) {
                SetOps(pkStage, D3DTOP_MODULATE, D3DTOP_MODULATE);
                SetState(pkStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                SetState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                ClosePass(nullptr);
            } else if (!bJoin) {
                SetState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                ClosePass(nullptr);
            } else {
                SetState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
                SetState(pkStage, D3DTSS_COLORARG2, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE);
                SetState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                // More decals join this pass as long as stages are granted. The run stops without
                // advancing, so the outer loop skips an empty slot or opens a new pass for a decal
                // that did not fit. If all were placed, the pass stays open for later sections.
                while (uiDecal < uiDecals) {
                    NiTextureSlot* pkNext = pkTexturing->GetDecalMap(uiDecal);
                    NiD3DStageState* pkJoined = HasTexture(pkNext) ? AddTextureStage(pkNext, Set(pkNext)) : nullptr;
                    if (!pkJoined)
                        break;
                    SetOps(pkJoined, D3DTOP_BLENDTEXTUREALPHA, D3DTOP_ADD);
                    ++uiDecal;
                }
                if (uiDecal < uiDecals)
                    ClosePass(nullptr);
            }
        }
    }

    // Projected shadows.
    const uint32_t uiClippedShadows = GetClippedProjShadowCount();
    const uint32_t uiShadows = GetProjShadowCount();
    if (!bBlend && uiClippedShadows + uiShadows > 0) {
        uint32_t uiNextClippedShadow = 0;
        uint32_t uiNextShadow = 0;
        // A shadow multiplies what lies beneath it, so it may share the open pass only if that
        // pass multiplies the frame too. Clipped shadows also need the temporary register, to keep
        // their sum apart from the colour already made.
        const bool bShadowBlend = PassBlendEquals(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
        if ((!m_bTempArgument && uiClippedShadows > 0) || !bShadowBlend)
            ClosePass(pkBaseSlot);
        // Shadows that join the still open first pass darken what its stages
        // made; only the first stage of a pass of their own selects the
        // shadow, which that pass's blend multiplies onto the frame.
        bool bJoinsOpenPass = static_cast<bool>(m_spOpenPass);
        for (uint32_t uiRound = 0; uiNextClippedShadow + uiNextShadow < uiClippedShadows + uiShadows &&
                                   uiRound < MAX_PLAN_ROUNDS;
             ++uiRound) {
            // Counts what the pass already holds. Starting at 1 in a joined pass makes even the
            // first plain shadow multiply; in a pass of its own the first keeps its stage's
            // operation and the second, seeing 1, multiplies.
            uint32_t uiInPass = bJoinsOpenPass ? 1 : 0;
            bJoinsOpenPass = false;
            if (!m_spOpenPass) {
                OpenPass(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, bUseBaseAlpha, bDiffuseAlpha);
                // The first clipped shadow of a new pass needs no temporary register, as there is
                // no earlier colour to protect. Adding the clip plane stage can raise the result
                // to white, which leaves the frame unchanged under this blend.
                if (uiNextClippedShadow < uiClippedShadows) {
                    NiTextureEffect* pkShadow = GetClippedProjShadow(uiNextClippedShadow++);
                    AddTextureEffectStage(pkShadow);
                    SetState(AddClipPlaneStage(pkShadow), D3DTSS_COLOROP, D3DTOP_ADD);
                    ++uiInPass;
                }
            }
            // Each further clipped shadow takes three stages, so it starts only when all three
            // fit. The first two build shadow plus clip in TEMP and the third multiplies CURRENT
            // by it. A shadow of 0.3 with a clip value of 1 saturates to 1 and changes nothing;
            // with a clip value of 0 the colour drops to 0.3 of itself.
            while (m_bTempArgument && uiNextClippedShadow < uiClippedShadows && m_uiStagesLeft > 2 &&
                   m_uiTexturesLeft >= 3) {
                NiTextureEffect* pkShadow = GetClippedProjShadow(uiNextClippedShadow++);
                NiD3DStageState* pkStage = AddTextureEffectStage(pkShadow);
                SetOps(pkStage, D3DTOP_SELECTARG1, D3DTOP_SELECTARG1);
                SetState(pkStage, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
                // Writing to TEMP keeps the colour made so far intact in CURRENT until the third
                // stage needs it.
                SetState(pkStage, D3DTSS_RESULTARG, D3DTA_TEMP);
                pkStage = AddClipPlaneStage(pkShadow);
                SetState(pkStage, D3DTSS_COLOROP, D3DTOP_ADD);
                SetState(pkStage, D3DTSS_COLORARG2, D3DTA_TEMP);
                SetState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                SetState(pkStage, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
                SetState(pkStage, D3DTSS_RESULTARG, D3DTA_TEMP);
                pkStage = AddTextureStage(nullptr, 0);
                SetOps(pkStage, D3DTOP_MODULATE, D3DTOP_SELECTARG1);
                SetState(pkStage, D3DTSS_COLORARG1, D3DTA_CURRENT);
                SetState(pkStage, D3DTSS_COLORARG2, D3DTA_TEMP);
                SetState(pkStage, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
                // The product must go back to CURRENT, because the stages that follow, and the
                // pass's final output, read from there.
                SetState(pkStage, D3DTSS_RESULTARG, D3DTA_CURRENT);
                ++uiInPass;
            }
            while (uiNextShadow < uiShadows && m_uiStagesLeft && m_uiTexturesLeft) {
                NiD3DStageState* pkStage = AddTextureEffectStage(GetProjShadow(uiNextShadow));
                if (!pkStage)
                    break;
                ++uiNextShadow;
                if (uiInPass++ > 0)
                    pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
            }
            // Closing the full pass makes the next round open a fresh one for the shadows left
            // over.
            if (uiNextClippedShadow + uiNextShadow < uiClippedShadows + uiShadows)
                ClosePass(pkBaseSlot);
        }
    }

    // Environment map, with the bump and gloss maps that shape it.
    if (GetEnvironmentMapCount() > 0) {
        // Bump, environment and gloss together need three stages and three textures. On a device
        // with fewer the gloss map is given up in favour of the bump map.
        if (m_uiBumpOp == D3DTOP_DISABLE)
            pkBump = nullptr;
        else if (pkBump && (Pass::GetStageLimit() < 3 || Pass::GetTextureLimit() <= 2))
            pkGloss = nullptr;
        const uint32_t uiNeeded = 1 + (pkGloss ? 1 : 0) + (pkBump ? 1 : 0);
        // A gloss map multiplies all that the pass has made so far, so it must not share a pass
        // with earlier results. Without gloss, an open additive pass is reused if it has room for
        // everything needed.
        if (pkGloss || !PassBlendEquals(D3DBLEND_ONE, D3DBLEND_ONE) || m_uiStagesLeft < uiNeeded ||
            m_uiTexturesLeft < uiNeeded)
            ClosePass(pkBaseSlot);
        // Has to be read before OpenPass, since afterwards a pass is open in either case. It tells
        // whether the environment map must be added to an earlier result.
        const bool bWasOpen = m_spOpenPass.Get() != nullptr;
        OpenPass(D3DBLEND_ONE, D3DBLEND_ONE, bUseBaseAlpha, bDiffuseAlpha);
        // The bump stage comes directly before the environment map because Direct3D applies its
        // perturbation to the coordinates of the next stage.
        if (pkBump && m_uiStagesLeft > 1 && m_uiTexturesLeft > 1)
            AddBumpMapStage(pkBump, Set(pkBump));
        NiD3DStageState* pkStage = AddTextureEffectStage(GetEnvironmentMap(0));
        if (bWasOpen)
            SetState(pkStage, D3DTSS_COLOROP, D3DTOP_ADD);
        if (pkGloss) {
            pkStage = AddTextureStage(pkGloss, Set(pkGloss));
            SetState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
            if (bModulates)
                SetState(pkStage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        }
    }

    // Glow map.
    if (pkGlow) {
        // Glow is light added on top, so it can share an additive pass such as the environment
        // map's. Coming after the gloss stage, it is not dimmed by the gloss map.
        if (!PassBlendEquals(D3DBLEND_ONE, D3DBLEND_ONE) || !m_uiStagesLeft || !m_uiTexturesLeft)
            ClosePass(pkBaseSlot);
        const bool bNewPass = !m_spOpenPass;
        OpenPass(D3DBLEND_ONE, D3DBLEND_ONE, bUseBaseAlpha, bDiffuseAlpha);
        SetState(AddTextureStage(pkGlow, Set(pkGlow)), D3DTSS_COLOROP, bNewPass ? D3DTOP_SELECTARG1 : D3DTOP_ADD);
    }

    // Fog maps.
    const uint32_t uiFogMaps = GetFogMapCount();
    uint32_t uiFogMap = 0;
    if (uiFogMaps > 0) {
        // While the first pass is still the only one, fog maps are blended over its result by
        // their own alpha, which saves a pass for each. Those that find no stage fall through to
        // the loop below.
        if (m_bBlendTextureAlpha && m_uiPassesClosed == 0 && m_spOpenPass) {
            while (uiFogMap < uiFogMaps) {
                NiD3DStageState* pkStage = AddTextureEffectStage(GetFogMap(uiFogMap));
                if (!pkStage)
                    break;
                pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA);
                ++uiFogMap;
            }
            if (uiFogMap < uiFogMaps)
                ClosePass(nullptr);
        } else if (!PassBlendEquals(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA)) {
            ClosePass(nullptr);
        }
        for (; uiFogMap < uiFogMaps; ++uiFogMap) {
            if (m_spOpenPass && (!m_uiStagesLeft || !m_uiTexturesLeft))
                ClosePass(nullptr);
            OpenPass(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, bUseBaseAlpha, bDiffuseAlpha);
            SetState(AddTextureEffectStage(GetFogMap(uiFogMap)), D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            ClosePass(nullptr);
        }
    }

    // AddFogPass works on the list of finished passes and opens one itself, so the last pass must
    // be closed before it runs.
    ClosePass(pkBaseSlot);
    AddFogPass(pkFog, pkAlpha, pkBaseSlot, uiMode);
    return 0;
}

// Spreads fog over several passes. Fogging each with the real colour would add that colour
// repeatedly, so passes are fogged towards black and a last black pass adds the fog colour once.
// At a fog factor of 0.75 the picture contributes 0.75 of its colour and the last pass 0.25 of the
// fog colour. A single pass needs none of this and returns early.
void NiD3DDefaultShader::AddFogPass(NiFogProperty* pkFog, NiAlphaProperty* pkAlpha, NiTextureSlot* pkBaseMap,
                                    uint32_t uiApplyMode)
{
    if (m_uiPassCount <= 1 || !pkFog || !pkFog->GetFog())
        return;
    const bool bAlpha = pkAlpha && (pkAlpha->GetAlphaBlending() || pkAlpha->GetAlphaTesting());
    const bool bUseBase = bAlpha && pkBaseMap && uiApplyMode != NiTexturingProperty::APPLY_DECAL;
    const bool bAlphaFromDiffuse = bAlpha && uiApplyMode != NiTexturingProperty::APPLY_REPLACE;

    // The array only grows and may hold flags from a longer plan, so loops over it must stop at
    // m_uiPassCount.
    if (m_kPassFog.size() < m_uiPassCount)
        m_kPassFog.resize(m_uiPassCount);
    for (uint32_t i = 0; i < m_uiPassCount; ++i) {
        // These values mean a plain overwrite and stand when the pass has no state group.
        uint32_t uiSrc = D3DBLEND_ONE;
        uint32_t uiDest = D3DBLEND_ZERO;
        bool bSaved = false;
        if (NiD3DStateBlock* pkGroup = m_kPasses[i]->GetRenderStateGroup()) {
            pkGroup->GetRenderState(D3DRS_SRCBLEND, uiSrc, bSaved);
            pkGroup->GetRenderState(D3DRS_DESTBLEND, uiDest, bSaved);
        }
        uint8_t ucFlag = 1;
        if (i > 0) {
            // Decides from the blend how fog reaches the frame. A pass that multiplies the frame
            // must not be fogged again: a light pass followed by a ZERO/SRCCOLOR base pass gets
            // flags 1 and 0, so the product is dimmed once and not by the square of the factor. An
            // additive pass after them matches no case and keeps 1.
            if (uiSrc == D3DBLEND_SRCCOLOR || uiSrc == D3DBLEND_INVSRCCOLOR || uiDest == D3DBLEND_INVSRCCOLOR ||
                uiDest == D3DBLEND_DESTCOLOR) {
                ucFlag = 1;
            } else if (uiSrc == D3DBLEND_ZERO || uiSrc == D3DBLEND_DESTCOLOR) {
                ucFlag = 0;
            } else if (uiDest == D3DBLEND_ZERO || uiDest == D3DBLEND_SRCCOLOR) {
                // This pass overwrites or scales what was drawn before, so it carries the fog
                // itself and the earlier passes give theirs up.
                std::fill(m_kPassFog.begin(), m_kPassFog.begin() + i, uint8_t(0));
            }
        }
        m_kPassFog[i] = ucFlag;
    }
    const uint32_t uiFogColor = m_pkRenderState ? m_pkRenderState->GetRenderState(D3DRS_FOGCOLOR) : 0;
    for (uint32_t i = 0; i < m_uiPassCount; ++i) {
        if (m_kPassFog[i]) {
            m_kPasses[i]->SetRenderState(D3DRS_FOGENABLE, 1, false);
            // Fog towards black only dims the pass and adds no colour of its own.
            m_kPasses[i]->SetRenderState(D3DRS_FOGCOLOR, 0xFF000000u, false);
        } else {
            m_kPasses[i]->SetRenderState(D3DRS_FOGENABLE, 0, false);
        }
    }

    const uint32_t uiSrcBlend = m_pkRenderState && pkAlpha ? m_pkRenderState->BlendValue(pkAlpha->GetSrcBlendMode())
                                                            : uint32_t(D3DBLEND_ONE);
    // The destination factor ONE keeps the frame and adds the fog colour on top, weighted by the
    // material's source factor.
    OpenPass(uiSrcBlend, D3DBLEND_ONE, false, false);
    m_spOpenPass->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF000000u, false);
    // The base map is bound only for its alpha, so that the fog follows the same blended or
    // cut-out shape; the colour comes from the black texture factor.
    NiD3DStageState* pkStage = AddTextureStage(bUseBase ? pkBaseMap : nullptr,
                                               bUseBase ? std::min(pkBaseMap->m_uiTexCoord, m_uiMaxTexCoord) : 0);
    if (pkStage) {
        pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_TFACTOR);
        if (bAlphaFromDiffuse) {
            // With a base map its alpha is multiplied by the diffuse alpha; without one the
            // diffuse alpha is used alone.
            pkStage->SetStageState(D3DTSS_ALPHAOP, bUseBase ? D3DTOP_MODULATE : D3DTOP_SELECTARG2);
            pkStage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        } else {
            pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        }
    }
    m_spOpenPass->SetRenderState(D3DRS_FOGENABLE, 1, false);
    m_spOpenPass->SetRenderState(D3DRS_FOGCOLOR, uiFogColor, false);
    ClosePass(nullptr);
}
