#pragma once

#include <cstdint>

#include "engine/core/extra/ni_extra_data.h"

// Extra data holding a block of floats.
class NiFloatsExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiFloatsExtraData);
    NI_DECLARE_CREATE;

public:
    NiFloatsExtraData() = default;
    ~NiFloatsExtraData() override;

    // Replaces the block with a copy of count values (count 0: no block).
    void SetArray(uint32_t uiCount, const float* pValues);
    uint32_t GetSize() const { return m_uiSize; }
    const float* GetArray() const { return m_pfValue; }

    // False (nothing stored) when the index is not below the count.
    bool SetValue(uint32_t uiIndex, float fValue);
    // 0 when the index is not below the count.
    float GetValue(uint32_t uiIndex) const;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    void ReadBody(NiObjectStream& kStream) override;
    void WriteBody(NiObjectStream& kStream) const override;
    bool Matches(const NiObject* pkOther) const override;
    void Describe(NiTextList& kTexts) const override;

private:
    uint32_t m_uiSize = 0;
    float* m_pfValue = nullptr;
};
