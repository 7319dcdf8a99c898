/*
 * Declares a named text that the object owns, from construction or SetValue until destruction.
 */
#pragma once

#include "engine/core/extra/ni_extra_data.h"

// Extra data holding one text.
class NiStringExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiStringExtraData);
    NI_DECLARE_CREATE;

public:
    explicit NiStringExtraData(const char* pcText = nullptr);
    ~NiStringExtraData() override;

    // Stores a heap copy; null clears.
    void SetValue(const char* pcText);
    // The pointer still belongs to this object, so callers must not delete it or keep it across a
    // SetValue.
    const char* GetValue() const { return m_pcString; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    char* m_pcString = nullptr;
};
