#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// Plain pointers in list order, head first, where adding at the head, looking
// a pointer up and removing it take constant time however long the list
// grows: a light may name one node hundreds of thousands of times, a node
// carry as many lights. A pointer may be listed more than once; null is never
// listed.
template <class T>
class NiPtrRoster {
public:
    // Walks the entries from the head to the tail.
    class Iterator {
    public:
        Iterator(const std::vector<T*>& kSlots, uint32_t uiAfter) : m_pkSlots(&kSlots), m_uiAfter(uiAfter) { Skip(); }
        T* operator*() const { return (*m_pkSlots)[m_uiAfter - 1]; }
        Iterator& operator++()
        {
            --m_uiAfter;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& kOther) const { return m_uiAfter == kOther.m_uiAfter; }

    private:
        void Skip()
        {
            while (m_uiAfter > 0 && !(*m_pkSlots)[m_uiAfter - 1])
                --m_uiAfter;
        }
        const std::vector<T*>* m_pkSlots;
        // One past the slot of the current entry; 0 at the end.
        uint32_t m_uiAfter;
    };

    Iterator begin() const { return Iterator(m_kSlots, static_cast<uint32_t>(m_kSlots.size())); }
    Iterator end() const { return Iterator(m_kSlots, 0); }

    uint32_t GetSize() const { return m_uiCount; }
    bool IsEmpty() const { return m_uiCount == 0; }
    bool Contains(const T* pkEntry) const { return m_kSlotsOf.find(pkEntry) != m_kSlotsOf.end(); }
    T* GetHead() const { return m_kSlots.empty() ? nullptr : m_kSlots.back(); }

    // The entry at a position from the head, or null past the tail.
    T* GetAt(uint32_t uiIndex) const
    {
        if (uiIndex >= m_uiCount)
            return nullptr;
        if (m_kSlots.size() == m_uiCount)
            return m_kSlots[m_uiCount - 1 - uiIndex];
        for (T* pkEntry : *this) {
            if (uiIndex-- == 0)
                return pkEntry;
        }
        return nullptr;
    }

    void AddHead(T* pkEntry)
    {
        if (!pkEntry)
            return;
        m_kSlotsOf.emplace(pkEntry, static_cast<uint32_t>(m_kSlots.size()));
        m_kSlots.push_back(pkEntry);
        ++m_uiCount;
    }

    // Removes every entry of the pointer; the number removed.
    uint32_t Remove(const T* pkEntry)
    {
        const auto [kFirst, kLast] = m_kSlotsOf.equal_range(pkEntry);
        uint32_t uiRemoved = 0;
        for (auto kIter = kFirst; kIter != kLast; ++kIter, ++uiRemoved)
            m_kSlots[kIter->second] = nullptr;
        m_kSlotsOf.erase(kFirst, kLast);
        m_uiCount -= uiRemoved;
        while (!m_kSlots.empty() && !m_kSlots.back())
            m_kSlots.pop_back();
        // Packed once the holes outnumber the entries, so that each removal
        // pays for the move of about one entry.
        if (m_kSlots.size() > 2 * static_cast<std::size_t>(m_uiCount) + 16)
            Pack();
        return uiRemoved;
    }

    void Clear()
    {
        m_kSlots.clear();
        m_kSlotsOf.clear();
        m_uiCount = 0;
    }

    // Calls the function on every entry from the tail to the head.
    template <class Function>
    void ForEachFromTail(Function&& kFunction) const
    {
        for (T* pkEntry : m_kSlots) {
            if (pkEntry)
                kFunction(pkEntry);
        }
    }

private:
    void Pack()
    {
        std::vector<T*> kPacked;
        kPacked.reserve(m_uiCount);
        m_kSlotsOf.clear();
        for (T* pkEntry : m_kSlots) {
            if (pkEntry) {
                m_kSlotsOf.emplace(pkEntry, static_cast<uint32_t>(kPacked.size()));
                kPacked.push_back(pkEntry);
            }
        }
        m_kSlots = std::move(kPacked);
    }

    // Tail first, so that adding at the head appends; a removed entry leaves
    // a null hole until the slots are packed.
    std::vector<T*> m_kSlots;
    // The slots of each pointer listed.
    std::unordered_multimap<const T*, uint32_t> m_kSlotsOf;
    uint32_t m_uiCount = 0;
};
