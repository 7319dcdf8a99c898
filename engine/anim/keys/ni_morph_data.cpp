/*
 * Keeps a list of morph targets, each with a vertex array and its own float keys, and streams and
 * compares them. All vertex arrays share one length, set by SetTargets or ReadBody, and the stream
 * format relies on it because vertices are written without a count per target. The relative flag
 * is only stored here, not applied to the vertices.
 */
#include "engine/anim/keys/ni_morph_data.h"

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiMorphData, NiObject)
NI_IMPLEMENT_CREATE(NiMorphData)

void NiMorphData::SetTargets(std::vector<NiMorphTarget> kTargets, uint32_t uiNumVertsPerTarget)
{
    m_kTargets = std::move(kTargets);
    m_uiNumVertsPerTarget = uiNumVertsPerTarget;
    // Longer arrays are cut as well: with a count of 4, a target of 6 vertices loses two.
    for (NiMorphTarget& kTarget : m_kTargets)
        kTarget.m_kVertices.resize(uiNumVertsPerTarget);
}

void NiMorphData::SetTargetKeys(uint32_t uiIndex, NiFloatKeys kKeys)
{
    // An index past the end is ignored and the keys are dropped.
    if (uiIndex >= m_kTargets.size())
        return;
    m_kTargets[uiIndex].m_kKeys = std::move(kKeys);
    // The hint is an index into the replaced array, so the search starts afresh.
    m_kTargets[uiIndex].m_uiHint = 0;
}

bool NiMorphData::GetKeyRange(float& fLo, float& fHi) const
{
    bool bAny = false;
    // The call stands left of || so that it runs for each target; the other way round, the range
    // would stop growing after the first target with keys.
    for (const NiMorphTarget& kTarget : m_kTargets)
        bAny = NiKeyTimeRange(kTarget.m_kKeys, fLo, fHi) || bAny;
    return bAny;
}

// Sharing the object also shares the search hints inside its targets.
NiObject* NiMorphData::MakeCopy(NiCopyContext&) const { return const_cast<NiMorphData*>(this); }

void NiMorphData::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    m_kTargets.clear();
    uint32_t uiTargets = 0;
    kStream.Read(uiTargets);
    kStream.Read(m_uiNumVertsPerTarget);
    uint8_t ucRelative = 0;
    kStream.Read(ucRelative);
    // Only the value 1 means true; other bytes read as false.
    m_bRelativeTargets = ucRelative == 1;
    // Each target holds at least its key count, key type and vertices.
    if (!kStream.CheckCount(uiTargets, 8ull + 12ull * m_uiNumVertsPerTarget)) {
        // Reached when the targets cannot fit, counting 1208 bytes each for 100 vertices. The
        // count returns to 0 to agree with the empty list.
        m_uiNumVertsPerTarget = 0;
        return;
    }
    m_kTargets.resize(uiTargets);
    for (NiMorphTarget& kTarget : m_kTargets) {
        // Unlike NiReadKeyChannel, this format stores a type even when there are no keys, so both
        // numbers are read unconditionally.
        uint32_t uiKeys = 0, uiType = 0;
        kStream.Read(uiKeys);
        kStream.Read(uiType);
        kTarget.m_kKeys.m_eType = static_cast<NiKeyInterp>(uiType);
        if (uiKeys > 0) {
            if (!NiLoadKeys(kStream, uiKeys, kTarget.m_kKeys))
                break;
            NiFillDerived(kTarget.m_kKeys);
        }
        // Checked again because the keys just read may have used up bytes that the first test
        // counted for vertices.
        if (!kStream.CheckCount(m_uiNumVertsPerTarget, 12))
            break;
        kTarget.m_kVertices.resize(m_uiNumVertsPerTarget);
        for (NiVec3& kVertex : kTarget.m_kVertices)
            kVertex.Read(kStream);
    }
    // Both breaks and failed reads end here, and all targets go, so no partly filled one remains.
    if (kStream.Failed()) {
        m_kTargets.clear();
        m_uiNumVertsPerTarget = 0;
    }
}

void NiMorphData::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    kStream.Write(GetNumTargets());
    kStream.Write(m_uiNumVertsPerTarget);
    kStream.Write(static_cast<uint8_t>(m_bRelativeTargets ? 1 : 0));
    for (const NiMorphTarget& kTarget : m_kTargets) {
        kStream.Write(kTarget.m_kKeys.GetCount());
        // The type field is always present, as ReadBody expects, and is 0 for an empty array.
        kStream.Write(kTarget.m_kKeys.IsEmpty() ? 0u : static_cast<uint32_t>(kTarget.m_kKeys.m_eType));
        NiSaveKeys(kStream, kTarget.m_kKeys);
        for (const NiVec3& kVertex : kTarget.m_kVertices)
            kVertex.Write(kStream);
    }
}

bool NiMorphData::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    const auto* o = static_cast<const NiMorphData*>(pkOther);
    if (m_kTargets.size() != o->m_kTargets.size() || m_uiNumVertsPerTarget != o->m_uiNumVertsPerTarget ||
        m_bRelativeTargets != o->m_bRelativeTargets)
        return false;
    for (size_t i = 0; i < m_kTargets.size(); ++i) {
        const NiFloatKeys& kMine = m_kTargets[i].m_kKeys;
        const NiFloatKeys& kTheirs = o->m_kTargets[i].m_kKeys;
        // Empty arrays count as equal whatever their types, since a type can be loaded without
        // keys. The hint is not compared because it is only search state.
        bool bKeysEqual = (kMine.IsEmpty() && kTheirs.IsEmpty()) || NiKeyArraysEqual(kMine, kTheirs);
        if (!bKeysEqual ||
            m_kTargets[i].m_kVertices != o->m_kTargets[i].m_kVertices)
            return false;
    }
    return true;
}

void NiMorphData::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
    kTexts.Add(NiDescribeUInt("m_uiNumTargets", GetNumTargets()));
    kTexts.Add(NiDescribeUInt("m_uiNumVertsPerTarget", m_uiNumVertsPerTarget));
}
