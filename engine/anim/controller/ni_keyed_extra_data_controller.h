/*
 * Gives extra-data controllers of different key types their data object, interpolation hint and
 * stream handling. A derived class calls ValueAtScaledTime from its update and adds stream fields
 * through ReadOwnFields and WriteOwnFields, which run before the data link. Copies share the data
 * object, so key changes through one reach the others, whereas CreateSubController gives its clone
 * data of its own.
 */
#pragma once

#include <type_traits>
#include <utility>

#include "engine/anim/controller/ni_extra_data_controller.h"
#include "engine/anim/controller/ni_keyed_range.h"
#include "engine/anim/keys/ni_key_array_ops.h"
#include "engine/core/stream/ni_object_stream.h"

// The key data an extra-data controller reads (float or colour data, shared
// by copies), with its hint, link and sequence operations.
template <class Data>
class NiKeyedExtraDataController : public NiExtraDataController {
public:
    using Keys = std::remove_cvref_t<decltype(std::declval<Data>().GetKeys())>;

    Data* GetData() const { return m_spData; }
    void SetData(Data* pkData)
    {
        m_spData = pkData;
        // The hint refers to a place in the old keys, so it is cleared before the new ones are
        // interpolated.
        m_uiHint = 0;
        NiRefreshKeyRange(GetKeys(), m_fLoKeyTime, m_fHiKeyTime);
    }
    // Replaces the keys (making empty data first); the key range becomes
    // the first and last key time.
    void SetKeys(Keys kKeys)
    {
        if (!m_spData)
            m_spData = new Data;
        // Data already present is changed in place and may be shared; the hint and key range of
        // other controllers using it are not touched.
        m_spData->SetKeys(std::move(kKeys));
        m_uiHint = 0;
        NiRefreshKeyRange(GetKeys(), m_fLoKeyTime, m_fHiKeyTime);
    }
    const Keys* GetKeys() const { return m_spData ? &m_spData->GetKeys() : nullptr; }

    void InsertBoundaryKeys(float fBegin, float fEnd) override
    {
        if (m_spData)
            m_spData->InsertBoundaryKeys(fBegin, fEnd);
    }
    NiTimeController* CreateSubController(float fBegin, float fEnd, bool bLoop) override
    {
        // The cast relies on Copy returning an object of this controller's own class, as MakeCopy
        // in the derived classes does.
        auto* pkClone = static_cast<NiKeyedExtraDataController*>(Copy());
        CopyTimingTo(pkClone, fBegin, fEnd, bLoop);
        if (const Keys* pkKeys = GetKeys()) {
            // Copy leaves the clone on the same data object. It needs fresh data before SetKeys,
            // or the cut keys would replace the original's.
            pkClone->SetData(new Data);
            pkClone->SetKeys(NiExtractKeys(*pkKeys, fBegin, fEnd));
        }
        return pkClone;
    }

    void ReadBody(NiObjectStream& kStream) override
    {
        // A derived class's fields lie before the data link in the stream, so the hook must run
        // first.
        ReadOwnFields(kStream);
        kStream.ReadLink();
    }
    void ResolveLinks(NiObjectStream& kStream) override
    {
        NiExtraDataController::ResolveLinks(kStream);
        // The base class takes its links first, matching the order in which they were read.
        m_spData = kStream.NextLinkedAs<Data>("an extra-data controller's data is of the wrong class");
    }
    bool EnlistLinked(NiObjectStream& kStream) override
    {
        if (!NiExtraDataController::EnlistLinked(kStream))
            return false;
        if (m_spData)
            m_spData->EnlistLinked(kStream);
        return true;
    }
    void WriteBody(NiObjectStream& kStream) const override
    {
        WriteOwnFields(kStream);
        kStream.WriteLink(m_spData);
    }
    bool Matches(const NiObject* pkOther) const override
    {
        if (!NiExtraDataController::Matches(pkOther))
            return false;
        const Data* pkOtherData = static_cast<const NiKeyedExtraDataController*>(pkOther)->m_spData;
        // Two controllers without data match, while data on one side only is a difference.
        if (!m_spData || !pkOtherData)
            return !m_spData && !pkOtherData;
        return m_spData->Matches(pkOtherData);
    }

protected:
    // The body fields before the data link.
    virtual void ReadOwnFields(NiObjectStream& kStream) { NiExtraDataController::ReadBody(kStream); }
    // An override has to write the base body itself and keep the field order of ReadOwnFields.
    virtual void WriteOwnFields(NiObjectStream& kStream) const { NiExtraDataController::WriteBody(kStream); }

    void CopyInto(NiKeyedExtraDataController* pkCopy, NiCopyContext& kContext) const
    {
        NiExtraDataController::CopyInto(pkCopy, kContext);
        // Only the reference is copied; the hint stays at 0 because each copy follows its own
        // time.
        pkCopy->m_spData = m_spData;
    }
    // The keyed value at the last scaled time, or false without keys.
    template <class Value>
    bool ValueAtScaledTime(Value& kValue)
    {
        const Keys* pkKeys = GetKeys();
        // The output keeps its old content on failure, so callers write it to the entry only when
        // this returns true.
        if (!pkKeys || pkKeys->IsEmpty())
            return false;
        kValue = NiInterpKeys(m_fLastScaledTime, *pkKeys, m_uiHint);
        return true;
    }

    // Belongs to the present keys only, so whatever replaces them must set it back to 0.
    uint32_t m_uiHint = 0;
    ObjectRef<Data> m_spData;
};
