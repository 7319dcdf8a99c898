/*
 * Sub-allocates vertex data of one format from managed buffers. Allocate takes the first listed
 * chunk with enough room at its end, or creates a chunk, and places the range at the high-water
 * mark. Free returns the bytes, but they can be used again only once the mark moves down, so a
 * hole below a live range stays idle. The free list is sorted by end space, so a chunk has to be
 * taken out and put back whenever that space changes.
 */
#include "engine/dx9/geometry/ni_dx9_vertex_pool.h"

#include <algorithm>

NiDX9VertexPool::NiDX9VertexPool(IDirect3DDevice9* pkDevice, uint32_t uiFVF, uint32_t uiOptions)
    : m_spDevice(pkDevice), m_uiFVF(uiFVF), m_uiOptions(uiOptions)
{
}

NiDX9VertexPool::~NiDX9VertexPool()
{
    for (NiDX9VertexChunk* pkChunk : m_kChunks) {
        if (!pkChunk)
            continue;
        // Records can outlive the pool. Clearing their chunk lets a later Free just delete the
        // record without touching a destroyed chunk.
        for (NiDX9StreamRecord* pkRecord : pkChunk->m_kAllocations)
            if (pkRecord) {
                pkRecord->m_pkChunk = nullptr;
                pkRecord->m_pkBuffer = nullptr;
            }
        delete pkChunk;
    }
}

void NiDX9VertexPool::InsertFree(NiDX9VertexChunk* pkChunk)
{
    auto it = std::find_if(m_kFreeList.begin(), m_kFreeList.end(),
                           [pkChunk](const NiDX9VertexChunk* pk) { return pk->m_uiFreeAtEnd > pkChunk->m_uiFreeAtEnd; });
    m_kFreeList.insert(it, pkChunk);
}

void NiDX9VertexPool::RemoveFree(NiDX9VertexChunk* pkChunk)
{
    auto it = std::find(m_kFreeList.begin(), m_kFreeList.end(), pkChunk);
    if (it != m_kFreeList.end())
        m_kFreeList.erase(it);
}

NiDX9StreamRecord* NiDX9VertexPool::Allocate(uint32_t uiBytes, bool bNewChunk)
{
    NiDX9VertexChunk* pkChunk = nullptr;
    if (!bNewChunk) {
        // Ascending order makes the first fit the tightest: with 200 and 5000 bytes free, a
        // request for 1000 takes the second chunk.
        auto it = std::find_if(m_kFreeList.begin(), m_kFreeList.end(),
                               [uiBytes](const NiDX9VertexChunk* pk) { return pk->m_uiFreeAtEnd >= uiBytes; });
        if (it != m_kFreeList.end()) {
            pkChunk = *it;
            m_kFreeList.erase(it);
        }
    }
    if (!pkChunk) {
        // A request for 1000 bytes gets a 65536-byte buffer and one for 100000 gets exactly that;
        // OPTION_EXACT drops the minimum.
        uint32_t uiSize = (m_uiOptions & OPTION_EXACT) ? uiBytes : std::max<uint32_t>(uiBytes, CHUNK_SIZE);
        IDirect3DVertexBuffer9* pkBuffer = nullptr;
        if (FAILED(m_spDevice->CreateVertexBuffer(uiSize, D3DUSAGE_WRITEONLY, m_uiFVF, D3DPOOL_MANAGED, &pkBuffer,
                                                  nullptr)))
            return nullptr;
        pkChunk = new NiDX9VertexChunk;
        pkChunk->m_pkPool = this;
        pkChunk->m_spBuffer.Adopt(pkBuffer);
        pkChunk->m_uiSize = uiSize;
        pkChunk->m_uiFreeAtEnd = uiSize;
        pkChunk->m_uiTotalFree = uiSize;
        auto itEmpty = std::find(m_kChunks.begin(), m_kChunks.end(), nullptr);
        if (itEmpty != m_kChunks.end())
            *itEmpty = pkChunk;
        else
            m_kChunks.push_back(pkChunk);
    }
    auto* pkRecord = new NiDX9StreamRecord;
    pkRecord->m_pkChunk = pkChunk;
    pkRecord->m_pkBuffer = pkChunk->m_spBuffer.Get();
    pkRecord->m_uiOffset = pkChunk->m_uiHighWater;
    pkRecord->m_uiSize = uiBytes;
    pkChunk->m_uiHighWater += uiBytes;
    pkChunk->m_uiFreeAtEnd -= uiBytes;
    pkChunk->m_uiTotalFree -= uiBytes;
    pkRecord->m_uiIndex = static_cast<uint32_t>(pkChunk->m_kAllocations.size());
    pkChunk->m_kAllocations.push_back(pkRecord);
    // A chunk with 128 bytes or fewer at its end stays off the list, which keeps searches short.
    if (pkChunk->m_uiFreeAtEnd > MIN_FREE)
        InsertFree(pkChunk);
    return pkRecord;
}

void NiDX9VertexPool::Release(NiDX9VertexChunk* pkChunk)
{
    RemoveFree(pkChunk);
    // The slot is nulled and not erased, so that Allocate can fill it again.
    std::replace(m_kChunks.begin(), m_kChunks.end(), pkChunk, static_cast<NiDX9VertexChunk*>(nullptr));
    delete pkChunk;
}

void NiDX9VertexPool::Free(NiDX9StreamRecord* pkRecord)
{
    NiDX9VertexChunk* pkChunk = pkRecord->m_pkChunk;
    if (!pkChunk) {
        delete pkRecord;
        return;
    }
    NiDX9VertexPool* pkPool = pkChunk->m_pkPool;
    pkChunk->m_uiTotalFree += pkRecord->m_uiSize;
    auto& kAllocations = pkChunk->m_kAllocations;
    // The record must still be in the list, so each one may be freed only once.
    kAllocations.erase(std::find(kAllocations.begin(), kAllocations.end(), pkRecord));
    uint32_t uiEnd = pkRecord->m_uiOffset + pkRecord->m_uiSize;
    delete pkRecord;
    // With ranges ending at 1000, 1500 and 1800, freeing the middle one leaves the mark at 1800.
    // Freeing the last one next rescans the survivors and drops the mark to 1000.
    if (uiEnd == pkChunk->m_uiHighWater) {
        uint32_t uiHigh = 0;
        for (const NiDX9StreamRecord* pk : kAllocations)
            uiHigh = std::max(uiHigh, pk->m_uiOffset + pk->m_uiSize);
        pkChunk->m_uiHighWater = uiHigh;
    }
    uint32_t uiOldFree = pkChunk->m_uiFreeAtEnd;
    pkChunk->m_uiFreeAtEnd = pkChunk->m_uiSize - pkChunk->m_uiHighWater;
    // No live range is left. Release deletes the chunk, so nothing may use it afterwards.
    if (pkChunk->m_uiTotalFree == pkChunk->m_uiSize) {
        pkPool->Release(pkChunk);
        return;
    }
    if (pkChunk->m_uiFreeAtEnd != uiOldFree) {
        pkPool->RemoveFree(pkChunk);
        if (pkChunk->m_uiFreeAtEnd > MIN_FREE)
            pkPool->InsertFree(pkChunk);
    }
}
