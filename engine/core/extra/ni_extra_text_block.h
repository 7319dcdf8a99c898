#pragma once

#include <cstdint>

#include "engine/core/object/ni_describe.h"

class NiObjectStream;

// A block of owned heap texts as the list-valued extra data keep it: a count
// and a block of that many texts (entries may be null; count 0 means no
// block).
struct NiExtraTextBlock {
    uint32_t m_uiCount = 0;
    char** m_ppcTexts = nullptr;

    NiExtraTextBlock() = default;
    NiExtraTextBlock(const NiExtraTextBlock&) = delete;
    NiExtraTextBlock& operator=(const NiExtraTextBlock&) = delete;
    ~NiExtraTextBlock() { Free(); }

    void Free();
    // Replaces the block with copies of the texts (none when the count is 0
    // or the texts are null).
    void Assign(uint32_t uiCount, const char* const* ppcTexts);
    void CopyFrom(const NiExtraTextBlock& kSource);
    // Null past the count.
    const char* At(uint32_t uiIndex) const { return uiIndex < m_uiCount ? m_ppcTexts[uiIndex] : nullptr; }
    bool Equals(const NiExtraTextBlock& kOther) const;
    // u32 count then count strings.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream) const;
    void Describe(NiTextList& kTexts) const;
};
