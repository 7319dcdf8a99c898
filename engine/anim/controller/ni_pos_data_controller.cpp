/*
 * Gives derived controllers a colour read from position keys, with x, y and z as its components.
 * Setting data or keys also resets the search hint and refreshes the key time range, so key
 * changes should go through these setters. Derived classes sample with ColorAtScaledTime and can
 * mix the result with a saved colour through Blend. Loading first reads the field and a link, then
 * ResolveLinks turns the link into key data.
 */
#include "engine/anim/controller/ni_pos_data_controller.h"

#include "engine/anim/controller/ni_keyed_range.h"
#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/stream/ni_object_stream.h"

namespace {

// Position keys have no limits of their own, so their values may lie outside the colour range.
float Clamp01(float fValue) { return fValue < 0.0f ? 0.0f : (fValue > 1.0f ? 1.0f : fValue); }

}  // namespace

void NiPosDataController::SetPosData(NiPosData* pkData)
{
    m_spPosData = pkData;
    m_uiHint = 0;
    NiRefreshKeyRange(GetKeys(), m_fLoKeyTime, m_fHiKeyTime);
}

void NiPosDataController::SetKeys(NiPosKeys kKeys)
{
    if (!m_spPosData)
        m_spPosData = new NiPosData;
    // Writes into the existing data object, so whoever else holds that object sees the new keys
    // too.
    m_spPosData->SetKeys(std::move(kKeys));
    m_uiHint = 0;
    NiRefreshKeyRange(GetKeys(), m_fLoKeyTime, m_fHiKeyTime);
}

bool NiPosDataController::ColorAtScaledTime(NiColor& kColor)
{
    const NiPosKeys* pkKeys = GetKeys();
    if (!pkKeys || pkKeys->IsEmpty())
        return false;
    NiVec3 kValue = NiInterpKeys(m_fLastScaledTime, *pkKeys, m_uiHint);
    kColor = {Clamp01(kValue.x), Clamp01(kValue.y), Clamp01(kValue.z)};
    return true;
}

// A weight of 0 keeps the saved colour and 1 takes the new one: 0.8 saved and 0.4 new at weight
// 0.25 give 0.7. The weight is not clamped.
NiColor NiPosDataController::Blend(const NiColor& kSaved, const NiColor& kNew, float fWeight)
{
    float fKeep = 1.0f - fWeight;
    return {fKeep * kSaved.r + fWeight * kNew.r, fKeep * kSaved.g + fWeight * kNew.g,
            fKeep * kSaved.b + fWeight * kNew.b};
}

void NiPosDataController::InsertBoundaryKeys(float fBegin, float fEnd)
{
    if (m_spPosData)
        m_spPosData->InsertBoundaryKeys(fBegin, fEnd);
}

bool NiPosDataController::SupportsSequences() const { return true; }

NiTimeController* NiPosDataController::CreateSubController(float fBegin, float fEnd, bool bLoop)
{
    NiPosDataController* pkClone = static_cast<NiPosDataController*>(Copy());
    CopyTimingTo(pkClone, fBegin, fEnd, bLoop);
    if (const NiPosKeys* pkKeys = GetKeys()) {
        // CopyInto hands the clone this controller's own data. Without a fresh object here,
        // SetKeys would overwrite the source's keys with the extracted range.
        pkClone->SetPosData(new NiPosData);
        pkClone->SetKeys(NiExtractKeys(*pkKeys, fBegin, fEnd));
    }
    return pkClone;
}

// The hint and the saved colour are left out, as they belong to the running state of one
// controller.
void NiPosDataController::CopyInto(NiPosDataController* pkCopy, NiCopyContext& kContext) const
{
    NiTimeController::CopyInto(pkCopy, kContext);
    pkCopy->m_usField = m_usField;
    pkCopy->m_spPosData = m_spPosData;
}

void NiPosDataController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    if (kStream.GetFileVersion() >= NiStreamVersion(10, 0, 1, 2))
        kStream.Read(m_usField);
    else
        m_usField = static_cast<uint16_t>((GetStreamedFlagWord() >> 5) & m_usOldFieldMask);
    kStream.ReadLink();
}

void NiPosDataController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    m_spPosData = kStream.NextLinkedAs<NiPosData>("a colour controller's data is not position data");
}

bool NiPosDataController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    if (m_spPosData)
        m_spPosData->EnlistLinked(kStream);
    return true;
}

void NiPosDataController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.Write(m_usField);
    kStream.WriteLink(m_spPosData);
}

bool NiPosDataController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    const NiPosDataController* pkController = static_cast<const NiPosDataController*>(pkOther);
    // Bits outside the compared mask may differ and the controllers still match.
    if ((m_usField & m_usComparedMask) != (pkController->m_usField & m_usComparedMask))
        return false;
    return NiObjectsMatch(m_spPosData, pkController->m_spPosData);
}

void NiPosDataController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
