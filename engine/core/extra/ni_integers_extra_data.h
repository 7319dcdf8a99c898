#pragma once

#include <cstdint>

#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/extra/ni_extra_value_block.h"

// Extra data holding a block of signed 32-bit integers.
class NiIntegersExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiIntegersExtraData);
    NI_DECLARE_CREATE;

public:
    NiIntegersExtraData() = default;
    ~NiIntegersExtraData() override = default;

    // Replaces the block with a copy of count values (count 0: no block).
    void SetArray(uint32_t uiCount, const int32_t* pValues) { m_kValues.Assign(uiCount, pValues); }
    uint32_t GetSize() const { return m_kValues.m_uiSize; }
    const int32_t* GetArray() const { return m_kValues.m_pValues; }

    // 0 when the index is not below the count.
    int32_t GetValue(uint32_t uiIndex) const { return m_kValues.At(uiIndex); }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    NiExtraValueBlock<int32_t> m_kValues;
};
