#pragma once

#include <cstdint>

#include "engine/core/extra/ni_extra_data.h"

// Extra data holding a block of bytes.
class NiBinaryExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiBinaryExtraData);
    NI_DECLARE_CREATE;

public:
    NiBinaryExtraData() = default;
    ~NiBinaryExtraData() override;

    // Replaces the bytes with a copy (size 0: no bytes).
    void SetData(uint32_t uiSize, const void* pvData);
    uint32_t GetSize() const { return m_uiSize; }
    const char* GetData() const { return m_pcData; }
    // Reads uiSize bytes from the stream in place of the current data.
    void ReadData(NiObjectStream& kStream, uint32_t uiSize);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    char* m_pcData = nullptr;
    uint32_t m_uiSize = 0;
};
