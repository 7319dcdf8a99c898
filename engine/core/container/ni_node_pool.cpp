/*
 * Hands out fixed-size nodes from one linked free list. Take adds a block when the list is empty
 * and pops the head; Give pushes a node back. Blocks are kept for good, so memory once obtained
 * serves later nodes but is not returned to the system.
 */
#include "engine/core/container/ni_node_pool.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The link lives in the first bytes of the free node itself, so the list needs no extra memory.
struct FreeNode {
    FreeNode* m_pkNext;
};

struct Pool {
    std::recursive_mutex m_kLock;
    FreeNode* m_pkFree = nullptr;
    size_t m_uiFree = 0;
    std::vector<std::unique_ptr<unsigned char[]>> m_kBlocks;
};

Pool& ThePool()
{
    // Never destroyed: maps and lists of static objects may give nodes back
    // during exit.
    static Pool* s_pkPool = new Pool;
    return *s_pkPool;
}

}  // namespace

void* NiNodePool::Take()
{
    Pool& kPool = ThePool();
    std::lock_guard kGuard(kPool.m_kLock);
    if (!kPool.m_pkFree) {
        auto pucBlock = std::make_unique<unsigned char[]>(NODE_SIZE * BLOCK_NODES);
        for (size_t i = 0; i < BLOCK_NODES; ++i) {
            auto* pkNode = reinterpret_cast<FreeNode*>(pucBlock.get() + i * NODE_SIZE);
            pkNode->m_pkNext = kPool.m_pkFree;
            kPool.m_pkFree = pkNode;
        }
        kPool.m_uiFree += BLOCK_NODES;
        // Moving the unique_ptr does not move the block, so the node addresses already on the list
        // stay valid.
        kPool.m_kBlocks.push_back(std::move(pucBlock));
    }
    FreeNode* pkNode = kPool.m_pkFree;
    kPool.m_pkFree = pkNode->m_pkNext;
    --kPool.m_uiFree;
    // Clearing waits until the link has been read, since it wipes it.
    std::memset(static_cast<void*>(pkNode), 0, NODE_SIZE);
    return pkNode;
}

// Accepts null. Otherwise the node must come from Take and be given back once; a second time would
// put it on the list twice.
void NiNodePool::Give(void* pvNode)
{
    if (!pvNode)
        return;
    Pool& kPool = ThePool();
    std::lock_guard kGuard(kPool.m_kLock);
    std::memset(pvNode, 0, NODE_SIZE);
    auto* pkNode = static_cast<FreeNode*>(pvNode);
    pkNode->m_pkNext = kPool.m_pkFree;
    kPool.m_pkFree = pkNode;
    ++kPool.m_uiFree;
}

size_t NiNodePool::FreeCount()
{
    Pool& kPool = ThePool();
    std::lock_guard kGuard(kPool.m_kLock);
    return kPool.m_uiFree;
}
