/*
 * Evaluates float keys into one indexed element of a float-array entry, adding the index to the
 * inherited streaming and comparison.
 */
#pragma once

#include "engine/anim/controller/ni_keyed_extra_data_controller.h"
#include "engine/anim/keys/ni_float_data.h"

// Animates one element of a named float-array extra data entry.
class NiFloatsExtraDataController : public NiKeyedExtraDataController<NiFloatData> {
    NI_DECLARE_CLASS(NiFloatsExtraDataController);
    NI_DECLARE_CREATE;

public:
    NiFloatsExtraDataController() = default;
    ~NiFloatsExtraDataController() override = default;

    int32_t GetFloatsExtraDataIndex() const { return m_iFloatsExtraDataIndex; }
    // The value saved for blending is not refreshed here; it still belongs to the element used at
    // the last reset.
    void SetFloatsExtraDataIndex(int32_t iIndex) { m_iFloatsExtraDataIndex = iIndex; }

    void Update(float fTime) override;
    void BlendUpdate(float fTime, float fWeight, bool bReset) override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    bool Matches(const NiObject* pkOther) const override;
    void Describe(NiTextList& kTexts) const override;

protected:
    // Called by the template's ReadBody ahead of the data link; both hooks must handle the same
    // fields in the same order.
    void ReadOwnFields(NiObjectStream& kStream) override;
    void WriteOwnFields(NiObjectStream& kStream) const override;

private:
    // The default of -1 names no element.
    int32_t m_iFloatsExtraDataIndex = -1;
    float m_fSavedValue = 1.0f;
};
