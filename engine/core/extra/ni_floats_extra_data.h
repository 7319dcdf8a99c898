#pragma once

#include <cstdint>

#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/extra/ni_extra_value_block.h"

// Extra data holding a block of floats.
class NiFloatsExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiFloatsExtraData);
    NI_DECLARE_CREATE;

public:
    NiFloatsExtraData() = default;
    ~NiFloatsExtraData() override = default;

    // Replaces the block with a copy of count values (count 0: no block).
    void SetArray(uint32_t uiCount, const float* pValues) { m_kValues.Assign(uiCount, pValues); }
    uint32_t GetSize() const { return m_kValues.m_uiSize; }
    const float* GetArray() const { return m_kValues.m_pValues; }

    // False (nothing stored) when the index is not below the count.
    bool SetValue(uint32_t uiIndex, float fValue) { return m_kValues.Put(uiIndex, fValue); }
    // 0 when the index is not below the count.
    float GetValue(uint32_t uiIndex) const { return m_kValues.At(uiIndex); }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    NiExtraValueBlock<float> m_kValues;
};
