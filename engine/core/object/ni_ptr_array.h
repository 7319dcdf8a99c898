#pragma once

#include <cstdint>
#include <type_traits>

// How a pointer array holds what its slots point to: plainly (NiPtrArray),
// or with one counted reference per non-null slot (NiRefPtrArray), gained
// when the pointer is put in and released when it is overwritten, cut off,
// removed or the array is destroyed.
struct NiPlainSlots {
    template <class T>
    static void Hold(T*)
    {
    }
    template <class T>
    static void Drop(T*)
    {
    }
};

// T is an NiCountedObject or a class derived from it.
struct NiCountedSlots {
    template <class T>
    static void Hold(T* pkObject)
    {
        pkObject->IncRefCount();
    }
    template <class T>
    static void Drop(T* pkObject)
    {
        pkObject->DecRefCount();
    }
};

// Growable array of pointers. The used size is one past the highest slot
// ever filled; the count is the number of non-null slots. Destroying the array
// frees its block; plain slots leave what they point to alone.
template <class T, class Slots = NiPlainSlots>
class NiPtrArray {
public:
    explicit NiPtrArray(uint32_t uiMaxSize = 0, uint32_t uiGrowBy = 1)
        : m_uiGrowBy(uiGrowBy ? uiGrowBy : 1)
    {
        SetSize(uiMaxSize);
    }
    NiPtrArray(const NiPtrArray&) = delete;
    NiPtrArray& operator=(const NiPtrArray&) = delete;
    virtual ~NiPtrArray() { SetSize(0); }

    uint32_t GetAllocatedSize() const { return m_uiMaxSize; }
    uint32_t GetSize() const { return m_uiSize; }
    uint32_t GetEffectiveSize() const { return m_uiESize; }
    uint32_t GetGrowBy() const { return m_uiGrowBy; }
    void SetGrowBy(uint32_t uiGrowBy) { m_uiGrowBy = uiGrowBy ? uiGrowBy : 1; }

    // Null for an index at or past the capacity.
    T* GetAt(uint32_t uiIndex) const { return uiIndex < m_uiMaxSize ? m_ppBase[uiIndex] : nullptr; }

    // Ignored for an index at or past the capacity. The new element is held
    // before the old one is dropped.
    void SetAt(uint32_t uiIndex, T* pElement)
    {
        if (uiIndex >= m_uiMaxSize)
            return;
        if (uiIndex >= m_uiSize)
            m_uiSize = uiIndex + 1;
        T* pOld = m_ppBase[uiIndex];
        if (pOld == pElement)
            return;
        if (pElement) {
            Slots::Hold(pElement);
            ++m_uiESize;
        }
        m_ppBase[uiIndex] = pElement;
        if (pOld) {
            --m_uiESize;
            Slots::Drop(pOld);
        }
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
    // size by one. Only plain slots: a counted one would hand out a pointer
    // whose reference is gone.
    T* RemoveAt(uint32_t uiIndex)
        requires std::is_same_v<Slots, NiPlainSlots>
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

    // New capacity: the slots at and beyond it are dropped, then the kept ones
    // move to a block of that many slots; 0 frees the block.
    void SetSize(uint32_t uiMaxSize)
    {
        if (uiMaxSize == m_uiMaxSize)
            return;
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
                Slots::Drop(ppOld[i]);
            }
        }
        delete[] ppOld;
    }

    // Empties the used slots; used size and count become 0.
    void RemoveAll()
    {
        uint32_t uiSize = m_uiSize;
        m_uiSize = 0;
        m_uiESize = 0;
        for (uint32_t i = 0; i < uiSize; ++i) {
            T* pOld = m_ppBase[i];
            m_ppBase[i] = nullptr;
            if (pOld)
                Slots::Drop(pOld);
        }
    }

private:
    T** m_ppBase = nullptr;
    uint32_t m_uiMaxSize = 0;
    uint32_t m_uiSize = 0;
    uint32_t m_uiESize = 0;
    uint32_t m_uiGrowBy = 1;
};

// The counted kind, named as its holders use it.
template <class T>
using NiRefPtrArray = NiPtrArray<T, NiCountedSlots>;
