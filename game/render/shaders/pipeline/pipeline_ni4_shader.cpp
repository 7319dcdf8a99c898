/*
 * Turns a geometry's texturing, alpha and fog properties and its effects into a list of Direct3D
 * texture-stage passes, rebuilt on each pipeline update. BuildPasses gathers the inputs once in
 * PassInputs, then runs the builders in drawing order: lights and base, decals, shadows,
 * environment map, glow, fog maps. They share one open pass: a builder adds stages to it while its
 * blend and free room suit, or closes it and begins another, so each depends on what the one
 * before left open. The final colour comes from passes added, multiplied or blended over each
 * other in the frame.
 */
#include "game/render/shaders/pipeline/pipeline_ni4_shader.h"

#include <algorithm>
#include <cstring>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "game/render/scene/scene_values.h"

namespace {

// Direct3D 9 vertices carry at most eight texture coordinate sets.
constexpr uint32_t MAX_TEXTURE_SETS = 8;
// Every loop below places at least one stage per round on any real device;
// the bound only keeps a device reporting no stages from spinning.
constexpr uint32_t MAX_ROUNDS = 64;

using Pass = NiD3DRenderPass;

template <class T>
T* PropertyOf(const NiPropertySet* pkSet, uint32_t uiType)
{
    // A missing set or a missing property falls back to the default property of that type, so
    // callers see null only when there is no default either.
    NiProperty* pkProperty = pkSet ? pkSet->GetProperty(uiType) : nullptr;
    return static_cast<T*>(pkProperty ? pkProperty : NiPropertySet::GetDefault(uiType));
}

void SetState(NiD3DStageState* pkStage, uint32_t uiState, uint32_t uiValue)
{
    // Null stages are ignored, so the result of an Add...Stage call that found no room can be
    // passed straight in.
    if (pkStage)
        pkStage->SetStageState(uiState, uiValue);
}

void SetOps(NiD3DStageState* pkStage, uint32_t uiColorOp, uint32_t uiAlphaOp)
{
    SetState(pkStage, D3DTSS_COLOROP, uiColorOp);
    SetState(pkStage, D3DTSS_ALPHAOP, uiAlphaOp);
}

// The texture-coordinate sets of the geometry's data, or of its packed
// buffers when the data's arrays are gone or there is no geometry.
uint32_t TextureSetCount(const NiD3DShaderArgs& kArgs)
{
    const NiGeometryData* pkData = kArgs.m_pkGeometry ? kArgs.m_pkGeometry->GetModelData() : nullptr;
    if (pkData && pkData->GetVertices())
        return pkData->GetTextureSets();
    // The key packs the set count in six bits, so this can yield up to 63; BuildPasses caps it.
    return kArgs.m_pkBufferData ? (kArgs.m_pkBufferData->m_uiKey >> NiDX9GeometryBufferData::KEY_TEXTURE_SHIFT) & 0x3F
                                : 0;
}

}  // namespace

// What one pass construction reads, gathered once.
struct PipelineNi4Shader::PassInputs {
    NiGeometry* pkGeometry = nullptr;
    NiTexturingProperty* pkTexturing = nullptr;
    NiAlphaProperty* pkAlpha = nullptr;
    NiFogProperty* pkFog = nullptr;
    // The map pointers are set only for slots that hold a texture while the geometry has a
    // coordinate set, so the builders need to test nothing but the pointer.
    NiTextureSlot* pkBase = nullptr;
    NiTextureSlot* pkDark = nullptr;
    NiTextureSlot* pkDetail = nullptr;
    NiTextureSlot* pkGloss = nullptr;
    NiTextureSlot* pkGlow = nullptr;
    NiBumpMapSlot* pkBump = nullptr;
    // Counts decal slots, including ones that may hold no texture; BuildDecals checks each.
    uint32_t uiDecals = 0;
    uint32_t uiApplyMode = NiTexturingProperty::APPLY_MODULATE;
    bool bBlend = false;
    // These two tell a new pass whether it must bring in the base map's alpha and the vertex
    // alpha, which matters only while blending or alpha testing is on.
    bool bWantsBaseAlpha = false;
    bool bTakesDiffuseAlpha = false;
    uint32_t uiSrcBlend = D3DBLEND_ONE;
};

const NiClassInfo PipelineNi4Shader::ms_kClassInfo{"PipelineNi4Shader", &NiD3DDefaultShader::ms_kClassInfo};

const NiClassInfo* PipelineNi4Shader::GetClassInfo() const { return &ms_kClassInfo; }

bool PipelineNi4Shader::BlendedReceivesShadows(NiGeometry* pkGeometry, NiTexturingProperty* pkTexturing) const
{
    // Blended geometry has to opt in through a nonzero DungeonFix value; without it the slots are
    // not looked at.
    if (!pkTexturing || GetIntegerExtraData(pkGeometry, "DungeonFix", 0) == 0)
        return false;
    return pkTexturing->GetBaseMap() && pkTexturing->GetMap(NiTexturingProperty::DETAIL_INDEX) &&
           !pkTexturing->GetMap(NiTexturingProperty::DARK_INDEX);
}

int PipelineNi4Shader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    // The old passes go first, so when BuildPasses refuses its input with -1 the shader is left
    // without passes rather than with those of the previous geometry.
    RemoveAllPasses();
    return BuildPasses(kArgs);
}

NiD3DRenderPass* PipelineNi4Shader::GetOpenPass() const
{
    // The open pass sits just behind the closed ones: with two closed it is m_kPasses[2]. The
    // bounds check yields null when that entry does not exist.
    return IsPassOpen() && GetPassesClosed() < m_kPasses.size() ? m_kPasses[GetPassesClosed()].Get() : nullptr;
}

void PipelineNi4Shader::BeginPass(uint32_t uiSrcBlend, uint32_t uiDestBlend, bool bWantsBaseAlpha,
                                  bool bTakesDiffuseAlpha)
{
    // An open pass keeps the blend it was begun with and the arguments are dropped, so a caller
    // that needs a certain blend must compare it and close the pass first.
    if (IsPassOpen())
        return;
    // Stage numbers start again in a new pass, so the coordinate sets recorded for the previous
    // one must not linger.
    std::memset(m_aucStageSets, NO_TEXTURE_SET, sizeof(m_aucStageSets));
    OpenPass(uiSrcBlend, uiDestBlend, bWantsBaseAlpha, bTakesDiffuseAlpha);
}

uint32_t PipelineNi4Shader::SetOf(const NiTextureSlot* pkMap) const
{
    // A slot may name a set the geometry lacks; it then gets the last one. With two sets, a slot
    // asking for set 3 uses set 1.
    return pkMap ? std::min(pkMap->m_uiTexCoord, m_uiMaxTexCoord) : 0;
}

NiD3DStageState* PipelineNi4Shader::AddMapStage(NiTextureSlot* pkMap)
{
    // A null map is allowed and gives a stage without a texture, which the vertex colour uses.
    // Only stages with a texture, and within the record's size, have their coordinate set noted.
    const uint32_t uiSet = SetOf(pkMap);
    NiD3DStageState* pkStage = AddTextureStage(pkMap, uiSet);
    if (pkStage && pkMap && pkMap->GetTexture() && pkStage->GetStage() < STAGE_RECORD_SIZE)
        m_aucStageSets[pkStage->GetStage()] = uint8_t(uiSet);
    return pkStage;
}

int PipelineNi4Shader::BuildPasses(const NiD3DShaderArgs& kArgs)
{
    NiGeometry* pkGeometry = kArgs.m_pkGeometry;
    // Without a geometry, the packed buffers and the properties must both be given; a geometry
    // without model data needs the packed buffers.
    if (!pkGeometry && (!kArgs.m_pkBufferData || !kArgs.m_pkProperties))
        return -1;
    if (pkGeometry && !pkGeometry->GetModelData() && !kArgs.m_pkBufferData)
        return -1;

    PrepareForGeometry(pkGeometry);
    SetEffectState(kArgs.m_pkEffects);

    PassInputs kIn;
    kIn.pkGeometry = pkGeometry;
    kIn.pkTexturing = PropertyOf<NiTexturingProperty>(kArgs.m_pkProperties, NiProperty::TEXTURING);
    kIn.pkAlpha = PropertyOf<NiAlphaProperty>(kArgs.m_pkProperties, NiProperty::ALPHA);
    kIn.pkFog = PropertyOf<NiFogProperty>(kArgs.m_pkProperties, NiProperty::FOG);

    const uint32_t uiSets = std::min(TextureSetCount(kArgs), MAX_TEXTURE_SETS);
    // The highest usable set index, which SetOf clamps to. It is 0 both for one set and for none,
    // so the lookups below test uiSets itself.
    m_uiMaxTexCoord = uiSets ? uiSets - 1 : 0;
    std::memset(m_aucStageSets, NO_TEXTURE_SET, sizeof(m_aucStageSets));
    NiTexturingProperty* pkTexturing = kIn.pkTexturing;
    // An empty slot counts as absent, and with no coordinate sets every map does, so such geometry
    // is drawn from vertex colour and effects alone.
    auto Present = [&](uint32_t uiIndex) -> NiTextureSlot* {
        NiTextureSlot* pkMap = pkTexturing && uiSets ? pkTexturing->GetMap(uiIndex) : nullptr;
        return pkMap && pkMap->GetTexture() ? pkMap : nullptr;
    };
    kIn.pkBase = Present(NiTexturingProperty::BASE_INDEX);
    kIn.pkDark = Present(NiTexturingProperty::DARK_INDEX);
    kIn.pkDetail = Present(NiTexturingProperty::DETAIL_INDEX);
    kIn.pkGloss = Present(NiTexturingProperty::GLOSS_INDEX);
    kIn.pkGlow = Present(NiTexturingProperty::GLOW_INDEX);
    kIn.pkBump = static_cast<NiBumpMapSlot*>(Present(NiTexturingProperty::BUMP_INDEX));
    kIn.uiDecals = pkTexturing && uiSets ? pkTexturing->GetDecalMapCount() : 0;
    kIn.uiApplyMode = pkTexturing ? pkTexturing->GetApplyMode() : uint32_t(NiTexturingProperty::APPLY_MODULATE);

    kIn.bBlend = kIn.pkAlpha && kIn.pkAlpha->GetAlphaBlending();
    const bool bAlphaActive = kIn.bBlend || (kIn.pkAlpha && kIn.pkAlpha->GetAlphaTesting());
    // In decal mode the base map's alpha is not wanted as the output alpha, and in replace mode
    // the vertex alpha is not.
    kIn.bWantsBaseAlpha = bAlphaActive && kIn.pkBase && kIn.uiApplyMode != NiTexturingProperty::APPLY_DECAL;
    kIn.bTakesDiffuseAlpha = bAlphaActive && kIn.uiApplyMode != NiTexturingProperty::APPLY_REPLACE;
    if (m_pkRenderState && kIn.pkAlpha)
        kIn.uiSrcBlend = m_pkRenderState->BlendValue(kIn.pkAlpha->GetSrcBlendMode());

    // The order decides the picture: shadows multiply what is in the frame, so the environment and
    // glow maps come after them to stay undimmed, and fog maps come last to cover everything.
    BuildLightAndBaseGroup(kIn);
    BuildDecals(kIn);
    BuildProjectedShadows(kIn);
    BuildEnvironmentMap(kIn);
    BuildGlowMap(kIn);
    BuildFogMaps(kIn);

    AppendPasses();
    // The shadow, environment, glow and fog map builders can leave their last pass open, so it is
    // closed before the fog pass is added.
    ClosePass(kIn.pkBase);
    AddFogPass(kIn.pkFog, kIn.pkAlpha, kIn.pkBase, kIn.uiApplyMode);
    AdjustPasses();
    return 0;
}

// Light terms (dark map, projected lights) are summed within and between
// passes; the base colour is multiplied on top, in the same pass when all
// fits, else in a later (ZERO, SRCCOLOR) pass.
void PipelineNi4Shader::BuildLightAndBaseGroup(PassInputs& kIn)
{
    const uint32_t uiClipped = GetClippedProjLightCount();
    const uint32_t uiUnclipped = GetProjLightCount();
    const uint32_t uiTextureLimit = Pass::GetTextureLimit();
    uint32_t uiNextClipped = 0;
    uint32_t uiNextUnclipped = 0;
    bool bVertexColour = kIn.uiApplyMode != NiTexturingProperty::APPLY_REPLACE;
    bool bBasePending = kIn.pkBase != nullptr;
    bool bDetailPending = kIn.pkDetail != nullptr;
    bool bDarkPending = kIn.pkDark != nullptr;
    // C counts the base and detail stages still to place, D the light stages. A clipped light
    // takes two, its texture and its clip plane: a base map, a dark map and one clipped light give
    // C = 1 and D = 3.
    uint32_t C = (kIn.pkBase ? 1 : 0) + (kIn.pkDetail ? 1 : 0);
    uint32_t D = uiUnclipped + 2 * uiClipped + (kIn.pkDark ? 1 : 0);

    // Each round fills one pass. With base, dark and detail maps, vertex colour, no lights,
    // nothing reserved and a limit of two textures, C + D is 3, so round one places only the dark
    // map; round two then has D = 0 and fits base and detail, multiplied over it.
    for (uint32_t uiRound = 0; (bVertexColour || C + D > 0) && uiRound < MAX_ROUNDS; ++uiRound) {
        const bool bClippedLeft = uiNextClipped < uiClipped;
        // The vertex colour is given a stage of its own in the count when D exceeds 1, when there
        // is no base or detail map, or while a clipped light is left; otherwise it can ride as
        // second argument of a map stage.
        const uint32_t E = C + (bVertexColour && (D > 1 || C == 0 || bClippedLeft) ? 1 : 0) + GetReservedStageCount();
        // Only one clipped light is placed per round, so two cannot fit in the first pass. A later
        // pass takes the base only once no light is left, because it must multiply the finished
        // sum.
        const bool bFits = GetPassesClosed() == 0 ? uiClipped <= 1 && E + D <= uiTextureLimit
                                                   : D == 0 && E <= uiTextureLimit;
        if (D == 0)
            BeginPass(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, !bFits && kIn.bWantsBaseAlpha,
                      !bFits && kIn.bTakesDiffuseAlpha);
        else
            BeginPass(kIn.bBlend ? kIn.uiSrcBlend : uint32_t(D3DBLEND_ONE), D3DBLEND_ONE,
                      !bFits && kIn.bWantsBaseAlpha, !bFits && kIn.bTakesDiffuseAlpha);

        // Stages put in when the pass was opened count too, so the first map below combines with
        // them instead of starting afresh.
        bool bPlaced = GetOpenPass() && GetOpenPass()->GetStageCount() > 0;
        if (bClippedLeft && GetStagesLeft() && GetTexturesLeft()) {
            NiTextureEffect* pkLight = GetClippedProjLight(uiNextClipped++);
            bPlaced |= AddTextureEffectStage(pkLight) != nullptr;
            if (GetStagesLeft() && GetTexturesLeft())
                SetOps(AddClipPlaneStage(pkLight), D3DTOP_MODULATE, D3DTOP_SELECTARG2);
            D -= 2;
        }
        if (bDarkPending && GetStagesLeft() && GetTexturesLeft()) {
            if (NiD3DStageState* pkStage = AddMapStage(kIn.pkDark)) {
                // Added to light already in the pass. As the first term of a pass that fits, it is
                // multiplied by the vertex colour at once; if the pass does not fit, the colour
                // waits for the pass that multiplies the sum.
                if (bPlaced) {
                    SetState(pkStage, D3DTSS_COLOROP, D3DTOP_ADD);
                } else if (bFits && bVertexColour) {
                    SetOps(pkStage, D3DTOP_MODULATE, D3DTOP_MODULATE);
                    SetState(pkStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                    SetState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                    bVertexColour = false;
                } else {
                    SetState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                }
                bPlaced = true;
                bDarkPending = false;
                --D;
            }
        }
        while (uiNextUnclipped < uiUnclipped && GetStagesLeft() && GetTexturesLeft()) {
            NiD3DStageState* pkStage = AddTextureEffectStage(GetProjLight(uiNextUnclipped));
            if (!pkStage)
                break;
            // The index moves on only once a stage was obtained, so a light that found no room is
            // tried again in the next pass.
            ++uiNextUnclipped;
            if (bPlaced) {
                SetState(pkStage, D3DTSS_COLOROP, D3DTOP_ADD);
            } else if (bFits && bVertexColour) {
                SetState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
                SetState(pkStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                SetState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
                SetState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                bVertexColour = false;
            }
            bPlaced = true;
            --D;
        }
        if (!bFits) {
            // Base, detail and vertex colour stay pending, and the next round works with the
            // smaller D.
            ClosePass(kIn.pkBase);
            continue;
        }
        if (bBasePending) {
            if (NiD3DStageState* pkStage = AddMapStage(kIn.pkBase)) {
                // Over light the base multiplies; as the first stage it takes the vertex colour
                // along, or stands alone when that is already used or the apply mode is replace.
                if (bPlaced) {
                    SetOps(pkStage, D3DTOP_MODULATE, D3DTOP_MODULATE);
                } else if (bVertexColour) {
                    SetOps(pkStage, D3DTOP_MODULATE, D3DTOP_MODULATE);
                    SetState(pkStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                    SetState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                    bVertexColour = false;
                } else {
                    SetOps(pkStage, D3DTOP_SELECTARG1, D3DTOP_SELECTARG1);
                }
                bPlaced = true;
                bBasePending = false;
                --C;
            }
        }
        if (bDetailPending) {
            if (NiD3DStageState* pkStage = AddMapStage(kIn.pkDetail)) {
                if (!bPlaced) {
                    SetState(pkStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                    SetState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                    bVertexColour = false;
                }
                // Doubling makes 0.5 the neutral detail value: 0.5 x 2 leaves the colour as it is,
                // while 0.75 brightens it by half, up to the limit of 1.
                SetOps(pkStage, D3DTOP_MODULATE2X, D3DTOP_MODULATE2X);
                bPlaced = true;
                bDetailPending = false;
                --C;
            }
        }
        // The vertex colour was not taken along by a map, so it gets a stage without a texture. It
        // multiplies only when there is an earlier stage and the apply mode is modulate.
        if (bVertexColour) {
            const bool bModulate = bPlaced && kIn.uiApplyMode == NiTexturingProperty::APPLY_MODULATE;
            const uint32_t uiOp = bModulate ? D3DTOP_MODULATE : D3DTOP_SELECTARG1;
            SetOps(AddMapStage(nullptr), uiOp, uiOp);
            bVertexColour = false;
        }
        // A map that found no room after all goes to a pass of its own.
        if (C + D > 0)
            ClosePass(kIn.pkBase);
    }
}

void PipelineNi4Shader::BuildDecals(PassInputs& kIn)
{
    if (kIn.uiDecals == 0)
        return;
    NiTexturingProperty* pkTexturing = kIn.pkTexturing;
    const bool bJoin = JoinsDecals() && GetBlendTextureAlpha();
    uint32_t uiDecal = 0;
    // Decals may be drawn within the first pass only while that pass holds everything so far and
    // the geometry is opaque; in other cases they go over the frame in passes of their own.
    if (bJoin && GetPassesClosed() == 0 && IsPassOpen() && !kIn.bBlend &&
        !(kIn.pkAlpha && kIn.pkAlpha->GetAlphaTesting())) {
        while (uiDecal < kIn.uiDecals) {
            NiTextureSlot* pkDecal = pkTexturing->GetDecalMap(uiDecal);
            NiD3DStageState* pkStage = pkDecal && pkDecal->GetTexture() ? AddMapStage(pkDecal) : nullptr;
            // An empty slot or a full pass ends the joining. uiDecal still points at that decal,
            // so the loop further down goes on from it.
            if (!pkStage)
                break;
            // The decal's own alpha weighs it against the colour below: at alpha 0.25 the result
            // is a quarter decal and three quarters of what was there.
            SetState(pkStage, D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA);
            ++uiDecal;
        }
        ClosePass(nullptr);
    } else {
        ClosePass(kIn.pkBase);
    }
    while (uiDecal < kIn.uiDecals) {
        NiTextureSlot* pkDecal = pkTexturing->GetDecalMap(uiDecal++);
        if (!pkDecal || !pkDecal->GetTexture())
            continue;
        BeginPass(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, false, false);
        NiD3DStageState* pkStage = AddMapStage(pkDecal);
        if (bJoin) {
            SetState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
            SetState(pkStage, D3DTSS_COLORARG2, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE);
            SetState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            // Later decals share this pass until a slot is empty or no stage is left; the outer
            // loop then skips the empty slot or begins another pass. Their alphas add up, so 0.25
            // and 0.5 cover 0.75 of the frame.
            while (uiDecal < kIn.uiDecals) {
                NiTextureSlot* pkNext = pkTexturing->GetDecalMap(uiDecal);
                NiD3DStageState* pkJoined = pkNext && pkNext->GetTexture() ? AddMapStage(pkNext) : nullptr;
                if (!pkJoined)
                    break;
                SetOps(pkJoined, D3DTOP_BLENDTEXTUREALPHA, D3DTOP_ADD);
                ++uiDecal;
            }
        } else if (kIn.uiApplyMode != NiTexturingProperty::APPLY_REPLACE) {
            // Without joining, each decal has its own pass and is multiplied by the vertex colour
            // and alpha, except in replace mode, where the texture stands alone.
            SetOps(pkStage, D3DTOP_MODULATE, D3DTOP_MODULATE);
            SetState(pkStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            SetState(pkStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        } else {
            SetState(pkStage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        }
        ClosePass(nullptr);
    }
}

void PipelineNi4Shader::BuildProjectedShadows(PassInputs& kIn)
{
    // A shadow pass multiplies the frame, including whatever shows through blended geometry, so
    // such geometry takes shadows only when the virtual test allows it.
    if (kIn.bBlend && !BlendedReceivesShadows(kIn.pkGeometry, kIn.pkTexturing))
        return;
    PlaceProjectedShadows(kIn.pkBase, kIn.bWantsBaseAlpha, kIn.bTakesDiffuseAlpha);
}

void PipelineNi4Shader::PlaceProjectedShadows(NiTextureSlot* pkBase, bool bWantsBaseAlpha, bool bTakesDiffuseAlpha)
{
    const uint32_t uiClipped = GetClippedProjShadowCount();
    const uint32_t uiUnclipped = GetProjShadowCount();
    if (uiClipped + uiUnclipped == 0)
        return;
    // Shadows can continue an open pass that already multiplies the frame. Clipped ones cannot,
    // since they are placed only at the start of a new pass.
    if (uiClipped > 0 || !PassBlendEquals(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR))
        ClosePass(pkBase);
    uint32_t uiNextClipped = 0;
    uint32_t uiNextUnclipped = 0;
    // One clipped shadow goes into each new pass and unclipped ones fill the rest. Two clipped and
    // one unclipped, with room for three stages, give a pass with the first clipped shadow, its
    // clip plane and the unclipped one, then a pass with the second clipped shadow.
    for (uint32_t uiRound = 0; uiNextClipped + uiNextUnclipped < uiClipped + uiUnclipped && uiRound < MAX_ROUNDS;
         ++uiRound) {
        bool bFirstInNewPass = false;
        if (!IsPassOpen()) {
            BeginPass(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, bWantsBaseAlpha, bTakesDiffuseAlpha);
            bFirstInNewPass = true;
            if (uiNextClipped < uiClipped) {
                NiTextureEffect* pkShadow = GetClippedProjShadow(uiNextClipped++);
                AddTextureEffectStage(pkShadow);
                // The clip plane is added here, where for lights it multiplies: in a pass that
                // multiplies the frame 1 changes nothing, as 0 does in a pass that adds.
                if (GetStagesLeft() && GetTexturesLeft())
                    SetState(AddClipPlaneStage(pkShadow), D3DTSS_COLOROP, D3DTOP_ADD);
                bFirstInNewPass = false;
            }
        }
        while (uiNextUnclipped < uiUnclipped && GetStagesLeft() && GetTexturesLeft()) {
            NiD3DStageState* pkStage = AddTextureEffectStage(GetProjShadow(uiNextUnclipped));
            if (!pkStage)
                break;
            ++uiNextUnclipped;
            // Shadows in one pass multiply, so two of 0.5 leave 0.25 of the light. The first in a
            // new pass has nothing to multiply and keeps its stage as it was made.
            if (!bFirstInNewPass)
                SetState(pkStage, D3DTSS_COLOROP, D3DTOP_MODULATE);
            bFirstInNewPass = false;
        }
        // Closed only when shadows remain; the last pass stays open for the next builder to judge.
        if (uiNextClipped + uiNextUnclipped < uiClipped + uiUnclipped)
            ClosePass(pkBase);
    }
}

void PipelineNi4Shader::BuildEnvironmentMap(PassInputs& kIn)
{
    if (GetEnvironmentMapCount() == 0)
        return;
    NiBumpMapSlot* pkBump = m_uiBumpOp != D3DTOP_DISABLE ? kIn.pkBump : nullptr;
    NiTextureSlot* pkGloss = kIn.pkGloss;
    // With two stages or textures at most, bump, environment and gloss cannot share a pass, so
    // gloss gives way to bump.
    if (pkBump && (Pass::GetStageLimit() <= 2 || Pass::GetTextureLimit() <= 2))
        pkGloss = nullptr;
    const uint32_t uiNeeded = 1 + (pkGloss ? 1 : 0) + (pkBump ? 1 : 0);
    // Gloss multiplies all that its pass has gathered so far, so it needs a new pass or it would
    // dim earlier terms too. Without gloss, an open adding pass with enough room is continued.
    if (pkGloss || !PassBlendEquals(D3DBLEND_ONE, D3DBLEND_ONE) || GetStagesLeft() < uiNeeded ||
        GetTexturesLeft() < uiNeeded)
        ClosePass(kIn.pkBase);
    // Must be read before BeginPass, after which a pass is open in either case; it decides whether
    // the environment map adds to earlier stages or starts the pass.
    const bool bWasOpen = IsPassOpen();
    BeginPass(D3DBLEND_ONE, D3DBLEND_ONE, kIn.bWantsBaseAlpha, kIn.bTakesDiffuseAlpha);
    // A Direct3D bump stage shifts the texture coordinates of the stage after it, so it has to
    // come directly before the environment map.
    if (pkBump && GetStagesLeft() >= 2 && GetTexturesLeft() >= 2) {
        NiD3DStageState* pkStage = AddBumpMapStage(pkBump, SetOf(pkBump));
        // This stage does not go through AddMapStage, so its coordinate set is recorded here.
        if (pkStage && pkStage->GetStage() < STAGE_RECORD_SIZE)
            m_aucStageSets[pkStage->GetStage()] = uint8_t(SetOf(pkBump));
    }
    // Just the first environment map is drawn, however many the effects hold.
    NiD3DStageState* pkStage = AddTextureEffectStage(GetEnvironmentMap(0));
    if (bWasOpen)
        SetState(pkStage, D3DTSS_COLOROP, D3DTOP_ADD);
    if (pkGloss)
        SetOps(AddMapStage(pkGloss), D3DTOP_MODULATE, D3DTOP_MODULATE);
}

void PipelineNi4Shader::BuildGlowMap(PassInputs& kIn)
{
    if (!kIn.pkGlow)
        return;
    // Glow can share the adding pass the environment map left open. Coming after the gloss stage,
    // it is not dimmed by it.
    if (!PassBlendEquals(D3DBLEND_ONE, D3DBLEND_ONE) || !GetStagesLeft() || !GetTexturesLeft())
        ClosePass(kIn.pkBase);
    const bool bNewPass = !IsPassOpen();
    BeginPass(D3DBLEND_ONE, D3DBLEND_ONE, kIn.bWantsBaseAlpha, kIn.bTakesDiffuseAlpha);
    SetState(AddMapStage(kIn.pkGlow), D3DTSS_COLOROP, bNewPass ? D3DTOP_SELECTARG1 : D3DTOP_ADD);
}

void PipelineNi4Shader::BuildFogMaps(PassInputs& kIn)
{
    const uint32_t uiFogMaps = GetFogMapCount();
    if (uiFogMaps == 0)
        return;
    uint32_t uiFogMap = 0;
    // While no pass has been closed, the whole colour is still in the stages and fog can be
    // blended in there. Once a pass is closed, fog has to be blended over the frame to cover the
    // sum.
    if (GetPassesClosed() == 0 && GetBlendTextureAlpha()) {
        while (uiFogMap < uiFogMaps && GetStagesLeft() && GetTexturesLeft()) {
            NiD3DStageState* pkStage = AddTextureEffectStage(GetFogMap(uiFogMap));
            if (!pkStage)
                break;
            SetState(pkStage, D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA);
            ++uiFogMap;
        }
        // All fog maps fitted, so the pass stays open for BuildPasses to close. Otherwise the loop
        // below continues from the first one not placed.
        if (uiFogMap == uiFogMaps)
            return;
        ClosePass(nullptr);
    } else if (!PassBlendEquals(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA)) {
        ClosePass(nullptr);
    }
    for (; uiFogMap < uiFogMaps; ++uiFogMap) {
        if (IsPassOpen() && (!GetStagesLeft() || !GetTexturesLeft()))
            ClosePass(nullptr);
        BeginPass(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, kIn.bWantsBaseAlpha, kIn.bTakesDiffuseAlpha);
        // The fog map's alpha becomes the pass's alpha and so the blend factor: 0.25 gives a
        // quarter fog and three quarters of the frame. Closing after each map makes the next one
        // blend over this result.
        SetState(AddTextureEffectStage(GetFogMap(uiFogMap)), D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        ClosePass(nullptr);
    }
}
