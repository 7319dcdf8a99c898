/*
 * Poses a scene object by sampling up to three key channels, rotation, position and scale, at a
 * time mapped from application time. Update writes the sampled parts into the target's local
 * transform, BlendUpdate runs Update and then mixes its result with a pose saved earlier, and
 * SampleRestarted hands the values to the caller instead. The key data is reference counted and
 * can be shared between controllers, while the search hints belong to each controller. The setters
 * that replace keys reset the matching hint and, unless the caller puts it off, the key time
 * range.
 */
#include "engine/anim/controller/ni_keyframe_controller.h"

#include <cmath>

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/anim/keys/ni_rot_keys.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiKeyframeController, NiTimeController)
NI_IMPLEMENT_CREATE(NiKeyframeController)

NiKeyframeController::NiKeyframeController(NiKeyframeData* pkData)
{
    m_bComputeScaledTime = false;
    SetData(pkData);
}

void NiKeyframeController::SetData(NiKeyframeData* pkData)
{
    m_spKeyData = pkData;
    // A hint belongs to the key array it was found in; kept from longer data it could name a key
    // the new data does not have.
    m_uiRotHint = m_uiPosHint = m_uiScaleHint = 0;
    ComputeKeyRange();
}

NiKeyframeData* NiKeyframeController::EnsureData()
{
    if (!m_spKeyData)
        m_spKeyData = new NiKeyframeData;
    return m_spKeyData;
}

void NiKeyframeController::SetRotKeys(NiRotKeys kKeys, bool bRecomputeRange)
{
    // The keys go into the data object itself, so a controller sharing it sees them too, but only
    // this controller's hint and range are updated. Passing false for bRecomputeRange lets a
    // caller set several channels and call ComputeKeyRange once at the end.
    EnsureData()->SetRotKeys(std::move(kKeys));
    m_uiRotHint = 0;
    if (bRecomputeRange)
        ComputeKeyRange();
}

void NiKeyframeController::SetPosKeys(NiPosKeys kKeys, bool bRecomputeRange)
{
    EnsureData()->SetPosKeys(std::move(kKeys));
    m_uiPosHint = 0;
    if (bRecomputeRange)
        ComputeKeyRange();
}

void NiKeyframeController::SetScaleKeys(NiFloatKeys kKeys, bool bRecomputeRange)
{
    EnsureData()->SetScaleKeys(std::move(kKeys));
    m_uiScaleHint = 0;
    if (bRecomputeRange)
        ComputeKeyRange();
}

void NiKeyframeController::ComputeKeyRange()
{
    // The low end starts above the high end, so a controller without data has an empty range.
    m_fLoKeyTime = FLT_MAX;
    m_fHiKeyTime = -FLT_MAX;
    if (m_spKeyData)
        m_spKeyData->GetKeyRange(m_fLoKeyTime, m_fHiKeyTime);
}

void NiKeyframeController::Update(float fTime)
{
    if (SkipUpdate(fTime) || !m_spKeyData)
        return;
    NiAVObject* pkTarget = GetTargetAs<NiAVObject>();
    float fScaled = ComputeScaledTime(fTime);
    // Stored before the target test, so the scaled time moves on even when there is nothing to
    // pose.
    m_fLastScaledTime = fScaled;
    if (!pkTarget)
        return;
    NiKeyframeData& kData = *m_spKeyData;
    if (!kData.GetRotKeys().IsEmpty())
        pkTarget->m_localRotate = NiInterpRotKeys(fScaled, kData.GetRotKeys(), m_uiRotHint).ToRotation();
    if (!kData.GetPosKeys().IsEmpty())
        pkTarget->m_localTranslate = NiInterpKeys(fScaled, kData.GetPosKeys(), m_uiPosHint);
    if (!kData.GetScaleKeys().IsEmpty())
        pkTarget->m_fLocalScale = std::fabs(NiInterpKeys(fScaled, kData.GetScaleKeys(), m_uiScaleHint));
}

bool NiKeyframeController::SampleRestarted(float fTime, NiQuat& kRotate, NiVec3& kTranslate, float& fScale)
{
    if (!m_spKeyData)
        return false;
    // Clearing the last time first makes ComputeScaledTime treat this as the first call after a
    // start. It is cleared again below to drop whatever that call stored, so the next call starts
    // afresh as well.
    m_fLastTime = -FLT_MAX;
    m_fLastScaledTime = ComputeScaledTime(fTime);
    m_fLastTime = -FLT_MAX;
    m_bForceNextUpdate = false;
    SetActive(false);
    NiKeyframeData& kData = *m_spKeyData;
    if (!kData.GetRotKeys().IsEmpty())
        kRotate = NiInterpRotKeys(m_fLastScaledTime, kData.GetRotKeys(), m_uiRotHint);
    if (!kData.GetPosKeys().IsEmpty())
        kTranslate = NiInterpKeys(m_fLastScaledTime, kData.GetPosKeys(), m_uiPosHint);
    if (!kData.GetScaleKeys().IsEmpty())
        fScale = std::fabs(NiInterpKeys(m_fLastScaledTime, kData.GetScaleKeys(), m_uiScaleHint));
    return true;
}

void NiKeyframeController::BlendUpdate(float fTime, float fWeight, bool bReset)
{
    NiAVObject* pkTarget = GetTargetAs<NiAVObject>();
    if (!pkTarget)
        return;
    // The saved pose is taken only on a reset, so later calls blend from the same start pose and
    // not from their own last output. The first call of a blend therefore has to pass bReset.
    if (bReset) {
        m_kSavedPos = pkTarget->m_localTranslate;
        m_kSavedRot.FromRotation(pkTarget->m_localRotate);
        m_fSavedScale = pkTarget->m_fLocalScale;
    }
    // If Update skipped this call, the target would still hold the last blended pose, and that
    // would be blended a second time.
    m_bForceNextUpdate = true;
    Update(fTime);
    if (!m_spKeyData)
        return;
    // With a weight of 0.25, a saved x of 4 and a keyed x of 8, the result is 8 * 0.25 + 4 * 0.75
    // = 5. A channel without keys is passed over, as Update did not write it.
    if (!m_spKeyData->GetPosKeys().IsEmpty())
        pkTarget->m_localTranslate = pkTarget->m_localTranslate * fWeight + m_kSavedPos * (1.0f - fWeight);
    if (!m_spKeyData->GetRotKeys().IsEmpty()) {
        NiQuat kNew;
        kNew.FromRotation(pkTarget->m_localRotate);
        // A quaternion and its negative are the same rotation. A negative dot product means the
        // two lie on opposite sides, so the saved one is negated to blend along the shorter way.
        NiQuat kSaved = m_kSavedRot.Dot(kNew) < 0.0f ? m_kSavedRot.Negated() : m_kSavedRot;
        pkTarget->m_localRotate = NiQuat::BlendFast(fWeight, kSaved, kNew).ToRotation();
    }
    if (!m_spKeyData->GetScaleKeys().IsEmpty())
        pkTarget->m_fLocalScale = std::fabs((1.0f - fWeight) * m_fSavedScale + fWeight * pkTarget->m_fLocalScale);
}

bool NiKeyframeController::IsTransformController() const { return true; }

void NiKeyframeController::InsertBoundaryKeys(float fBegin, float fEnd)
{
    if (m_spKeyData)
        m_spKeyData->AddBoundaryKeys(fBegin, fEnd);
}

bool NiKeyframeController::SupportsSequences() const { return true; }

NiTimeController* NiKeyframeController::CreateSubController(float fBegin, float fEnd, bool bLoop)
{
    // The clone (reference count 0) goes to the caller; it gets data of its
    // own holding only the keys of the range.
    ObjectRef<NiKeyframeData> spSource = m_spKeyData;
    NiKeyframeController* pkClone = static_cast<NiKeyframeController*>(Copy());
    CopyTimingTo(pkClone, fBegin, fEnd, bLoop);
    if (spSource) {
        // Copy leaves the clone sharing this controller's data. The fresh data has to come before
        // the setters, or they would cut the source's own keys down to the range.
        pkClone->SetData(new NiKeyframeData);
        pkClone->SetRotKeys(NiExtractRotKeyRange(spSource->GetRotKeys(), fBegin, fEnd), true);
        pkClone->SetPosKeys(NiExtractKeys(spSource->GetPosKeys(), fBegin, fEnd), true);
        pkClone->SetScaleKeys(NiExtractKeys(spSource->GetScaleKeys(), fBegin, fEnd), true);
    }
    return pkClone;
}

bool NiKeyframeController::TargetIsValid() const
{
    return GetTargetAs<NiAVObject>() != nullptr;
}

NiObject* NiKeyframeController::MakeCopy(NiCopyContext& kContext) const
{
    NiKeyframeController* pkCopy = new NiKeyframeController;
    CopyInto(pkCopy, kContext);
    // The copy shares the key data instead of cloning it.
    pkCopy->SetData(m_spKeyData);
    return pkCopy;
}

void NiKeyframeController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    kStream.ReadLink();
}

void NiKeyframeController::ResolveLinks(NiObjectStream& kStream)
{
    NiTimeController::ResolveLinks(kStream);
    m_spKeyData = kStream.NextLinkedAs<NiKeyframeData>("a keyframe controller's data is not keyframe data");
    if (kStream.GetFileVersion() <= NiStreamVersion(4, 1, 0, 12) && m_spKeyData)
        InsertBoundaryKeys(m_fLoKeyTime, m_fHiKeyTime);
}

bool NiKeyframeController::EnlistLinked(NiObjectStream& kStream)
{
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    if (m_spKeyData)
        m_spKeyData->EnlistLinked(kStream);
    return true;
}

void NiKeyframeController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.WriteLink(m_spKeyData);
}

bool NiKeyframeController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    // The cast is unchecked and relies on the base comparison having turned down objects of
    // another class.
    const NiKeyframeData* pkOtherData = static_cast<const NiKeyframeController*>(pkOther)->m_spKeyData;
    return NiObjectsMatch(m_spKeyData, pkOtherData);
}

void NiKeyframeController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
