/*
 * Holds the rotation, position and scale channels of one animation and applies range queries,
 * boundary keys, streaming and comparison to each in turn. The channels are independent and may
 * differ in type and key count. Position and scale use the shared array templates, while rotation
 * has functions of its own for most operations.
 */
#include "engine/anim/keys/ni_keyframe_data.h"

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/anim/keys/ni_rot_keys.h"
#include "engine/anim/keys/ni_key_stream.h"
#include "engine/core/stream/ni_object_stream.h"

NI_IMPLEMENT_CLASS(NiKeyframeData, NiObject)
NI_IMPLEMENT_CREATE(NiKeyframeData)

void NiKeyframeData::SetRotKeys(NiRotKeys kKeys)
{
    m_kRotKeys = std::move(kKeys);
    // An empty array can still carry an interpolation type. A fresh object drops it, which is also
    // what NiReadKeyChannel leaves for a count of 0.
    if (m_kRotKeys.IsEmpty())
        m_kRotKeys = NiRotKeys();
}

void NiKeyframeData::SetPosKeys(NiPosKeys kKeys)
{
    m_kPosKeys = std::move(kKeys);
    if (m_kPosKeys.IsEmpty())
        m_kPosKeys.Clear();
}

void NiKeyframeData::SetScaleKeys(NiFloatKeys kKeys)
{
    m_kScaleKeys = std::move(kKeys);
    if (m_kScaleKeys.IsEmpty())
        m_kScaleKeys.Clear();
}

void NiKeyframeData::AddBoundaryKeys(float fBegin, float fEnd)
{
    NiAddRotBoundaryKeys(m_kRotKeys, fBegin, fEnd);
    // Repeating the call with the same times adds nothing here, because NiInsertKey refuses a time
    // that is present.
    NiAddBoundaryKeys(m_kPosKeys, fBegin, fEnd);
    NiAddBoundaryKeys(m_kScaleKeys, fBegin, fEnd);
}

bool NiKeyframeData::GetKeyRange(float& fLo, float& fHi) const
{
    // The bounds are only widened, so the caller must initialise them, for instance to FLT_MAX and
    // -FLT_MAX. The three results are kept apart because a direct || chain would stop at the first
    // filled channel and ignore the others' times.
    bool bRot = !m_kRotKeys.IsEmpty() && NiRotKeyRange(m_kRotKeys, fLo, fHi);
    bool bPos = NiKeyTimeRange(m_kPosKeys, fLo, fHi);
    bool bScale = NiKeyTimeRange(m_kScaleKeys, fLo, fHi);
    return bRot || bPos || bScale;
}

// The copy is this same object, so a later key change shows in every holder.
NiObject* NiKeyframeData::MakeCopy(NiCopyContext&) const { return const_cast<NiKeyframeData*>(this); }

void NiKeyframeData::ReadBody(NiObjectStream& kStream)
{
    NiObject::ReadBody(kStream);
    // The channels carry no tags, so this order must equal that of WriteBody.
    NiReadKeyChannel(kStream, m_kRotKeys);
    NiReadKeyChannel(kStream, m_kPosKeys);
    NiReadKeyChannel(kStream, m_kScaleKeys);
}

void NiKeyframeData::WriteBody(NiObjectStream& kStream) const
{
    NiObject::WriteBody(kStream);
    NiWriteKeyChannel(kStream, m_kRotKeys);
    NiWriteKeyChannel(kStream, m_kPosKeys);
    NiWriteKeyChannel(kStream, m_kScaleKeys);
}

bool NiKeyframeData::Matches(const NiObject* pkOther) const
{
    if (!NiObject::Matches(pkOther))
        return false;
    const NiKeyframeData* pkData = static_cast<const NiKeyframeData*>(pkOther);
    // The templates compare the type even when both arrays are empty.
    return NiRotKeysEqual(m_kRotKeys, pkData->m_kRotKeys) && NiKeyArraysEqual(m_kPosKeys, pkData->m_kPosKeys) &&
           NiKeyArraysEqual(m_kScaleKeys, pkData->m_kScaleKeys);
}

void NiKeyframeData::Describe(NiTextList& kTexts) const
{
    NiObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader(GetClassName()));
    kTexts.Add(NiDescribeUInt("m_uiNumRotKeys", GetNumRotKeys()));
    kTexts.Add(NiDescribeUInt("m_uiNumPosKeys", GetNumPosKeys()));
    kTexts.Add(NiDescribeUInt("m_uiNumScaleKeys", GetNumScaleKeys()));
}
