/*
 * Stores each key in one of a fixed number of singly linked chains, picked by KeyToHashIndex.
 * Lookups, insertions and removals walk that chain and compare with IsKeysEqual. Items enter
 * through NewItem and SetValue and leave through ClearValue and DeleteItem, so a derived map can
 * change hashing, equality or ownership without touching the chains. The bucket array never grows,
 * so chains lengthen as the map fills. The map takes no lock of its own, so sharing one between
 * threads needs outside locking.
 */
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/core/container/ni_node_pool.h"

// Chained hash map of word-sized keys and values (pointers or integers) with
// virtual item operations; items come from the shared node pool. Iteration
// positions are item handles; none is null.
template <class K, class V>
class NiHashMap {
public:
    struct Item {
        Item* m_pkNext;
        K m_kKey;
        V m_kValue;
    };
    // Items are built inside pool nodes of three pointers, so a key or value type too large for
    // that fails to compile.
    static_assert(sizeof(Item) <= NiNodePool::NODE_SIZE);
    using Position = Item*;

    // Zero buckets become one, because the hash takes a remainder by this number.
    explicit NiHashMap(uint32_t uiBuckets = 37) : m_uiBuckets(uiBuckets ? uiBuckets : 1)
    {
        // The trailing parentheses set every chain head to null.
        m_ppkBuckets = new Item*[m_uiBuckets]();
    }
    NiHashMap(const NiHashMap&) = delete;
    NiHashMap& operator=(const NiHashMap&) = delete;
    // ClearValue and DeleteItem are not called here, so a derived map that overrides them to
    // release something must call RemoveAll in its own destructor.
    virtual ~NiHashMap()
    {
        // Through the base's operations: a derived map is already gone.
        for (uint32_t i = 0; i < m_uiBuckets; ++i)
            while (Item* pkItem = m_ppkBuckets[i]) {
                m_ppkBuckets[i] = pkItem->m_pkNext;
                NiNodePool::Give(pkItem);
            }
        delete[] m_ppkBuckets;
    }

    uint32_t GetCount() const { return m_uiCount; }
    bool IsEmpty() const { return m_uiCount == 0; }
    uint32_t GetBucketCount() const { return m_uiBuckets; }

    // On a miss kValue is left untouched.
    bool GetAt(const K& kKey, V& kValue) const
    {
        for (Item* pkItem = m_ppkBuckets[KeyToHashIndex(kKey)]; pkItem; pkItem = pkItem->m_pkNext)
            if (IsKeysEqual(pkItem->m_kKey, kKey)) {
                kValue = pkItem->m_kValue;
                return true;
            }
        return false;
    }
    void SetAt(const K& kKey, const V& kValue)
    {
        uint32_t uiIndex = KeyToHashIndex(kKey);
        for (Item* pkItem = m_ppkBuckets[uiIndex]; pkItem; pkItem = pkItem->m_pkNext)
            if (IsKeysEqual(pkItem->m_kKey, kKey)) {
                // The old value is cleared before it is overwritten, which gives an override the
                // chance to release it. The item stays in place and the count does not change.
                ClearValue(pkItem);
                SetValue(pkItem, kKey, kValue);
                return;
            }
        Item* pkItem = NewItem();
        SetValue(pkItem, kKey, kValue);
        // New items go to the head of the chain, so within a bucket iteration meets the newest
        // first.
        pkItem->m_pkNext = m_ppkBuckets[uiIndex];
        m_ppkBuckets[uiIndex] = pkItem;
        ++m_uiCount;
    }
    bool RemoveAt(const K& kKey)
    {
        // Walking the links rather than the items lets the first item be unhooked in the same way
        // as a later one.
        for (Item** ppkLink = &m_ppkBuckets[KeyToHashIndex(kKey)]; *ppkLink; ppkLink = &(*ppkLink)->m_pkNext)
            if (IsKeysEqual((*ppkLink)->m_kKey, kKey)) {
                Item* pkItem = *ppkLink;
                *ppkLink = pkItem->m_pkNext;
                ClearValue(pkItem);
                DeleteItem(pkItem);
                --m_uiCount;
                return true;
            }
        return false;
    }
    void RemoveAll()
    {
        for (uint32_t i = 0; i < m_uiBuckets; ++i)
            while (Item* pkItem = m_ppkBuckets[i]) {
                // The head moves on first, because the link is lost once the node is given back.
                m_ppkBuckets[i] = pkItem->m_pkNext;
                ClearValue(pkItem);
                DeleteItem(pkItem);
            }
        m_uiCount = 0;
    }

    Position GetFirstPos() const { return NextNonEmpty(0); }
    // Needs a non-null position. It moves on before returning, so the caller may remove the item
    // just read, but not the one pos now names. After the last chain, bucket 36 of 37, the search
    // starts at 37 and gives null, which ends the loop.
    void GetNext(Position& pos, K& kKey, V& kValue) const
    {
        kKey = pos->m_kKey;
        kValue = pos->m_kValue;
        pos = pos->m_pkNext ? pos->m_pkNext : NextNonEmpty(KeyToHashIndex(kKey) + 1);
    }

protected:
    // The result indexes the array unchecked, so an override must stay below the bucket count and
    // give equal keys the same bucket. With 37 buckets, key 40 goes to bucket 3.
    virtual uint32_t KeyToHashIndex(const K& kKey) const
    {
        if constexpr (std::is_pointer_v<K>)
            return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(kKey) % m_uiBuckets);
        else
            return static_cast<uint32_t>(static_cast<uint64_t>(kKey) % m_uiBuckets);
    }
    virtual bool IsKeysEqual(const K& kA, const K& kB) const { return kA == kB; }
    virtual void SetValue(Item* pkItem, const K& kKey, const V& kValue)
    {
        pkItem->m_kKey = kKey;
        pkItem->m_kValue = kValue;
    }
    virtual void ClearValue(Item*) {}
    // Paired with DeleteItem: an override that allocates elsewhere must replace both, and the
    // destructor, which gives nodes straight to the pool, must then find the map empty.
    virtual Item* NewItem() { return new (NiNodePool::Take()) Item{}; }
    virtual void DeleteItem(Item* pkItem) { NiNodePool::Give(pkItem); }

private:
    Item* NextNonEmpty(uint32_t uiFrom) const
    {
        for (uint32_t i = uiFrom; i < m_uiBuckets; ++i)
            if (m_ppkBuckets[i])
                return m_ppkBuckets[i];
        return nullptr;
    }

    uint32_t m_uiBuckets;
    Item** m_ppkBuckets;
    uint32_t m_uiCount = 0;
};
