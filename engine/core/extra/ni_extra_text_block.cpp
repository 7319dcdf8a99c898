/*
 * Manages a counted array of owned strings through copying, comparing, loading and saving. Assign
 * and Read both free the old block first and leave a zero count with a null pointer when there is
 * nothing to store, so the loops can rely on the count alone.
 */
#include "engine/core/extra/ni_extra_text_block.h"

#include <cstdio>

#include "engine/core/object/ni_text.h"
#include "engine/core/stream/ni_object_stream.h"

void NiExtraTextBlock::Free()
{
    for (uint32_t i = 0; i < m_uiCount; ++i)
        delete[] m_ppcTexts[i];
    delete[] m_ppcTexts;
    m_ppcTexts = nullptr;
    m_uiCount = 0;
}

void NiExtraTextBlock::Assign(uint32_t uiCount, const char* const* ppcTexts)
{
    // The old texts go before the new ones are copied, so ppcTexts must not point into this same
    // block.
    Free();
    if (uiCount == 0 || !ppcTexts)
        return;
    m_ppcTexts = new char*[uiCount]();
    m_uiCount = uiCount;
    for (uint32_t i = 0; i < uiCount; ++i)
        m_ppcTexts[i] = NiCopyText(ppcTexts[i]);
}

void NiExtraTextBlock::CopyFrom(const NiExtraTextBlock& kSource) { Assign(kSource.m_uiCount, kSource.m_ppcTexts); }

bool NiExtraTextBlock::Equals(const NiExtraTextBlock& kOther) const
{
    if (m_uiCount != kOther.m_uiCount)
        return false;
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        if (!NiSameText(m_ppcTexts[i], kOther.m_ppcTexts[i]))
            return false;
    }
    return true;
}

void NiExtraTextBlock::Read(NiObjectStream& kStream)
{
    Free();
    uint32_t uiCount = 0;
    if (!kStream.ReadCount(uiCount, 4) || uiCount == 0)
        return;
    // The parentheses zero the entries, so Free can delete each slot even if no string was read
    // into it.
    m_ppcTexts = new char*[uiCount]();
    m_uiCount = uiCount;
    for (uint32_t i = 0; i < uiCount; ++i)
        kStream.ReadString(m_ppcTexts[i]);
}

void NiExtraTextBlock::Write(NiObjectStream& kStream) const
{
    kStream.Write(m_uiCount);
    for (uint32_t i = 0; i < m_uiCount; ++i)
        kStream.WriteString(m_ppcTexts[i]);
}

void NiExtraTextBlock::Describe(NiTextList& kTexts) const
{
    kTexts.Add(NiDescribeUInt("m_uiSize", m_uiCount));
    for (uint32_t i = 0; i < m_uiCount; ++i) {
        char acName[32];
        // The longest label, m_ppcValue[4294967295], takes 22 characters plus the terminator, so
        // it fits in 32.
        std::snprintf(acName, sizeof(acName), "m_ppcValue[%u]", i);
        kTexts.Add(NiDescribeText(acName, m_ppcTexts[i]));
    }
}
