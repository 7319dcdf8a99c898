#pragma once

#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/extra/ni_extra_text_block.h"

// Extra data holding a list of texts.
class NiStringsExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiStringsExtraData);
    NI_DECLARE_CREATE;

public:
    NiStringsExtraData() = default;
    ~NiStringsExtraData() override = default;

    uint32_t GetSize() const { return m_kTexts.m_uiCount; }
    // Null past the count.
    const char* GetValue(uint32_t uiIndex) const { return m_kTexts.At(uiIndex); }
    // Replaces the list with copies of the texts.
    void SetArray(uint32_t uiCount, const char* const* ppcTexts) { m_kTexts.Assign(uiCount, ppcTexts); }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    NiExtraTextBlock m_kTexts;
};
