#pragma once

#include "engine/core/object/ni_object.h"

// A small named value attached to a named object. The factory creates plain
// instances for old files, whose bytes become an NiBinaryExtraData.
class NiExtraData : public NiObject {
    NI_DECLARE_CLASS(NiExtraData);
    NI_DECLARE_CREATE;

public:
    NiExtraData() = default;
    ~NiExtraData() override;

    // A null or empty text leaves the extra data unnamed.
    void SetName(const char* pcName);
    const char* GetName() const { return m_pcName; }

    // While an old file loads: the next extra data of its owner's chain.
    NiExtraData* TakeOldChainNext();

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

protected:
    void CopyInto(NiExtraData* pkCopy, NiCopyContext& kContext) const;
    // True when the other object is of this object's class (values are then
    // compared by the value classes).
    bool SameClass(const NiObject* pkOther) const;

private:
    char* m_pcName = nullptr;
    NiExtraData* m_pkOldChainNext = nullptr;
};
