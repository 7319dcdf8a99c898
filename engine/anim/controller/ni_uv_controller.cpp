/*
 * Scrolls and tiles a geometry's texture coordinates by rewriting them in place. Update only sets
 * a flag, and PreDraw does the work with the latest scaled time, so several updates between two
 * draws cost one rewrite. No untouched coordinates are kept: the values last applied are recorded
 * in the NiUVData object, and PreDraw uses them to cancel the previous rewrite while making the
 * new one. Channels 0 and 1 are the u and v offsets, 2 and 3 the u and v tilings.
 */
#include "engine/anim/controller/ni_uv_controller.h"

#include <cfloat>

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"

NI_IMPLEMENT_CLASS(NiUVController, NiTimeController)
NI_IMPLEMENT_CREATE(NiUVController)

namespace {

constexpr uint16_t kTexturesChanged = 0x0008;

}  // namespace

void NiUVController::SetUVData(NiUVData* pkData)
{
    m_spUVData = pkData;
    // Each channel has its own search hint, and all of them refer to the old data.
    for (uint32_t& uiHint : m_auiHints)
        uiHint = 0;
    ComputeKeyRange();
}

void NiUVController::ComputeKeyRange()
{
    // The range starts inverted so that the first key time found replaces both ends. It stays
    // inverted when there is no data.
    m_fLoKeyTime = FLT_MAX;
    m_fHiKeyTime = -FLT_MAX;
    if (!m_spUVData)
        return;
    for (uint32_t i = 0; i < 4; ++i)
        NiKeyTimeRange(m_spUVData->GetKeys(static_cast<NiUVData::Channel>(i)), m_fLoKeyTime, m_fHiKeyTime);
}

void NiUVController::Update(float fTime)
{
    if (!SkipUpdate(fTime))
        m_bNeedsUpdate = true;
}

void NiUVController::SetTarget(NiObjectNET* pkTarget)
{
    // The applied values describe the old target's coordinates; used on another geometry they
    // would cancel a change that was never made there.
    if (m_spUVData)
        m_spUVData->ResetApplied();
    NiTimeController::SetTarget(pkTarget);
}

bool NiUVController::ModifiesGeometry() const { return true; }

bool NiUVController::TargetIsValid() const
{
    return GetTargetAs<NiGeometry>() != nullptr;
}

void NiUVController::InsertBoundaryKeys(float fBegin, float fEnd)
{
    if (!m_spUVData)
        return;
    for (uint32_t i = 0; i < 4; ++i)
        NiAddBoundaryKeys(m_spUVData->GetKeys(static_cast<NiUVData::Channel>(i)), fBegin, fEnd);
}

void NiUVController::PreDraw()
{
    if (!m_bNeedsUpdate)
        return;
    NiGeometry* pkGeometry = GetTargetAs<NiGeometry>();
    NiGeometryData* pkData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    // Leaving early keeps m_bNeedsUpdate set, so the rewrite is tried again at the next draw.
    if (!pkData || m_usTextureSet >= pkData->GetTextureSets())
        return;
    NiPoint2* pkCoords = pkData->GetTextureSet(m_usTextureSet);
    if (!pkCoords)
        return;
    // A channel without keys counts as no offset or a tiling of one.
    static const float afDefaults[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float afValues[4];
    for (uint32_t i = 0; i < 4; ++i) {
        const NiFloatKeys* pkKeys = m_spUVData ? &m_spUVData->GetKeys(static_cast<NiUVData::Channel>(i)) : nullptr;
        afValues[i] = pkKeys && !pkKeys->IsEmpty() ? NiInterpKeys(m_fLastScaledTime, *pkKeys, m_auiHints[i])
                                                   : afDefaults[i];
    }
    float afApplied[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    if (m_spUVData)
        for (int i = 0; i < 4; ++i)
            afApplied[i] = m_spUVData->m_afApplied[i];
    // A tiling of zero cannot be undone; such coordinates start over from it.
    float fL = afApplied[2] != 0.0f ? afValues[2] / afApplied[2] : afValues[2];
    float fM = afApplied[3] != 0.0f ? afValues[3] / afApplied[3] : afValues[3];
    // Tiling is about the centre 0.5, and the offset is subtracted for u but added for v. From
    // fresh coordinates, u = 1 with tiling 2 and offset 0.25 gives 2 - 0.5 - 0.25 = 1.25. If the
    // offset then becomes 0.5, fL is 1 and u = 1.25 - 0.5 + 0.25 = 1, the same as applying tiling
    // 2 and offset 0.5 to the original 1.
    for (uint16_t v = 0; v < pkData->GetVertexCount(); ++v) {
        NiPoint2& kUV = pkCoords[v];
        kUV.u = fL * kUV.u + (1.0f - fL) * 0.5f - afValues[0] + fL * afApplied[0];
        kUV.v = fM * kUV.v + (1.0f - fM) * 0.5f + afValues[1] - fM * afApplied[1];
    }
    // Recorded only after the loop, which still needs the old values; the next rewrite starts from
    // these.
    if (m_spUVData)
        for (int i = 0; i < 4; ++i)
            m_spUVData->m_afApplied[i] = afValues[i];
    pkData->SetDirtyFlags(static_cast<uint16_t>(pkData->GetDirtyFlags() | kTexturesChanged));
    m_bNeedsUpdate = false;
}

NiObject* NiUVController::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiUVController;
    CopyInto(pkCopy, kContext);
    pkCopy->m_usTextureSet = m_usTextureSet;
    // The data is shared with the copy, while the hints and the pending flag start afresh.
    pkCopy->m_spUVData = m_spUVData;
    return pkCopy;
}

void NiUVController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    kStream.Read(m_usTextureSet);
    kStream.ReadLink();
}

void NiUVController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    m_spUVData =
        kStream.NextLinkedAs<NiUVData>("a texture-coordinate controller's data is not texture-coordinate data");
}

bool NiUVController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    if (m_spUVData)
        m_spUVData->EnlistLinked(kStream);
    return true;
}

void NiUVController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    // ReadBody expects the set index before the link.
    kStream.Write(m_usTextureSet);
    kStream.WriteLink(m_spUVData);
}

bool NiUVController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiUVController*>(pkOther);
    if (m_usTextureSet != o->m_usTextureSet)
        return false;
    return NiObjectsMatch(m_spUVData, o->m_spUVData);
}

void NiUVController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
