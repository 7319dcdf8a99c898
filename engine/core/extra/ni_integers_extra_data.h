#pragma once

#include <cstdint>

#include "engine/core/extra/ni_extra_data.h"

// Extra data holding a block of signed 32-bit integers.
class NiIntegersExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiIntegersExtraData);
    NI_DECLARE_CREATE;

public:
    NiIntegersExtraData() = default;
    ~NiIntegersExtraData() override;

    // Replaces the block with a copy of count values (count 0: no block).
    void SetArray(uint32_t uiCount, const int32_t* pValues);
    uint32_t GetSize() const { return m_uiSize; }
    const int32_t* GetArray() const { return m_piValue; }

    // 0 when the index is not below the count.
    int32_t GetValue(uint32_t uiIndex) const { return uiIndex < m_uiSize ? m_piValue[uiIndex] : 0; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void ReadBody(NiObjectStream& kStream) override;
    void WriteBody(NiObjectStream& kStream) const override;
    bool Matches(const NiObject* pkOther) const override;
    void Describe(NiTextList& kTexts) const override;

private:
    uint32_t m_uiSize = 0;
    int32_t* m_piValue = nullptr;
};
