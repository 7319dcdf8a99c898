#pragma once

#include "engine/core/controller/ni_time_controller.h"

class NiExtraData;

// Base of the controllers that animate one named extra data entry of their
// target. The entry is looked up by name whenever the target changes, after
// loading and after copying.
class NiExtraDataController : public NiTimeController {
    NI_DECLARE_CLASS(NiExtraDataController);

public:
    NiExtraDataController() = default;
    ~NiExtraDataController() override;

    const char* GetExtraDataName() const { return m_pcExtraDataName; }
    void SetExtraDataName(const char* pcName);
    NiExtraData* GetExtraData() const { return m_spExtraData; }

    void SetTarget(NiObjectNET* pkTarget) override;
    bool TargetIsValid() const override;
    bool SupportsSequences() const override;

    NI_DECLARE_STREAM;
    void AfterLinks(NiObjectStream& kStream) override;
    void FixCopy(NiCopyContext& kContext) const override;
    void Describe(NiTextList& kTexts) const override;

protected:
    void CopyInto(NiExtraDataController* pkCopy, NiCopyContext& kContext) const;
    void CacheExtraData();

    char* m_pcExtraDataName = nullptr;
    ObjectRef<NiExtraData> m_spExtraData;
};
