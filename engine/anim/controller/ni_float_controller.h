#pragma once

#include "engine/anim/keys/ni_float_data.h"
#include "engine/core/controller/ni_time_controller.h"

// Base of the controllers that animate one float from float keys.
class NiFloatController : public NiTimeController {
    NI_DECLARE_CLASS(NiFloatController);

public:
    NiFloatController() = default;
    ~NiFloatController() override = default;

    NiFloatData* GetFloatData() const { return m_spFloatData; }
    void SetFloatData(NiFloatData* pkData);
    // Replaces the keys (an empty data object is made first when there is
    // none) and takes the key range from the first and last key.
    void SetKeys(NiFloatKeys kKeys);
    // The keys, or null without data.
    const NiFloatKeys* GetKeys() const;

    void InsertBoundaryKeys(float fBegin, float fEnd) override;

    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

protected:
    void CopyInto(NiFloatController* pkCopy, NiCopyContext& kContext) const;
    // The keyed value at the last scaled time; false without keys.
    bool InterpolateAtScaledTime(float& fValue);

    uint32_t m_uiHint = 0;
    ObjectRef<NiFloatData> m_spFloatData;
};
