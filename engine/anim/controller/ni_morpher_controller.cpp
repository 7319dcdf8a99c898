/*
 * Keeps the morph data of a controller, its key range and a mark that the morph needs work. Update
 * sets just that mark, leaving the vertices alone. The bound is computed once a target is known,
 * either in SetTarget or, for a loaded object, in ResolveLinks, and m_bBoundComputed stops
 * SetTarget from doing it again.
 */
#include "engine/anim/controller/ni_morpher_controller.h"

#include <cfloat>

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiMorpherController, NiTimeController)

NiMorpherController::NiMorpherController(NiMorphData* pkData) : m_spMorphData(pkData) { ComputeKeyRange(); }

void NiMorpherController::SetMorphData(NiMorphData* pkData)
{
    m_spMorphData = pkData;
    ComputeKeyRange();
}

void NiMorpherController::ComputeKeyRange()
{
    // Without data the range keeps its former values.
    if (!m_spMorphData)
        return;
    // The range starts inverted, low above high, so that real key times can replace both ends.
    m_fLoKeyTime = FLT_MAX;
    m_fHiKeyTime = -FLT_MAX;
    m_spMorphData->GetKeyRange(m_fLoKeyTime, m_fHiKeyTime);
}

void NiMorpherController::Update(float fTime)
{
    if (!m_spMorphData)
        return;
    // SkipUpdate stands first so that it runs on each call, even when m_bAlwaysUpdate overrules
    // its answer.
    if (SkipUpdate(fTime) && !m_bAlwaysUpdate)
        return;
    m_bNeedsUpdate = true;
}

void NiMorpherController::SetTarget(NiObjectNET* pkTarget)
{
    NiTimeController::SetTarget(pkTarget);
    if (!m_bBoundComputed && GetTarget()) {
        ComputeBound();
        m_bBoundComputed = true;
    }
}

bool NiMorpherController::ModifiesGeometry() const { return true; }

void NiMorpherController::InsertBoundaryKeys(float fBegin, float fEnd)
{
    if (!m_spMorphData)
        return;
    for (uint32_t i = 0; i < m_spMorphData->GetNumTargets(); ++i) {
        NiMorphTarget& kTarget = m_spMorphData->GetTarget(i);
        // A target without keys gets one default linear key, so that there is a key to extend to
        // the boundaries.
        if (kTarget.m_kKeys.IsEmpty()) {
            kTarget.m_kKeys.m_eType = KI_LINEAR;
            kTarget.m_kKeys.m_kKeys.assign(1, NiFloatKey());
        }
        NiAddBoundaryKeys(kTarget.m_kKeys, fBegin, fEnd);
        // The key array may have changed, so a hint from before no longer holds.
        kTarget.m_uiHint = 0;
    }
}

void NiMorpherController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    if (kStream.GetFileVersion() >= NiStreamVersion(10, 0, 1, 2))
        kStream.Read(m_usMorphFlags);
    else
        m_usMorphFlags = static_cast<uint16_t>((GetStreamedFlagWord() >> 5) & 0x3F);
    kStream.ReadLink();
    if (kStream.GetFileVersion() >= NiStreamVersion(4, 0, 0, 2)) {
        uint8_t ucAlways = 0;
        kStream.Read(ucAlways);
        m_bAlwaysUpdate = ucAlways != 0;
    }
}

void NiMorpherController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    // Links come back in the order ReadBody read them, so the base class must take its own first.
    m_spMorphData = kStream.NextLinkedAs<NiMorphData>("a morph controller's data is not morph data");
    if (GetTarget()) {
        ComputeBound();
        m_bBoundComputed = true;
    }
    if (kStream.GetFileVersion() <= NiStreamVersion(4, 1, 0, 12) && m_spMorphData)
        InsertBoundaryKeys(m_fLoKeyTime, m_fHiKeyTime);
}

bool NiMorpherController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    if (m_spMorphData)
        m_spMorphData->EnlistLinked(kStream);
    return true;
}

// Writes the newest layout, without version checks, in the order ReadBody expects.
void NiMorpherController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.Write(m_usMorphFlags);
    kStream.WriteLink(m_spMorphData);
    kStream.Write(static_cast<uint8_t>(m_bAlwaysUpdate ? 1 : 0));
}

bool NiMorpherController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    // The cast relies on the base Matches having turned down objects of another class.
    const NiMorphData* pkOtherData = static_cast<const NiMorpherController*>(pkOther)->m_spMorphData;
    return NiObjectsMatch(m_spMorphData, pkOtherData);
}
