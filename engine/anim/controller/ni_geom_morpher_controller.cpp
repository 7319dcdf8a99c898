/*
 * Builds the target geometry's vertex positions as a weighted sum of morph targets. In automatic
 * mode PreDraw forms the sum when an update is due, taking weights from each target's keys, and
 * BlendUpdate only records what the next PreDraw has to mix in. AccumulateTarget switches to
 * manual mode, in which PreDraw stands aside and callers add targets onto the vertices themselves.
 * Both modes share the saved vertices, as the source of a blend or as the base shape to restore.
 */
#include "engine/anim/controller/ni_geom_morpher_controller.h"

#include <algorithm>

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"

NI_IMPLEMENT_CLASS(NiGeomMorpherController, NiMorpherController)
NI_IMPLEMENT_CREATE(NiGeomMorpherController)

namespace {

constexpr uint16_t kPositionsChanged = 0x0001;

}  // namespace

NiGeometryData* NiGeomMorpherController::TargetData() const
{
    NiGeometry* pkGeometry = GetTargetAs<NiGeometry>();
    return pkGeometry ? pkGeometry->GetModelData() : nullptr;
}

NiVec3* NiGeomMorpherController::GetOutputVertices(uint32_t& uiCount) const
{
    NiGeometryData* pkData = TargetData();
    // Geometry without a vertex array counts as having no vertices, so callers need to test only
    // the returned pointer.
    uiCount = pkData && pkData->GetVertices() ? pkData->GetVertexCount() : 0;
    return uiCount ? pkData->GetVertices() : nullptr;
}

uint32_t NiGeomMorpherController::UsableCount(uint32_t uiCount) const
{
    // Geometry with 100 vertices and targets of 80 gives 80, which keeps the sum within both
    // arrays.
    return m_spMorphData ? std::min(uiCount, m_spMorphData->GetNumVertsPerTarget()) : 0;
}

void NiGeomMorpherController::MarkChanged(NiGeometryData* pkData) const
{
    // The bit is added to those already set, so other changes still waiting stay marked.
    pkData->SetDirtyFlags(static_cast<uint16_t>(pkData->GetDirtyFlags() | kPositionsChanged));
    if ((m_usMorphFlags & 1) && pkData->GetNormals())
        pkData->ComputeNormals();
}

void NiGeomMorpherController::SetTarget(NiObjectNET* pkTarget)
{
    if (!NiDynamicCast<NiGeometry>(static_cast<NiObject*>(pkTarget))) {
        NiTimeController::SetTarget(nullptr);
        return;
    }
    NiTimeController::SetTarget(pkTarget);
    // The bound is written into the target's geometry data, so the new target has to be in place
    // first.
    ComputeBound();
}

bool NiGeomMorpherController::SupportsSequences() const { return true; }

bool NiGeomMorpherController::TargetIsValid() const
{
    return GetTargetAs<NiGeometry>() != nullptr;
}

void NiGeomMorpherController::PreDraw()
{
    if (m_bManualMorph || !m_bNeedsUpdate || !m_spMorphData)
        return;
    uint32_t uiCount = 0;
    NiVec3* pkOut = GetOutputVertices(uiCount);
    if (!pkOut)
        return;
    // The sum starts from zero each time, so nothing of the last drawn pose leaks into it.
    std::fill(pkOut, pkOut + uiCount, NiVec3::ZERO);
    uint32_t uiUsable = UsableCount(uiCount);
    for (uint32_t i = 0; i < m_spMorphData->GetNumTargets(); ++i) {
        NiMorphTarget& kTarget = m_spMorphData->GetTarget(i);
        float fWeight = 0.0f;
        // With relative targets the first one is the base shape: it counts in full, its keys are
        // ignored, and the others are offsets. A base x of 10 and an offset of 2 at weight 0.5
        // give 11. Otherwise the first target is weighted by its keys like the rest.
        if (i == 0 && m_spMorphData->GetRelativeTargets())
            fWeight = 1.0f;
        else if (!kTarget.m_kKeys.IsEmpty())
            fWeight = NiInterpKeys(m_fLastScaledTime, kTarget.m_kKeys, kTarget.m_uiHint);
        if (fWeight == 0.0f)
            continue;
        for (uint32_t v = 0; v < uiUsable; ++v)
            pkOut[v] += kTarget.m_kVertices[v] * fWeight;
    }
    if (m_bBlendPending) {
        // The saved array may come from a time with fewer vertices; those beyond it keep their
        // purely keyed position.
        uint32_t uiSaved = std::min(uiCount, static_cast<uint32_t>(m_kSavedVertices.size()));
        // The weight belongs to the new pose: a keyed x of 8 and a saved x of 4 at weight 0.25
        // give 2 + 3 = 5.
        for (uint32_t v = 0; v < uiSaved; ++v)
            pkOut[v] = pkOut[v] * m_fBlendWeight + m_kSavedVertices[v] * (1.0f - m_fBlendWeight);
        // Each blend is applied once; without another BlendUpdate the next morph is purely keyed.
        m_bBlendPending = false;
    }
    MarkChanged(TargetData());
    m_bNeedsUpdate = false;
}

void NiGeomMorpherController::BlendUpdate(float fTime, float fWeight, bool bReset)
{
    if (bReset) {
        uint32_t uiCount = 0;
        NiVec3* pkVertices = GetOutputVertices(uiCount);
        if (pkVertices)
            m_kSavedVertices.assign(pkVertices, pkVertices + uiCount);
    }
    // The mixing waits for PreDraw, which needs the saved vertices and the weight and clears this
    // flag afterwards.
    m_bBlendPending = true;
    m_bForceNextUpdate = true;
    m_fBlendWeight = fWeight;
    Update(fTime);
}

NiTimeController* NiGeomMorpherController::CreateSubController(float fBegin, float fEnd, bool bLoop)
{
    auto* pkClone = static_cast<NiGeomMorpherController*>(Copy());
    CopyTimingTo(pkClone, fBegin, fEnd, bLoop);
    if (m_spMorphData) {
        // The clone made by Copy shares the morph data, so cutting its keys directly would also
        // cut the original's. The duplicate is made through a stream, and if that gives no morph
        // data the clone keeps the shared one with its full keys.
        ObjectRef<NiObject> spCopied = m_spMorphData->CopyViaStream();
        NiMorphData* pkData = NiDynamicCast<NiMorphData>(spCopied.Get());
        if (pkData) {
            for (uint32_t i = 0; i < pkData->GetNumTargets(); ++i)
                if (!pkData->GetTarget(i).m_kKeys.IsEmpty())
                    pkData->SetTargetKeys(i, NiExtractKeys(pkData->GetTarget(i).m_kKeys, fBegin, fEnd));
            pkClone->m_spMorphData = pkData;
        }
    }
    return pkClone;
}

void NiGeomMorpherController::ComputeBound()
{
    NiGeometryData* pkData = TargetData();
    if (!pkData)
        return;
    NiSphere kBound;
    if (m_spMorphData && m_spMorphData->GetNumTargets() > 0 && m_spMorphData->GetNumVertsPerTarget() > 0) {
        for (uint32_t i = 0; i < m_spMorphData->GetNumTargets(); ++i) {
            const std::vector<NiVec3>& kVertices = m_spMorphData->GetTarget(i).m_kVertices;
            NiSphere kTargetBound;
            kTargetBound.FitPoints(static_cast<unsigned>(kVertices.size()), kVertices.data());
            // The first sphere is taken as it is, so the default sphere has no part in the merged
            // bound.
            if (i == 0)
                kBound = kTargetBound;
            else
                kBound.Merge(kTargetBound);
        }
    }
    pkData->GetBound() = kBound;
}

bool NiGeomMorpherController::AccumulateTarget(uint32_t uiIndex, float fWeight, bool bRestoreBase)
{
    if (!m_spMorphData || uiIndex >= m_spMorphData->GetNumTargets())
        return false;
    uint32_t uiCount = 0;
    NiVec3* pkVertices = GetOutputVertices(uiCount);
    if (!pkVertices)
        return false;
    // From here on PreDraw leaves the vertices alone until SetManualMorph(false), even if the
    // weight is zero.
    m_bManualMorph = true;
    // Zero stands for no limit chosen yet; the first call fixes it at the geometry's full count.
    if (m_uiActiveVertexCount == 0)
        m_uiActiveVertexCount = uiCount;
    uint32_t n = std::min(m_uiActiveVertexCount, uiCount);
    // The first call saves the current vertices as the base. Later calls either start again from
    // it or add to what is there: with a base of 1 and a target of 2 at weight 0.5 the first call
    // gives 2, and a second gives 3 without restoring or 2 with it.
    if (m_kSavedVertices.empty())
        m_kSavedVertices.assign(pkVertices, pkVertices + n);
    else if (bRestoreBase)
        std::copy_n(m_kSavedVertices.begin(), std::min<size_t>(n, m_kSavedVertices.size()), pkVertices);
    if (fWeight != 0.0f) {
        const std::vector<NiVec3>& kTarget = m_spMorphData->GetTarget(uiIndex).m_kVertices;
        uint32_t uiUsable = std::min(n, static_cast<uint32_t>(kTarget.size()));
        for (uint32_t v = 0; v < uiUsable; ++v)
            pkVertices[v] += kTarget[v] * fWeight;
        MarkChanged(TargetData());
    }
    return true;
}

void NiGeomMorpherController::SetManualMorph(bool bManual) { m_bManualMorph = bManual; }

bool NiGeomMorpherController::IsManualMorph() const { return m_bManualMorph; }

void NiGeomMorpherController::RestoreBaseVertices()
{
    uint32_t uiCount = 0;
    NiVec3* pkVertices = GetOutputVertices(uiCount);
    if (m_kSavedVertices.empty() || !pkVertices)
        return;
    // The saved vertices are kept and manual mode stays as it is, so accumulation can start again
    // from the same base.
    std::copy_n(m_kSavedVertices.begin(), std::min<size_t>(uiCount, m_kSavedVertices.size()), pkVertices);
    MarkChanged(TargetData());
}

void NiGeomMorpherController::SetActiveVertexCount(uint32_t uiCount)
{
    NiGeometryData* pkData = TargetData();
    // A count above the geometry's becomes 0, which the next AccumulateTarget replaces with the
    // full count. Without geometry the count is taken unchecked and limited later, when it is
    // used.
    m_uiActiveVertexCount = pkData && uiCount > pkData->GetVertexCount() ? 0 : uiCount;
}

NiObject* NiGeomMorpherController::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiGeomMorpherController;
    CopyInto(pkCopy, kContext);
    pkCopy->m_usMorphFlags = m_usMorphFlags;
    pkCopy->m_bManualMorph = m_bManualMorph;
    pkCopy->m_bAlwaysUpdate = m_bAlwaysUpdate;
    // The morph data is shared with the original, while saved vertices and a pending blend stay
    // behind, so the copy starts with no blend of its own.
    pkCopy->m_spMorphData = m_spMorphData;
    if (pkCopy->GetTarget())
        pkCopy->ComputeBound();
    return pkCopy;
}

void NiGeomMorpherController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
