/*
 * Plays one track of float keys into one member of a texture slot's transform. SetAffectedMap
 * picks the slot and SetKeys supplies the keys; Update samples them at the scaled time and writes
 * the result through SetMemberValue. The slot is looked up in the target property on first use and
 * cached as a plain pointer, so a change of target or map selection has to clear it. BlendUpdate
 * runs a normal update and then mixes the written value with one saved earlier. Loading goes
 * through ReadBody and then ResolveLinks, which turns the stored link into the key data.
 */
#include "engine/anim/controller/ni_texture_transform_controller.h"

#include <memory>

#include "engine/anim/controller/ni_keyed_range.h"
#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texture_transform.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiTextureTransformController, NiTimeController)
NI_IMPLEMENT_CREATE(NiTextureTransformController)

void NiTextureTransformController::SetAffectedMap(bool bShaderMap, uint32_t uiMapIndex)
{
    m_bShaderMap = bShaderMap;
    m_uiMapIndex = uiMapIndex;
    // The cached slot belongs to the old selection; without this, AffectedMap would go on
    // returning it.
    m_pkAffectedMap = nullptr;
}

void NiTextureTransformController::SetKeys(NiFloatKeys kKeys)
{
    // Existing data is changed in place, so other controllers that hold the same data object see
    // the new keys too.
    if (!m_spFloatData)
        m_spFloatData = new NiFloatData;
    m_spFloatData->SetKeys(std::move(kKeys));
    // The hint refers to a place in the old keys, so the search starts over.
    m_uiHint = 0;
    NiRefreshKeyRange(&m_spFloatData->GetKeys(), m_fLoKeyTime, m_fHiKeyTime);
}

NiTextureSlot* NiTextureTransformController::AffectedMap()
{
    // A lookup that finds nothing leaves the pointer null and is therefore tried again at the next
    // call.
    if (!m_pkAffectedMap) {
        auto* pkProperty = GetTargetAs<NiTexturingProperty>();
        if (!pkProperty)
            return nullptr;
        // A map index past the property's maps selects nothing.
        if (m_bShaderMap)
            m_pkAffectedMap = m_uiMapIndex < pkProperty->GetShaderMapCount() ? pkProperty->GetShaderMap(m_uiMapIndex)
                                                                             : nullptr;
        else
            m_pkAffectedMap = m_uiMapIndex < pkProperty->GetMapCount() ? pkProperty->GetMap(m_uiMapIndex) : nullptr;
    }
    // MemberValue and SetMemberValue dereference the transform without a check and rely on this
    // step. It also runs for a cached slot, whose transform may be absent by now.
    if (m_pkAffectedMap && !m_pkAffectedMap->m_pkTransform)
        m_pkAffectedMap->m_pkTransform = std::make_unique<NiTextureTransform>();
    return m_pkAffectedMap;
}

// The slot must have a transform, so pass one obtained from AffectedMap. The member is stored as a
// plain number and can come from a stream; a value outside the enum reads as 0.
float NiTextureTransformController::MemberValue(NiTextureSlot& kMap) const
{
    const NiTextureTransform& kTransform = *kMap.m_pkTransform;
    switch (m_eAffectedMember) {
    case TT_TRANSLATE_U:
        return kTransform.GetTranslate().u;
    case TT_TRANSLATE_V:
        return kTransform.GetTranslate().v;
    case TT_ROTATE:
        return kTransform.GetRotate();
    case TT_SCALE_U:
        return kTransform.GetScale().u;
    case TT_SCALE_V:
        return kTransform.GetScale().v;
    default:
        return 0.0f;
    }
}

void NiTextureTransformController::SetMemberValue(NiTextureSlot& kMap, float fValue) const
{
    NiTextureTransform& kTransform = *kMap.m_pkTransform;
    // Translation and scale can only be set as pairs here, so the current pair is copied and one
    // component replaced. With translation (0.25, 0.5), member TT_TRANSLATE_U and value 0.75, the
    // result is (0.75, 0.5).
    NiPoint2 kTranslate = kTransform.GetTranslate();
    NiPoint2 kScale = kTransform.GetScale();
    switch (m_eAffectedMember) {
    case TT_TRANSLATE_U:
        kTranslate.u = fValue;
        kTransform.SetTranslate(kTranslate);
        break;
    case TT_TRANSLATE_V:
        kTranslate.v = fValue;
        kTransform.SetTranslate(kTranslate);
        break;
    case TT_ROTATE:
        kTransform.SetRotate(fValue);
        break;
    case TT_SCALE_U:
        kScale.u = fValue;
        kTransform.SetScale(kScale);
        break;
    case TT_SCALE_V:
        kScale.v = fValue;
        kTransform.SetScale(kScale);
        break;
    default:
        break;
    }
}

void NiTextureTransformController::Update(float fTime)
{
    // Without keys the slot keeps its present value. Testing this before AffectedMap also means
    // that a plain update creates no transform for a controller that has nothing to play.
    if (SkipUpdate(fTime) || !m_spFloatData || m_spFloatData->GetKeys().IsEmpty())
        return;
    NiTextureSlot* pkMap = AffectedMap();
    if (!pkMap)
        return;
    SetMemberValue(*pkMap, NiInterpKeys(m_fLastScaledTime, m_spFloatData->GetKeys(), m_uiHint));
}

void NiTextureTransformController::SetTarget(NiObjectNET* pkTarget)
{
    // The cached slot was found in the old target's property and must not outlive the change of
    // target.
    m_pkAffectedMap = nullptr;
    NiTimeController::SetTarget(pkTarget);
}

void NiTextureTransformController::BlendUpdate(float fTime, float fWeight, bool bReset)
{
    NiTextureSlot* pkMap = AffectedMap();
    if (!pkMap)
        return;
    // The saved value is the starting point of the blend. It is taken before Update overwrites the
    // member, and later calls without bReset keep mixing against it.
    if (bReset)
        m_fSavedValue = MemberValue(*pkMap);
    m_bForceNextUpdate = true;
    Update(fTime);
    // Update has put the sampled value into the member, so it is read back here and mixed. With a
    // saved value of 2, a sampled value of 6 and a weight of 0.25, the member becomes 0.75 * 2 +
    // 0.25 * 6 = 3.
    SetMemberValue(*pkMap, (1.0f - fWeight) * m_fSavedValue + fWeight * MemberValue(*pkMap));
}

void NiTextureTransformController::InsertBoundaryKeys(float fBegin, float fEnd)
{
    if (m_spFloatData)
        m_spFloatData->InsertBoundaryKeys(fBegin, fEnd);
}

bool NiTextureTransformController::SupportsSequences() const { return true; }

NiTimeController* NiTextureTransformController::CreateSubController(float fBegin, float fEnd, bool bLoop)
{
    auto* pkClone = static_cast<NiTextureTransformController*>(Copy());
    CopyTimingTo(pkClone, fBegin, fEnd, bLoop);
    if (m_spFloatData) {
        // The clone still shares this controller's data, and SetKeys changes data in place.
        // Without a fresh object the extracted range would replace the source's own keys.
        pkClone->m_spFloatData = new NiFloatData;
        pkClone->SetKeys(NiExtractKeys(m_spFloatData->GetKeys(), fBegin, fEnd));
    }
    return pkClone;
}

bool NiTextureTransformController::TargetIsValid() const
{
    return GetTargetAs<NiTexturingProperty>() != nullptr;
}

NiObject* NiTextureTransformController::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiTextureTransformController;
    CopyInto(pkCopy, kContext);
    // The key data is shared, not duplicated. The cached slot is left null so that the copy looks
    // it up in its own target.
    pkCopy->m_spFloatData = m_spFloatData;
    pkCopy->m_bShaderMap = m_bShaderMap;
    pkCopy->m_uiMapIndex = m_uiMapIndex;
    pkCopy->m_eAffectedMember = m_eAffectedMember;
    return pkCopy;
}

// The order is fixed by WriteBody: base part, map kind as one byte, map index, member, then the
// link to the key data.
void NiTextureTransformController::ReadBody(NiObjectStream& kStream)
{
    NiTimeController::ReadBody(kStream);
    uint8_t ucShaderMap = 0;
    kStream.Read(ucShaderMap);
    m_bShaderMap = ucShaderMap != 0;
    kStream.Read(m_uiMapIndex);
    kStream.Read(m_eAffectedMember);
    kStream.ReadLink();
}

void NiTextureTransformController::ResolveLinks(NiObjectStream& kStream)
{
    // The base class takes its links first, in the order in which ReadBody read them.
    NiTimeController::ResolveLinks(kStream);
    m_spFloatData = kStream.NextLinkedAs<NiFloatData>("a texture transform controller's data is not float data");
}

bool NiTextureTransformController::EnlistLinked(NiObjectStream& kStream)
{
    // A false result from the base ends the walk before the key data is enlisted.
    if (!NiTimeController::EnlistLinked(kStream))
        return false;
    if (m_spFloatData)
        m_spFloatData->EnlistLinked(kStream);
    return true;
}

void NiTextureTransformController::WriteBody(NiObjectStream& kStream) const
{
    NiTimeController::WriteBody(kStream);
    kStream.Write(static_cast<uint8_t>(m_bShaderMap ? 1 : 0));
    kStream.Write(m_uiMapIndex);
    kStream.Write(m_eAffectedMember);
    kStream.WriteLink(m_spFloatData);
}

bool NiTextureTransformController::Matches(const NiObject* pkOther) const
{
    if (!NiTimeController::Matches(pkOther))
        return false;
    const NiFloatData* pkOtherData = static_cast<const NiTextureTransformController*>(pkOther)->m_spFloatData;
    return NiObjectsMatch(m_spFloatData, pkOtherData);
}

void NiTextureTransformController::Describe(NiTextList& kTexts) const
{
    NiTimeController::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
}
