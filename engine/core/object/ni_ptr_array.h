#pragma once

#include <cstdint>
#include <cstring>

// Growable array of plain pointers. The used size is one past the highest slot
// ever filled; the count is the number of non-null slots. Destroying the array
// frees its block and nothing the slots point to.
template <class T>
class NiPtrArray {
public:
    explicit NiPtrArray(uint32_t uiMaxSize = 0, uint32_t uiGrowBy = 1)
        : m_uiGrowBy(uiGrowBy ? uiGrowBy : 1)
    {
        SetSize(uiMaxSize);
    }
    NiPtrArray(const NiPtrArray&) = delete;
    NiPtrArray& operator=(const NiPtrArray&) = delete;
    virtual ~NiPtrArray() { delete[] m_ppBase; }

    uint32_t GetAllocatedSize() const { return m_uiMaxSize; }
    uint32_t GetSize() const { return m_uiSize; }
    uint32_t GetEffectiveSize() const { return m_uiESize; }
    uint32_t GetGrowBy() const { return m_uiGrowBy; }
    void SetGrowBy(uint32_t uiGrowBy) { m_uiGrowBy = uiGrowBy ? uiGrowBy : 1; }

    // Null for an index at or past the capacity.
    T* GetAt(uint32_t uiIndex) const { return uiIndex < m_uiMaxSize ? m_ppBase[uiIndex] : nullptr; }

    // Ignored for an index at or past the capacity.
    void SetAt(uint32_t uiIndex, T* pElement)
    {
        if (uiIndex >= m_uiMaxSize)
            return;
        if (uiIndex >= m_uiSize)
            m_uiSize = uiIndex + 1;
        if (m_ppBase[uiIndex])
            --m_uiESize;
        if (pElement)
            ++m_uiESize;
        m_ppBase[uiIndex] = pElement;
    }

    // Grows to index + grow-by slots when the index is at or past the capacity.
    void SetAtGrow(uint32_t uiIndex, T* pElement)
    {
        if (uiIndex >= m_uiMaxSize)
            SetSize(uiIndex + m_uiGrowBy);
        SetAt(uiIndex, pElement);
    }

    // Appends at the used size, growing by grow-by when full; returns the index.
    uint32_t Add(T* pElement)
    {
        uint32_t uiIndex = m_uiSize;
        SetAtGrow(uiIndex, pElement);
        return uiIndex;
    }

    // Takes the slot's pointer out (without freeing it) and returns it; null
    // at or past the used size. Emptying the last used slot lowers the used
    // size by one.
    T* RemoveAt(uint32_t uiIndex)
    {
        if (uiIndex >= m_uiSize)
            return nullptr;
        T* pElement = m_ppBase[uiIndex];
        if (pElement) {
            m_ppBase[uiIndex] = nullptr;
            --m_uiESize;
        }
        if (uiIndex == m_uiSize - 1)
            --m_uiSize;
        return pElement;
    }

    // Puts a non-null element into the first empty slot below the used size,
    // else appends it; returns the index, or -1 for a null element.
    int32_t AddFirstEmpty(T* pElement)
    {
        if (!pElement)
            return -1;
        for (uint32_t i = 0; i < m_uiSize; ++i)
            if (!m_ppBase[i]) {
                SetAt(i, pElement);
                return static_cast<int32_t>(i);
            }
        return static_cast<int32_t>(Add(pElement));
    }

    // New capacity; slots at and beyond it are dropped.
    void SetSize(uint32_t uiMaxSize)
    {
        if (uiMaxSize == m_uiMaxSize)
            return;
        T** ppNew = uiMaxSize ? new T*[uiMaxSize]() : nullptr;
        uint32_t uiKeep = uiMaxSize < m_uiSize ? uiMaxSize : m_uiSize;
        for (uint32_t i = uiKeep; i < m_uiSize; ++i)
            if (m_ppBase[i])
                --m_uiESize;
        // ppNew is null only when nothing is kept; testing both says so to
        // the compiler's null-argument check.
        if (ppNew && uiKeep)
            std::memcpy(ppNew, m_ppBase, uiKeep * sizeof(T*));
        delete[] m_ppBase;
        m_ppBase = ppNew;
        m_uiMaxSize = uiMaxSize;
        m_uiSize = uiKeep;
    }

    // Nulls the used slots; used size and count become 0.
    void RemoveAll()
    {
        for (uint32_t i = 0; i < m_uiSize; ++i)
            m_ppBase[i] = nullptr;
        m_uiSize = 0;
        m_uiESize = 0;
    }

private:
    T** m_ppBase = nullptr;
    uint32_t m_uiMaxSize = 0;
    uint32_t m_uiSize = 0;
    uint32_t m_uiESize = 0;
    uint32_t m_uiGrowBy = 1;
};
