#pragma once

#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/anim/keys/ni_key_stream.h"
#include "engine/core/object/ni_object.h"

// The shared body of the single-channel key containers: one array of keys of
// one content. A data object is shared by copies of its controllers.
template <class Keys>
class NiSingleKeyData : public NiObject {
public:
    // An empty array empties the data (count 0, type 0).
    void SetKeys(Keys kKeys)
    {
        m_kKeys = std::move(kKeys);
        if (m_kKeys.IsEmpty())
            m_kKeys.Clear();
    }
    uint32_t GetNumKeys() const { return m_kKeys.GetCount(); }
    NiKeyInterp GetType() const { return m_kKeys.m_eType; }
    const Keys& GetKeys() const { return m_kKeys; }

    void InsertBoundaryKeys(float fBegin, float fEnd) { NiAddBoundaryKeys(m_kKeys, fBegin, fEnd); }

    NiObject* MakeCopy(NiCopyContext&) const override { return const_cast<NiSingleKeyData*>(this); }
    void ReadBody(NiObjectStream& kStream) override
    {
        NiObject::ReadBody(kStream);
        NiReadKeyChannel(kStream, m_kKeys);
    }
    void WriteBody(NiObjectStream& kStream) const override
    {
        NiObject::WriteBody(kStream);
        NiWriteKeyChannel(kStream, m_kKeys);
    }
    bool Matches(const NiObject* pkOther) const override
    {
        return NiObject::Matches(pkOther) &&
               NiKeyArraysEqual(m_kKeys, static_cast<const NiSingleKeyData*>(pkOther)->m_kKeys);
    }
    void Describe(NiTextList& kTexts) const override
    {
        NiObject::Describe(kTexts);
        kTexts.Add(NiDescribeHeader(GetClassName()));
        kTexts.Add(NiDescribeUInt("m_uiNumKeys", GetNumKeys()));
    }

private:
    Keys m_kKeys;
};
