/*
 * Holds a reference to float key data and evaluates it at the last scaled time for derived
 * controllers. Replacing the data or its keys resets the interpolation hint and refreshes the key
 * range, since both depend on the keys. Copies refer to the same data object, and in a stream that
 * object is a link which is filled in by ResolveLinks.
 */
#include "engine/anim/controller/ni_float_controller.h"

#include "engine/anim/controller/ni_keyed_range.h"
#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiFloatController, NiTimeController)

void NiFloatController::SetFloatData(NiFloatData* pkData)
{
    m_spFloatData = pkData;
    // The hint was left by interpolating the previous keys and means nothing for the new ones.
    m_uiHint = 0;
    NiRefreshKeyRange(GetKeys(), m_fLoKeyTime, m_fHiKeyTime);
}

void NiFloatController::SetKeys(NiFloatKeys kKeys)
{
    if (!m_spFloatData)
        m_spFloatData = new NiFloatData;
    // The data object is changed in place, so controllers sharing it see the new keys as well,
    // while only this one's hint and key range are refreshed here.
    m_spFloatData->SetKeys(std::move(kKeys));
    m_uiHint = 0;
    NiRefreshKeyRange(GetKeys(), m_fLoKeyTime, m_fHiKeyTime);
}

const NiFloatKeys* NiFloatController::GetKeys() const
{
    return m_spFloatData ? &m_spFloatData->GetKeys() : nullptr;
}

bool NiFloatController::InterpolateAtScaledTime(float& fValue)
{
    const NiFloatKeys* pkKeys = GetKeys();
    // The output is left untouched on failure, so a caller must test the result before using it.
    if (!pkKeys || pkKeys->IsEmpty())
        return false;
    fValue = NiInterpKeys(m_fLastScaledTime, *pkKeys, m_uiHint);
    return true;
}

void NiFloatController::InsertBoundaryKeys(float fBegin, float fEnd)
{
    if (m_spFloatData)
        m_spFloatData->InsertBoundaryKeys(fBegin, fEnd);
}

void NiFloatController::CopyInto(NiFloatController* pkCopy, NiCopyContext& kContext) const
{
    NiTimeController::CopyInto(pkCopy, kContext);
    // The copy shares the data but not the hint, which starts at 0 and follows the copy's own
    // time.
    pkCopy->m_spFloatData = m_spFloatData;
}

void NiFloatController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    kStream.ReadLink();
}

void NiFloatController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    // The base class reads its links first, so it must also resolve them first, or this would take
    // a link meant for it.
    m_spFloatData = kStream.NextLinkedAs<NiFloatData>("a float controller's data is not float data");
}

bool NiFloatController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    if (m_spFloatData)
        m_spFloatData->EnlistLinked(kStream);
    return true;
}

void NiFloatController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.WriteLink(m_spFloatData);
}

bool NiFloatController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    const NiFloatData* pkOtherData = static_cast<const NiFloatController*>(pkOther)->m_spFloatData;
    return NiObjectsMatch(m_spFloatData, pkOtherData);
}

void NiFloatController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
