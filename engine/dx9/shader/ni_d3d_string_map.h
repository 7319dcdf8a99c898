#pragma once

#include <cstring>

#include "engine/core/container/ni_hash_map.h"
#include "engine/core/object/ni_text.h"

// The shader framework's text-keyed hash maps: h = 33h + c over the key's
// characters taken as signed bytes (wrapping as 32 bits), the bucket is h
// modulo the bucket count, keys compare exactly. With bCopyKeys the map keeps
// its own copy of every key; otherwise the key text must outlive its item.
template <class V>
class NiD3DStringMap : public NiHashMap<const char*, V> {
    using Base = NiHashMap<const char*, V>;

public:
    NiD3DStringMap(uint32_t uiBuckets, bool bCopyKeys) : Base(uiBuckets), m_bCopyKeys(bCopyKeys) {}
    ~NiD3DStringMap() override { Base::RemoveAll(); }

    static uint32_t Hash(const char* pcKey)
    {
        uint32_t uiHash = 0;
        for (const char* pc = pcKey; *pc; ++pc)
            uiHash = 33u * uiHash + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*pc)));
        return uiHash;
    }

protected:
    using typename Base::Item;

    uint32_t KeyToHashIndex(const char* const& pcKey) const override
    {
        return Hash(pcKey) % this->GetBucketCount();
    }
    bool IsKeysEqual(const char* const& pcA, const char* const& pcB) const override
    {
        return std::strcmp(pcA, pcB) == 0;
    }
    void SetValue(Item* pkItem, const char* const& pcKey, const V& kValue) override
    {
        if (pkItem->m_kKey != pcKey)
            pkItem->m_kKey = m_bCopyKeys ? NiCopyText(pcKey) : pcKey;
        pkItem->m_kValue = kValue;
    }
    void ClearValue(Item* pkItem) override
    {
        if (m_bCopyKeys && pkItem->m_kKey) {
            delete[] pkItem->m_kKey;
            pkItem->m_kKey = nullptr;
        }
    }

private:
    bool m_bCopyKeys;
};
