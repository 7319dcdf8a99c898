#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A pool of records that are taken and given back very often. When the free
// list is empty a block of "growth" records is made and the growth doubles;
// blocks are freed only with the pool, newest first, each destroying its
// records. Taking removes the first free record (the last moves into its
// place); giving a record back twice keeps one copy on the free list.
template <class T>
class NiRecordPool {
public:
    explicit NiRecordPool(uint32_t uiGrowth) : m_uiGrowth(uiGrowth ? uiGrowth : 1) {}
    NiRecordPool(const NiRecordPool&) = delete;
    NiRecordPool& operator=(const NiRecordPool&) = delete;
    ~NiRecordPool()
    {
        // Newest to oldest, without recursion through the chain.
        while (m_pkNewest)
            m_pkNewest = std::move(m_pkNewest->m_pkOlder);
    }

    T* Take()
    {
        if (m_kFree.empty())
            Grow();
        T* pkRecord = m_kFree.front();
        m_kFree.front() = m_kFree.back();
        m_kFree.pop_back();
        SetFree(pkRecord, false);
        return pkRecord;
    }

    void Give(T* pkRecord)
    {
        bool* pbFree = pkRecord ? FreeFlag(pkRecord) : nullptr;
        if (!pbFree || *pbFree)
            return;
        *pbFree = true;
        m_kFree.push_back(pkRecord);
    }

    uint32_t GetFreeCount() const { return static_cast<uint32_t>(m_kFree.size()); }
    uint32_t GetGrowth() const { return m_uiGrowth; }

private:
    struct Block {
        explicit Block(uint32_t uiCount)
            : m_pkRecords(std::make_unique<T[]>(uiCount)), m_pbFree(std::make_unique<bool[]>(uiCount)),
              m_uiCount(uiCount)
        {
        }
        std::unique_ptr<T[]> m_pkRecords;
        std::unique_ptr<bool[]> m_pbFree;
        uint32_t m_uiCount;
        std::unique_ptr<Block> m_pkOlder;
    };

    void Grow()
    {
        auto pkBlock = std::make_unique<Block>(m_uiGrowth);
        m_kFree.reserve(m_kFree.size() + m_uiGrowth);
        for (uint32_t i = 0; i < m_uiGrowth; ++i) {
            pkBlock->m_pbFree[i] = true;
            m_kFree.push_back(&pkBlock->m_pkRecords[i]);
        }
        pkBlock->m_pkOlder = std::move(m_pkNewest);
        m_pkNewest = std::move(pkBlock);
        m_uiGrowth *= 2;
    }

    bool* FreeFlag(T* pkRecord) const
    {
        for (Block* pkBlock = m_pkNewest.get(); pkBlock; pkBlock = pkBlock->m_pkOlder.get()) {
            T* pkFirst = pkBlock->m_pkRecords.get();
            if (pkRecord >= pkFirst && pkRecord < pkFirst + pkBlock->m_uiCount)
                return &pkBlock->m_pbFree[pkRecord - pkFirst];
        }
        return nullptr;
    }
    void SetFree(T* pkRecord, bool bFree)
    {
        if (bool* pbFree = FreeFlag(pkRecord))
            *pbFree = bFree;
    }

    std::vector<T*> m_kFree;
    std::unique_ptr<Block> m_pkNewest;
    uint32_t m_uiGrowth;
};
