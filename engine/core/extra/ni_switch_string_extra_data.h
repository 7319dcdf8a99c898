#pragma once

#include <cstdint>

#include "engine/core/extra/ni_extra_data.h"
#include "engine/core/extra/ni_extra_text_block.h"

// Extra data holding a list of texts and the index of the chosen one (-1 for
// none).
class NiSwitchStringExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiSwitchStringExtraData);
    NI_DECLARE_CREATE;

public:
    NiSwitchStringExtraData() = default;
    ~NiSwitchStringExtraData() override = default;

    uint32_t GetSize() const { return m_kTexts.m_uiCount; }
    const char* GetValue(uint32_t uiIndex) const { return m_kTexts.At(uiIndex); }
    int32_t GetIndex() const { return m_iIndex; }
    void SetIndex(int32_t iIndex) { m_iIndex = iIndex; }
    // Replaces the list with copies of the texts.
    void SetArray(uint32_t uiCount, const char* const* ppcTexts) { m_kTexts.Assign(uiCount, ppcTexts); }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    NiExtraTextBlock m_kTexts;
    int32_t m_iIndex = -1;
};
