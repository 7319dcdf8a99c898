/*
 * Turns a draw's properties and texture effects into fixed-function passes and keeps finished pass
 * sets for reuse. UpdatePipeline captures the draw's inputs, looks for a kept plan with equal
 * inputs and otherwise runs ConstructPipeline into a freed one. Construction goes through
 * OpenPass, the stage-adding methods and ClosePass, which share the open pass, the count of closed
 * passes and the remaining stage and texture budget. A plan's passes are swapped in and out of the
 * shader's pass list, so they live in one place at a time. PreparePipeline and FinishPipeline
 * bracket the draw and carry the lighting state across it.
 */
#include "engine/dx9/shader/ni_d3d_default_shader.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

#include "engine/core/light/ni_effect_set.h"
#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texture_transform.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/dx9/geometry/ni_dx9_geometry_buffer_data.h"
#include "engine/dx9/light/ni_dx9_light_manager.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/texture/ni_dx9_texture_manager.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/texture/ni_source_texture.h"

namespace {

// The texture manager's format index of a texture it cannot prepare.
constexpr uint32_t NO_FORMAT = 14;

using Pass = NiD3DRenderPass;

float Dot(const NiVec3& kA, const float* pfB) { return kA.x * pfB[0] + kA.y * pfB[1] + kA.z * pfB[2]; }

// Takes the first three columns of a row. In Direct3D's row-vector matrices, rows 0 to 2 of an
// inverse view are the camera axes in world space and row 3 is the camera position.
NiVec3 Row(const D3DMATRIX& kMatrix, int iRow)
{
    return NiVec3(kMatrix.m[iRow][0], kMatrix.m[iRow][1], kMatrix.m[iRow][2]);
}

bool HasTexture(const NiTextureSlot* pkSlot) { return pkSlot && pkSlot->GetTexture(); }

}  // namespace

const NiClassInfo NiD3DDefaultShader::ms_kClassInfo{"NiD3DDefaultShader", &NiD3DShader::ms_kClassInfo};

const NiClassInfo* NiD3DDefaultShader::GetClassInfo() const { return &ms_kClassInfo; }

NiD3DDefaultShader::NiD3DDefaultShader() = default;

NiD3DDefaultShader::~NiD3DDefaultShader() { ClearEffectLists(); }

// A repeated call with the same renderer returns at once and keeps the plans. Any other call drops
// them before the base class is set up again, so no pass set outlives the renderer it was built
// for.
bool NiD3DDefaultShader::Initialize(NiDX9Renderer* pkRenderer)
{
    if (m_bInitialized && pkRenderer && pkRenderer == m_pkD3DRenderer)
        return true;
    ForgetPlans();
    if (!NiD3DShader::Initialize(pkRenderer))
        return false;
    if (const D3DCAPS9* pkCaps = pkRenderer->GetDeviceCaps()) {
        m_bBlendTextureAlpha = (pkCaps->TextureOpCaps & D3DTEXOPCAPS_BLENDTEXTUREALPHA) != 0;
        // The luminance variant wins when the device offers both; with neither, m_uiBumpOp keeps
        // the value it had.
        if (pkCaps->TextureOpCaps & D3DTEXOPCAPS_BUMPENVMAPLUMINANCE)
            m_uiBumpOp = D3DTOP_BUMPENVMAPLUMINANCE;
        else if (pkCaps->TextureOpCaps & D3DTEXOPCAPS_BUMPENVMAP)
            m_uiBumpOp = D3DTOP_BUMPENVMAP;
        m_bTempArgument = (pkCaps->PrimitiveMiscCaps & D3DPMISCCAPS_TSSARGTEMP) != 0;
    }
    return true;
}

int NiD3DDefaultShader::PreparePipeline(const NiD3DShaderArgs& kArgs)
{
    // The property state is applied before the lighting value is read further down, so the saved
    // value is the one that belongs to this draw.
    if (m_pkRenderState && kArgs.m_pkProperties)
        m_pkRenderState->UpdateRenderState(kArgs.m_pkProperties);
    NiDX9LightManager* pkLights = m_pkD3DRenderer ? m_pkD3DRenderer->GetLightManager() : nullptr;
    if (pkLights && kArgs.m_pkProperties) {
        pkLights->SetState(kArgs.m_pkEffects,
                           static_cast<NiTexturingProperty*>(kArgs.m_pkProperties->GetProperty(NiProperty::TEXTURING)),
                           static_cast<NiVertexColorProperty*>(
                               kArgs.m_pkProperties->GetProperty(NiProperty::VERTEX_COLOR)));
    }
    const int iResult = NiD3DShader::PreparePipeline(kArgs);
    // FinishPipeline writes this value back, so a lighting change made by the passes in between
    // does not outlast the draw. The two calls must therefore come in pairs.
    if (m_pkRenderState)
        m_uiSavedLighting = m_pkRenderState->GetRenderState(D3DRS_LIGHTING);
    return iResult;
}

// Leaves the pass list holding the passes for this draw, either a kept set or a newly built one,
// and returns the result of the ConstructPipeline call that built them. Storing that result with
// the plan lets a hit answer exactly as the original build did.
int NiD3DDefaultShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    // Set before the capture below, because the texture-alpha flag is one of the captured inputs.
    // A draw without geometry keeps the values of the previous draw.
    if (kArgs.m_pkGeometry) {
        const bool bTextureAlpha = kArgs.m_pkGeometry->GetDefaultShaderFlag();
        ms_bTextureAlphaModulates = bTextureAlpha;
        m_bDecalsInFirstPass = !bTextureAlpha;
    }
    if (!CapturePlanInputs(kArgs, m_kDrawInputs)) {
        // Parks the previous plan's passes first, so that this build goes into a list no plan
        // owns. The next UsePlan call releases what is built here.
        UsePlan(NO_PLAN);
        return ConstructPipeline(kArgs);
    }
    const uint32_t uiKey = m_kDrawInputs.Key();
    uint32_t uiPlan = FindPlan(uiKey);
    if (uiPlan != NO_PLAN) {
        // When the matching plan is already in use its passes are in the list, and the swap can be
        // skipped.
        if (uiPlan != m_uiPlanInUse)
            UsePlan(uiPlan);
        BuiltPlan& kPlan = m_akPlans[uiPlan];
        kPlan.m_uiLastUse = ++m_uiPlanClock;
        RestoreMipFilters(kPlan);
        return kPlan.m_iResult;
    }
    // The order matters: the passes in the list go back to their own plan, then FreePlan may empty
    // a slot, and only then is that slot's list swapped in. Choosing the slot first could release
    // a plan whose passes were still in the list.
    UsePlan(NO_PLAN);
    uiPlan = FreePlan();
    UsePlan(uiPlan);
    BuiltPlan& kPlan = m_akPlans[uiPlan];
    kPlan.m_iResult = ConstructPipeline(kArgs);
    // Marked valid only after construction, together with the key and a copy of the inputs that
    // later draws are compared with.
    kPlan.m_bValid = true;
    kPlan.m_uiKey = uiKey;
    kPlan.m_kInputs = m_kDrawInputs;
    kPlan.m_uiLastUse = ++m_uiPlanClock;
    // Recorded before the new stages are first applied, while the filters still have their built
    // values.
    RememberMipFilters(kPlan);
    return kPlan.m_iResult;
}

// Tries the plan in use first, since consecutive draws often match, then scans all slots. The key
// is only a quick filter: two different inputs may share one, so the full comparison decides.
uint32_t NiD3DDefaultShader::FindPlan(uint32_t uiKey) const
{
    if (m_uiPlanInUse != NO_PLAN && m_akPlans[m_uiPlanInUse].m_uiKey == uiKey &&
        m_akPlans[m_uiPlanInUse].m_kInputs == m_kDrawInputs)
        return m_uiPlanInUse;
    for (uint32_t i = 0; i < PLAN_CACHE_SIZE; ++i) {
        const BuiltPlan& kPlan = m_akPlans[i];
        if (kPlan.m_bValid && kPlan.m_uiKey == uiKey && kPlan.m_kInputs == m_kDrawInputs)
            return i;
    }
    return NO_PLAN;
}

void NiD3DDefaultShader::ClearPassList()
{
    for (ObjectRef<Pass>& spPass : m_kPasses)
        spPass = nullptr;
    // The qualified call is needed: this class's RemoveAllPasses goes through ForgetPlans back
    // into this method and would recurse without end.
    NiD3DShader::RemoveAllPasses();
    m_spOpenPass = nullptr;
    m_uiPassesClosed = 0;
}

// Swaps whole vectors instead of copying references. The plan in use must get its passes back
// before ClearPassList runs, or they would be released along with the list. With no plan in use,
// ClearPassList releases whatever loose passes the last draw built.
void NiD3DDefaultShader::UsePlan(uint32_t uiPlan)
{
    if (m_uiPlanInUse != NO_PLAN) {
        // The list takes back the empty one the plan was handed.
        BuiltPlan& kOld = m_akPlans[m_uiPlanInUse];
        kOld.m_uiPassCount = m_uiPassCount;
        m_kPasses.swap(kOld.m_kPasses);
        m_uiPassCount = 0;
    }
    ClearPassList();
    m_uiPlanInUse = uiPlan;
    if (uiPlan == NO_PLAN)
        return;
    BuiltPlan& kNew = m_akPlans[uiPlan];
    // The plan receives the cleared list in exchange and holds it until its passes are swapped
    // back.
    m_kPasses.swap(kNew.m_kPasses);
    m_uiPassCount = kNew.m_uiPassCount;
}

// The first empty slot ends the search; otherwise the smallest last-use stamp wins. With all slots
// taken and stamps starting 7, 3, 9 and higher after that, slot 1 is given up.
uint32_t NiD3DDefaultShader::FreePlan()
{
    uint32_t uiPlan = 0;
    for (uint32_t i = 0; i < PLAN_CACHE_SIZE; ++i) {
        if (!m_akPlans[i].m_bValid) {
            uiPlan = i;
            break;
        }
        if (m_akPlans[i].m_uiLastUse < m_akPlans[uiPlan].m_uiLastUse)
            uiPlan = i;
    }
    ReleasePlan(m_akPlans[uiPlan]);
    return uiPlan;
}

// References are nulled but the vector keeps its length, so OpenPass can refill the slots without
// growing it. The mip filter records hold raw stage pointers and have to go together with the
// passes that keep those stages alive. The old key and inputs stay behind, and the cleared valid
// flag stops the scan from matching them.
void NiD3DDefaultShader::ReleasePlan(BuiltPlan& kPlan)
{
    for (ObjectRef<Pass>& spPass : kPlan.m_kPasses)
        spPass = nullptr;
    kPlan.m_uiPassCount = 0;
    kPlan.m_kMipFilters.clear();
    kPlan.m_bValid = false;
}

void NiD3DDefaultShader::ForgetPlans()
{
    // The passes of the plan in use are in the list, not in the plan, so they are released here;
    // the loop below covers the others.
    ClearPassList();
    m_uiPlanInUse = NO_PLAN;
    // The clock advances whenever a plan is built or reused, so 0 means that no slot holds
    // anything. This keeps the call cheap for derived shaders, which never keep plans.
    if (m_uiPlanClock == 0)
        return;
    for (BuiltPlan& kPlan : m_akPlans)
        ReleasePlan(kPlan);
    m_uiPlanClock = 0;
}

uint32_t NiD3DDefaultShader::GetKeptPlanCount() const
{
    return uint32_t(std::count_if(std::begin(m_akPlans), std::end(m_akPlans),
                                  [](const BuiltPlan& kPlan) { return kPlan.m_bValid; }));
}

bool NiD3DDefaultShader::RefusesDraw(const NiD3DShaderArgs& kArgs)
{
    if (!kArgs.m_pkBufferData)
        return true;
    return !kArgs.m_pkGeometry && (!kArgs.m_pkProperties || !kArgs.m_pkBufferData->IsComplete());
}

bool NiD3DDefaultShader::CapturePlanInputs(const NiD3DShaderArgs& kArgs, NiD3DPassPlanInputs& kInputs)
{
    // An exact type test, not a cast: a derived shader may build its passes from things the
    // captured inputs do not cover.
    if (typeid(*this) != typeid(NiD3DDefaultShader) || RefusesDraw(kArgs))
        return false;
    // The lists must be sorted for this draw's set before they are tested. One usable effect rules
    // out keeping the passes, because effect stages contain matrices computed from the current
    // camera and would be stale once it moves.
    SetEffectState(kArgs.m_pkEffects);
    for (const std::vector<NiTextureEffect*>* pkList : {&m_kClippedProjLights, &m_kProjLights, &m_kClippedProjShadows,
                                                        &m_kProjShadows, &m_kEnvironmentMaps, &m_kFogMaps})
        if (!pkList->empty())
            return false;
    return kInputs.Capture(kArgs, m_pkRenderState, ms_bTextureAlphaModulates);
}

void NiD3DDefaultShader::RememberMipFilters(BuiltPlan& kPlan) const
{
    kPlan.m_kMipFilters.clear();
    for (uint32_t i = 0; i < m_uiPassCount; ++i) {
        for (uint32_t uiStage = 0; uiStage < Pass::MAX_STAGES; ++uiStage) {
            NiD3DStageState* pkStage = m_kPasses[i]->GetStage(uiStage);
            BuiltMipFilter kFilter{pkStage};
            // Stages without a texture or without a stored mip filter are passed over. Direct3D
            // numbers sampler states from 1, so the subtraction gives a zero-based index:
            // D3DSAMP_MIPFILTER, 7, becomes 6.
            if (pkStage && pkStage->GetTexture() &&
                pkStage->GetSamplerState(D3DSAMP_MIPFILTER - 1, kFilter.m_uiValue, kFilter.m_bSaved))
                kPlan.m_kMipFilters.push_back(kFilter);
        }
    }
}

void NiD3DDefaultShader::RestoreMipFilters(const BuiltPlan& kPlan)
{
    for (const BuiltMipFilter& kFilter : kPlan.m_kMipFilters)
        kFilter.m_pkStage->SetSamplerState(D3DSAMP_MIPFILTER - 1, kFilter.m_uiValue, kFilter.m_bSaved);
}

void NiD3DDefaultShader::RemoveAllPasses() { ForgetPlans(); }

int NiD3DDefaultShader::FinishPipeline(const NiD3DShaderArgs& kArgs)
{
    if (m_pkRenderState)
        m_pkRenderState->SetRenderState(D3DRS_LIGHTING, m_uiSavedLighting, false);
    return NiD3DShader::FinishPipeline(kArgs);
}

// The arguments are ignored when a pass is already open; callers that need particular blend
// factors can ask PassBlendEquals first. The new pass takes the slot just after the closed ones,
// reusing a nulled entry where the vector is long enough.
void NiD3DDefaultShader::OpenPass(uint32_t uiSrcBlend, uint32_t uiDestBlend, bool bReserveBaseStage,
                                  bool bFirstStageUsesDiffuse)
{
    if (m_spOpenPass)
        return;
    m_spOpenPass = Pass::Create();
    if (m_uiPassesClosed < m_kPasses.size())
        m_kPasses[m_uiPassesClosed] = m_spOpenPass;
    else
        m_kPasses.emplace_back(m_spOpenPass.Get());
    m_uiPassCount = std::max(m_uiPassCount, m_uiPassesClosed + 1);
    // The first pass gets no blend state here. For later ones, factors ONE and ZERO simply replace
    // the frame's colour, so blending is switched off instead of being set up.
    if (m_uiPassesClosed > 0) {
        if (uiSrcBlend == D3DBLEND_ONE && uiDestBlend == D3DBLEND_ZERO) {
            m_spOpenPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 0, true);
        } else {
            m_spOpenPass->SetRenderState(D3DRS_SRCBLEND, uiSrcBlend, false);
            m_spOpenPass->SetRenderState(D3DRS_DESTBLEND, uiDestBlend, false);
            m_spOpenPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 1, true);
        }
    }
    m_bReserveBaseStage = bReserveBaseStage;
    m_bFirstStageUsesDiffuse = bFirstStageUsesDiffuse;
    // Holding back one stage and one texture guarantees ClosePass room for the base map: with a
    // limit of 4 stages, 3 are offered until then.
    m_uiStagesLeft = Pass::GetStageLimit() - (bReserveBaseStage ? 1 : 0);
    m_uiTexturesLeft = Pass::GetTextureLimit() - (bReserveBaseStage ? 1 : 0);
}

void NiD3DDefaultShader::ClosePass(NiTextureSlot* pkBaseMap)
{
    if (!m_spOpenPass)
        return;
    if (m_bReserveBaseStage && pkBaseMap) {
        // The reservation is lifted before the stage is added; with the budget used up, PlaceStage
        // would otherwise refuse the very stage it was kept for.
        m_bReserveBaseStage = false;
        ++m_uiStagesLeft;
        ++m_uiTexturesLeft;
        if (NiD3DStageState* pkStage = AddTextureStage(pkBaseMap, std::min(pkBaseMap->m_uiTexCoord, m_uiMaxTexCoord))) {
            // The colour passes through unchanged, while alpha becomes the base texture's alpha
            // times the diffuse alpha.
            pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG2);
            pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            pkStage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        }
    }
    // Only the construction reference is dropped; the pass list still holds the pass. The zeroed
    // budgets show that nothing more fits until another pass is opened.
    m_spOpenPass = nullptr;
    ++m_uiPassesClosed;
    m_uiStagesLeft = 0;
    m_uiTexturesLeft = 0;
}

void NiD3DDefaultShader::AddClosedPass(NiD3DRenderPass* pkPass)
{
    if (m_spOpenPass || !pkPass)
        return;
    // Brings the pass count back in line with the closed passes before appending, so that the next
    // OpenPass uses the slot after this one.
    m_uiPassCount = m_uiPassesClosed;
    AddPass(pkPass);
    ++m_uiPassesClosed;
}

// Checks for room and creates a stage but does not attach it; callers set it up, attach it and
// charge the budget. The pass checks its own limits, but it knows nothing of the reserved base
// stage, so the budget counters are consulted as well when one is held back.
NiD3DStageState* NiD3DDefaultShader::PlaceStage(bool bTexture)
{
    if (!m_spOpenPass || !m_spOpenPass->HasRoomFor(1, bTexture ? 1 : 0))
        return nullptr;
    if (m_bReserveBaseStage && (m_uiStagesLeft == 0 || (bTexture && m_uiTexturesLeft == 0)))
        return nullptr;
    return NiD3DStageState::Create();
}

// Reading the argument also clears the flag, so call this once per stage. The first stage of a
// pass may start from the diffuse alpha, and later ones continue from the current value.
uint32_t NiD3DDefaultShader::SecondAlphaArgument()
{
    if (!m_bFirstStageUsesDiffuse)
        return D3DTA_CURRENT;
    m_bFirstStageUsesDiffuse = false;
    return D3DTA_DIFFUSE;
}

// A missing map or texture is not an error: the stage then supplies the diffuse colour. Null means
// only that there was no room. Callers adjust the returned stage's operations afterwards, as
// ClosePass and AddBumpMapStage do.
NiD3DStageState* NiD3DDefaultShader::AddTextureStage(NiTextureSlot* pkMap, uint32_t uiTexCoord)
{
    const bool bTexture = HasTexture(pkMap);
    NiD3DStageState* pkStage = PlaceStage(bTexture);
    if (!pkStage)
        return nullptr;
    // Holds a reference during set-up, until the pass has taken the stage over.
    ObjectRef<NiD3DStageState> spStage = pkStage;
    pkStage->SetStageState(D3DTSS_RESULTARG, D3DTA_CURRENT);
    if (bTexture) {
        pkStage->SetTexture(pkMap->GetTexture());
        pkStage->SetTexCoordIndex(uiTexCoord);
        pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
        pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_CURRENT);
        // Alpha passes through from the second argument. The texture's alpha is already in place
        // as the first, so a caller can bring it in by changing the operation alone.
        pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        pkStage->SetStageState(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        pkStage->SetStageState(D3DTSS_ALPHAARG2, SecondAlphaArgument());
        pkStage->SetFilterMode(pkMap->m_eFilter);
        pkStage->SetClampMode(pkMap->m_eClamp);
        if (pkMap->m_pkTransform) {
            const float* pfMatrix = pkMap->m_pkTransform->GetMatrix();
            D3DMATRIX kMatrix{};
            // The source holds two rows of three values, and Direct3D multiplies row vectors, so
            // the values are transposed. A two-component coordinate is extended to (u, v, 1),
            // which puts the offset in the third row. With a scale of 2 and an offset of 0.5, u =
            // 0.25 becomes 0.25 * 2 + 0.5 = 1.
            kMatrix._11 = pfMatrix[0];
            kMatrix._21 = pfMatrix[1];
            kMatrix._31 = pfMatrix[2];
            kMatrix._12 = pfMatrix[3];
            kMatrix._22 = pfMatrix[4];
            kMatrix._32 = pfMatrix[5];
            pkStage->SetTextureTransform(kMatrix);
            pkStage->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        } else {
            pkStage->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, 0);
        }
    } else {
        pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_CURRENT);
        const bool bFirst = m_bFirstStageUsesDiffuse;
        m_bFirstStageUsesDiffuse = false;
        // As the first stage it starts alpha from diffuse; later on it leaves the alpha computed
        // so far untouched.
        pkStage->SetStageState(D3DTSS_ALPHAOP, bFirst ? D3DTOP_SELECTARG1 : D3DTOP_SELECTARG2);
        pkStage->SetStageState(D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        pkStage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    }
    m_spOpenPass->SetStage(m_spOpenPass->GetCurrentStage(), pkStage);
    --m_uiStagesLeft;
    // An untextured stage uses up a texture too while any are left; the test keeps the unsigned
    // counter from wrapping below zero.
    if (bTexture || m_uiTexturesLeft > 0)
        --m_uiTexturesLeft;
    return pkStage;
}

// Builds an ordinary texture stage and then replaces its colour operation with the bump operation
// chosen in Initialize. The texture test also protects the reads below from a null map.
NiD3DStageState* NiD3DDefaultShader::AddBumpMapStage(NiBumpMapSlot* pkMap, uint32_t uiTexCoord)
{
    NiD3DStageState* pkStage = AddTextureStage(pkMap, uiTexCoord);
    if (!pkStage)
        return nullptr;
    pkStage->SetStageState(D3DTSS_COLOROP, m_uiBumpOp);
    if (HasTexture(pkMap)) {
        // Stage states are 32-bit integers, so floats are passed as their bit patterns: 1.0f goes
        // in as 0x3F800000, not as 1.
        auto Bits = [](float fValue) { return std::bit_cast<uint32_t>(fValue); };
        pkStage->SetStageState(D3DTSS_BUMPENVMAT00, Bits(pkMap->m_fBumpMat00));
        pkStage->SetStageState(D3DTSS_BUMPENVMAT01, Bits(pkMap->m_fBumpMat01));
        pkStage->SetStageState(D3DTSS_BUMPENVMAT10, Bits(pkMap->m_fBumpMat10));
        pkStage->SetStageState(D3DTSS_BUMPENVMAT11, Bits(pkMap->m_fBumpMat11));
        pkStage->SetStageState(D3DTSS_BUMPENVLSCALE, Bits(pkMap->m_fLumaScale));
        pkStage->SetStageState(D3DTSS_BUMPENVLOFFSET, Bits(pkMap->m_fLumaOffset));
    }
    return pkStage;
}

// Direct3D generates these coordinates in camera space, so the matrix first takes them to world
// space through the inverse view and then applies the effect's projection. Entry (i, j) is camera
// axis i dotted with projection row j.
void NiD3DDefaultShader::SetEffectCoordinates(NiD3DStageState* pkStage, NiTextureEffect* pkEffect) const
{
    const D3DMATRIX kCamera = m_pkD3DRenderer ? m_pkD3DRenderer->GetInverseViewMatrix() : D3DMATRIX{};
    const NiMat3x3& kProjection = pkEffect->GetWorldProjectionMatrix();
    const NiVec3& kTranslation = pkEffect->GetWorldProjectionTranslation();
    const NiVec3 kEye = Row(kCamera, 3);
    D3DMATRIX kMatrix{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            kMatrix.m[i][j] = Dot(Row(kCamera, i), kProjection.m_afEntry[j]);
    const float afTranslation[3] = {kTranslation.x, kTranslation.y, kTranslation.z};
    // These defaults are a three-component reflection vector, which is what the specular cube map
    // uses unchanged; the sphere map only lowers the count to two.
    uint32_t uiIndex = D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR;
    uint32_t uiFlags = D3DTTFF_COUNT3;
    bool bFromEye = false;
    switch (pkEffect->GetCoordinateMode()) {
    case NiTextureEffect::WORLD_PARALLEL:
        uiIndex = D3DTSS_TCI_CAMERASPACEPOSITION;
        uiFlags = D3DTTFF_COUNT2;
        bFromEye = true;
        break;
    case NiTextureEffect::WORLD_PERSPECTIVE:
        uiIndex = D3DTSS_TCI_CAMERASPACEPOSITION;
        uiFlags = NiDX9Renderer::GetProjectedTextureFlags();
        bFromEye = true;
        break;
    case NiTextureEffect::SPHERE_MAP:
        uiFlags = D3DTTFF_COUNT2;
        break;
    case NiTextureEffect::SPECULAR_CUBE_MAP:
        break;
    case NiTextureEffect::DIFFUSE_CUBE_MAP:
        uiIndex = D3DTSS_TCI_CAMERASPACENORMAL;
        break;
    }
    // Positions need the camera's own place added, while reflection vectors and normals are
    // directions and do not shift with it. With unrotated axes, the eye at x = 10, a projection
    // row of (0.5, 0, 0) and a translation of 0.5, a point 2 along the camera's x axis gives 1 + 5
    // + 0.5 = 6.5, the same as projecting world x = 12.
    for (int j = 0; j < 3; ++j)
        kMatrix.m[3][j] = (bFromEye ? Dot(kEye, kProjection.m_afEntry[j]) : 0.0f) + afTranslation[j];
    kMatrix.m[3][3] = 1.0f;
    pkStage->SetTexCoordIndex(uiIndex);
    pkStage->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, uiFlags);
    pkStage->SetTextureTransform(kMatrix);
}

// Uses the same pass-through alpha and texture colour as AddTextureStage, but with generated
// coordinates. A null effect or a full pass yields null and leaves the pass unchanged.
NiD3DStageState* NiD3DDefaultShader::AddTextureEffectStage(NiTextureEffect* pkEffect)
{
    NiD3DStageState* pkStage = pkEffect ? PlaceStage(true) : nullptr;
    if (!pkStage)
        return nullptr;
    ObjectRef<NiD3DStageState> spStage = pkStage;
    pkStage->SetTexture(pkEffect->GetEffectTexture());
    pkStage->SetStageState(D3DTSS_RESULTARG, D3DTA_CURRENT);
    pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
    pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_CURRENT);
    pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    pkStage->SetStageState(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    pkStage->SetStageState(D3DTSS_ALPHAARG2, SecondAlphaArgument());
    pkStage->SetFilterMode(pkEffect->GetTextureFilter());
    pkStage->SetClampMode(pkEffect->GetTextureClamp());
    SetEffectCoordinates(pkStage, pkEffect);
    m_spOpenPass->SetStage(m_spOpenPass->GetCurrentStage(), pkStage);
    --m_uiStagesLeft;
    --m_uiTexturesLeft;
    return pkStage;
}

// Clips through a texture lookup: u follows the signed distance from the effect's plane, and the
// looked-up colour multiplies the result so far. It therefore has to come after the stage it is
// meant to clip.
NiD3DStageState* NiD3DDefaultShader::AddClipPlaneStage(NiTextureEffect* pkEffect)
{
    NiTexture* pkClip = m_pkD3DRenderer ? m_pkD3DRenderer->GetClipTexture() : nullptr;
    NiD3DStageState* pkStage = pkEffect ? PlaceStage(true) : nullptr;
    if (!pkStage)
        return nullptr;
    ObjectRef<NiD3DStageState> spStage = pkStage;
    pkStage->SetTexture(pkClip);
    pkStage->SetStageState(D3DTSS_RESULTARG, D3DTA_CURRENT);
    pkStage->SetTexCoordIndex(D3DTSS_TCI_CAMERASPACEPOSITION);
    pkStage->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
    pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
    pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_CURRENT);
    pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    pkStage->SetStageState(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    pkStage->SetStageState(D3DTSS_ALPHAARG2, SecondAlphaArgument());
    // Nearest filtering keeps the edge hard, and clamping extends the border texels to any
    // distance from the plane.
    pkStage->SetFilterMode(NiD3DStageState::FILTER_NEAREST);
    pkStage->SetClampMode(NiD3DStageState::CLAMP_S_CLAMP_T);

    const D3DMATRIX kCamera = m_pkD3DRenderer ? m_pkD3DRenderer->GetInverseViewMatrix() : D3DMATRIX{};
    const NiPlaneEq& kPlane = pkEffect->GetWorldClippingPlane();
    // Shadows flip the plane, so the two halves of the clip texture change sides.
    const float fSign = pkEffect->GetTextureType() == NiTextureEffect::PROJECTED_SHADOW ? -1.0f : 1.0f;
    const float afNormal[3] = {fSign * kPlane.m_kNormal.x, fSign * kPlane.m_kNormal.y, fSign * kPlane.m_kNormal.z};
    const float fConstant = fSign * kPlane.m_fConstant;
    D3DMATRIX kMatrix{};
    kMatrix._11 = Dot(Row(kCamera, 0), afNormal);
    kMatrix._21 = Dot(Row(kCamera, 1), afNormal);
    kMatrix._31 = Dot(Row(kCamera, 2), afNormal);
    // The 0.5 puts the plane at the middle of the texture. For normal (1, 0, 0) and constant 3,
    // world x = 3.2 gives u = 0.7, or 0.3 for a shadow. The second column stays zero, so v is 0.
    kMatrix._41 = Dot(Row(kCamera, 3), afNormal) + 0.5f - fConstant;
    pkStage->SetTextureTransform(kMatrix);
    m_spOpenPass->SetStage(m_spOpenPass->GetCurrentStage(), pkStage);
    --m_uiStagesLeft;
    --m_uiTexturesLeft;
    return pkStage;
}

// Forgetting the set matters as much as emptying the lists: SetEffectState skips a set it already
// knows, so changes inside that set are noticed only after this call.
void NiD3DDefaultShader::ClearEffectLists()
{
    for (std::vector<NiTextureEffect*>* pkList : {&m_kClippedProjLights, &m_kProjLights, &m_kClippedProjShadows,
                                                  &m_kProjShadows, &m_kEnvironmentMaps, &m_kFogMaps})
        pkList->clear();
    m_pkEffectSet = nullptr;
}

void NiD3DDefaultShader::SetEffectState(NiEffectSet* pkEffects)
{
    // Sets are compared by address only. A null set always goes on to empty the lists.
    if (pkEffects == m_pkEffectSet && pkEffects)
        return;
    ClearEffectLists();
    m_pkEffectSet = pkEffects;
    if (!pkEffects)
        return;
    NiDX9TextureManager* pkManager = m_pkD3DRenderer ? m_pkD3DRenderer->GetTextureManager() : nullptr;
    auto Sort = [&](NiTextureEffect* pkEffect) {
        // Effects that are switched off, have no texture or have one the texture manager cannot
        // prepare are left out, so the lists hold only effects that can be given a stage.
        if (!pkEffect || !pkEffect->GetSwitch() || !pkEffect->GetEffectTexture())
            return;
        if (pkManager && pkManager->GetFormatIndex(pkEffect->GetEffectTexture()) == NO_FORMAT)
            return;
        const bool bClipped = pkEffect->GetClippingPlaneEnable();
        switch (pkEffect->GetTextureType()) {
        case NiTextureEffect::PROJECTED_LIGHT:
            (bClipped ? m_kClippedProjLights : m_kProjLights).push_back(pkEffect);
            break;
        case NiTextureEffect::PROJECTED_SHADOW:
            (bClipped ? m_kClippedProjShadows : m_kProjShadows).push_back(pkEffect);
            break;
        case NiTextureEffect::ENVIRONMENT_MAP:
            m_kEnvironmentMaps.push_back(pkEffect);
            break;
        case NiTextureEffect::FOG_MAP:
            m_kFogMaps.push_back(pkEffect);
            break;
        }
    };
    for (NiTextureEffect* pkEffect : pkEffects->GetProjectedLights())
        Sort(pkEffect);
    for (NiTextureEffect* pkEffect : pkEffects->GetProjectedShadows())
        Sort(pkEffect);
    Sort(pkEffects->GetEnvironmentMap());
    Sort(pkEffects->GetFogMap());
}

// Tells whether more stages with these factors can go into the open pass. With no pass open, or
// while the first is being built, any factors are accepted. Otherwise both stored factors must
// match, and a pass without them counts as different.
bool NiD3DDefaultShader::PassBlendEquals(uint32_t uiSrcBlend, uint32_t uiDestBlend) const
{
    if (m_uiPassesClosed == 0 || !m_spOpenPass)
        return true;
    const NiD3DStateBlock* pkGroup = m_spOpenPass->GetRenderStateGroup();
    uint32_t uiSrc = 0;
    uint32_t uiDest = 0;
    bool bSaved = false;
    return pkGroup && pkGroup->GetRenderState(D3DRS_SRCBLEND, uiSrc, bSaved) &&
           pkGroup->GetRenderState(D3DRS_DESTBLEND, uiDest, bSaved) && uiSrc == uiSrcBlend && uiDest == uiDestBlend;
}
