#pragma once

#include <cstdint>

// Growable array of counted pointers: every non-null slot holds one reference,
// released when the slot is overwritten, cut off or the array is destroyed.
// T is an NiCountedObject or a class derived from it.
template <class T>
class NiRefPtrArray {
public:
    explicit NiRefPtrArray(uint32_t uiMaxSize = 0, uint32_t uiGrowBy = 1)
        : m_uiGrowBy(uiGrowBy ? uiGrowBy : 1)
    {
        Resize(uiMaxSize);
    }
    NiRefPtrArray(const NiRefPtrArray&) = delete;
    NiRefPtrArray& operator=(const NiRefPtrArray&) = delete;
    virtual ~NiRefPtrArray() { Resize(0); }

    uint32_t GetAllocatedSize() const { return m_uiMaxSize; }
    uint32_t GetSize() const { return m_uiSize; }
    uint32_t GetEffectiveSize() const { return m_uiESize; }

    T* GetAt(uint32_t uiIndex) const { return uiIndex < m_uiMaxSize ? m_ppBase[uiIndex] : nullptr; }

    // Ignored for an index at or past the capacity. The new object gains its
    // reference before the old one is released.
    void Put(uint32_t uiIndex, T* pkObject)
    {
        if (uiIndex >= m_uiMaxSize)
            return;
        if (uiIndex >= m_uiSize)
            m_uiSize = uiIndex + 1;
        T* pkOld = m_ppBase[uiIndex];
        if (pkOld == pkObject)
            return;
        if (pkObject) {
            pkObject->IncRefCount();
            ++m_uiESize;
        }
        m_ppBase[uiIndex] = pkObject;
        if (pkOld) {
            --m_uiESize;
            pkOld->DecRefCount();
        }
    }

    // Appends at the used size, growing by grow-by when full; returns the index.
    uint32_t Add(T* pkObject)
    {
        uint32_t uiIndex = m_uiSize;
        if (uiIndex >= m_uiMaxSize)
            Resize(uiIndex + m_uiGrowBy);
        Put(uiIndex, pkObject);
        return uiIndex;
    }

    // Releases every slot below the used size; used size and count become 0.
    void Clear()
    {
        uint32_t uiSize = m_uiSize;
        m_uiSize = 0;
        m_uiESize = 0;
        for (uint32_t i = 0; i < uiSize; ++i) {
            T* pkOld = m_ppBase[i];
            m_ppBase[i] = nullptr;
            if (pkOld)
                pkOld->DecRefCount();
        }
    }

    // Releases the slots at and beyond n, then moves the kept ones to a block
    // of n slots; 0 frees the block.
    void Resize(uint32_t uiMaxSize)
    {
        T** ppOld = m_ppBase;
        uint32_t uiOldSize = m_uiSize;
        uint32_t uiKeep = uiMaxSize < uiOldSize ? uiMaxSize : uiOldSize;
        T** ppNew = uiMaxSize ? new T*[uiMaxSize]() : nullptr;
        for (uint32_t i = 0; i < uiKeep; ++i)
            ppNew[i] = ppOld[i];
        m_ppBase = ppNew;
        m_uiMaxSize = uiMaxSize;
        m_uiSize = uiKeep;
        for (uint32_t i = uiKeep; i < uiOldSize; ++i) {
            if (ppOld[i]) {
                --m_uiESize;
                ppOld[i]->DecRefCount();
            }
        }
        delete[] ppOld;
    }

private:
    T** m_ppBase = nullptr;
    uint32_t m_uiMaxSize = 0;
    uint32_t m_uiSize = 0;
    uint32_t m_uiESize = 0;
    uint32_t m_uiGrowBy = 1;
};
