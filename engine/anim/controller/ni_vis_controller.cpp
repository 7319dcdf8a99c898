/*
 * Switches a scene object's visibility from step keys. Update samples the keys at the scaled time
 * and passes the inverted result to the target's culling flag. The key data can be shared between
 * controllers, whereas the search hint belongs to each controller and is reset whenever the data
 * or keys are set through it.
 */
#include "engine/anim/controller/ni_vis_controller.h"

#include <cfloat>

#include "engine/anim/keys/ni_bool_keys.h"
#include "engine/anim/keys/ni_key_search.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiVisController, NiTimeController)
NI_IMPLEMENT_CREATE(NiVisController)

void NiVisController::SetVisData(NiVisData* pkData)
{
    // Unlike SetKeys with bRefreshRange, this leaves the controller's key range as it was.
    m_spVisData = pkData;
    m_uiHint = 0;
}

void NiVisController::SetKeys(std::vector<NiBoolKey> kKeys, bool bRefreshRange)
{
    if (!m_spVisData)
        m_spVisData = new NiVisData;
    m_spVisData->SetKeys(std::move(kKeys));
    m_uiHint = 0;
    if (!bRefreshRange)
        return;
    // The stored keys are read because kKeys has been moved from. Taking the first and last as the
    // range relies on keys sorted by time; an empty array gives an inverted range.
    const std::vector<NiBoolKey>& kStored = m_spVisData->GetKeys();
    m_fLoKeyTime = kStored.empty() ? FLT_MAX : kStored.front().m_fTime;
    m_fHiKeyTime = kStored.empty() ? -FLT_MAX : kStored.back().m_fTime;
}

void NiVisController::Update(float fTime)
{
    // NiInterpBoolKeys answers false for an empty array, which would hide the target, so a
    // controller without keys leaves it alone.
    if (SkipUpdate(fTime) || !m_spVisData || m_spVisData->GetKeys().empty())
        return;
    NiAVObject* pkTarget = GetTargetAs<NiAVObject>();
    if (!pkTarget)
        return;
    bool bVisible = NiInterpBoolKeys(m_fLastScaledTime, m_spVisData->GetKeys(), m_uiHint);
    pkTarget->SetAppCulled(!bVisible);
}

void NiVisController::InsertBoundaryKeys(float fBegin, float fEnd)
{
    if (m_spVisData)
        m_spVisData->InsertBoundaryKeys(fBegin, fEnd);
}

bool NiVisController::SupportsSequences() const { return true; }

NiTimeController* NiVisController::CreateSubController(float fBegin, float fEnd, bool bLoop)
{
    NiVisController* pkClone = static_cast<NiVisController*>(Copy());
    CopyTimingTo(pkClone, fBegin, fEnd, bLoop);
    if (m_spVisData) {
        // The clone shares this controller's data until now. It gets its own object first, because
        // SetKeys would otherwise cut the source's keys down to the extracted range.
        pkClone->SetVisData(new NiVisData);
        pkClone->SetKeys(NiExtractKeyRange(m_spVisData->GetKeys(), fBegin, fEnd), true);
    }
    return pkClone;
}

bool NiVisController::TargetIsValid() const
{
    return GetTargetAs<NiAVObject>() != nullptr;
}

NiObject* NiVisController::MakeCopy(NiCopyContext& kContext) const
{
    NiVisController* pkCopy = new NiVisController;
    CopyInto(pkCopy, kContext);
    // Only the reference is copied, so key changes made through either controller show in both.
    pkCopy->m_spVisData = m_spVisData;
    return pkCopy;
}

void NiVisController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    kStream.ReadLink();
}

void NiVisController::ResolveLinks(NiObjectStream& kStream)
{
    // The base class resolves its links before this one, matching the order in ReadBody.
    NiTimeController::ResolveLinks(kStream);
    m_spVisData = kStream.NextLinkedAs<NiVisData>("a visibility controller's data is not visibility data");
}

bool NiVisController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    if (m_spVisData)
        m_spVisData->EnlistLinked(kStream);
    return true;
}

void NiVisController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.WriteLink(m_spVisData);
}

bool NiVisController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    // The cast comes after the base comparison, which has to succeed first.
    const NiVisData* pkOtherData = static_cast<const NiVisController*>(pkOther)->m_spVisData;
    return NiObjectsMatch(m_spVisData, pkOtherData);
}

void NiVisController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
