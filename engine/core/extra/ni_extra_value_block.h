#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/core/object/ni_describe.h"
#include "engine/core/stream/ni_object_stream.h"

// A block of owned numbers as the number-list extra data keep it: a count and
// a block of that many values (count 0 means no block).
template <class T>
struct NiExtraValueBlock {
    uint32_t m_uiSize = 0;
    T* m_pValues = nullptr;

    NiExtraValueBlock() = default;
    NiExtraValueBlock(const NiExtraValueBlock&) = delete;
    NiExtraValueBlock& operator=(const NiExtraValueBlock&) = delete;
    ~NiExtraValueBlock() { delete[] m_pValues; }

    // Replaces the block with a copy of count values (none when the count is
    // 0 or the values are null).
    void Assign(uint32_t uiCount, const T* pValues)
    {
        delete[] m_pValues;
        m_pValues = nullptr;
        m_uiSize = 0;
        if (uiCount == 0 || !pValues)
            return;
        m_pValues = new T[uiCount];
        for (uint32_t i = 0; i < uiCount; ++i)
            m_pValues[i] = pValues[i];
        m_uiSize = uiCount;
    }

    // 0 when the index is not below the count.
    T At(uint32_t uiIndex) const { return uiIndex < m_uiSize ? m_pValues[uiIndex] : T(0); }

    // False (nothing stored) when the index is not below the count.
    bool Put(uint32_t uiIndex, T value)
    {
        if (uiIndex >= m_uiSize)
            return false;
        m_pValues[uiIndex] = value;
        return true;
    }

    bool Equals(const NiExtraValueBlock& kOther) const
    {
        if (m_uiSize != kOther.m_uiSize || (m_pValues == nullptr) != (kOther.m_pValues == nullptr))
            return false;
        for (uint32_t i = 0; i < m_uiSize; ++i)
            if (m_pValues[i] != kOther.m_pValues[i])
                return false;
        return true;
    }

    // u32 count then count values; no block when the count is 0 or unreadable.
    void Read(NiObjectStream& kStream)
    {
        Assign(0, nullptr);
        uint32_t uiCount = 0;
        if (!kStream.ReadCount(uiCount, 4) || uiCount == 0)
            return;
        m_pValues = new T[uiCount];
        m_uiSize = uiCount;
        for (uint32_t i = 0; i < uiCount; ++i)
            kStream.Read(m_pValues[i]);
    }

    void Write(NiObjectStream& kStream) const
    {
        kStream.Write(m_uiSize);
        for (uint32_t i = 0; i < m_uiSize; ++i)
            kStream.Write(m_pValues[i]);
    }

    // The count, then a line "pcName[i]" per value made by pfDescribe.
    void Describe(NiTextList& kTexts, const char* pcName, char* (*pfDescribe)(const char*, T)) const
    {
        kTexts.Add(NiDescribeUInt("m_uiSize", m_uiSize));
        for (uint32_t i = 0; i < m_uiSize; ++i) {
            char acName[32];
            std::snprintf(acName, sizeof(acName), "%s[%u]", pcName, i);
            kTexts.Add(pfDescribe(acName, m_pValues[i]));
        }
    }
};
