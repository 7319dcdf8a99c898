/*
 * Hands out list nodes from blocks that are freed only with the pool. Freed nodes return to a
 * shared free list, and a lock that its holder may take again guards both lists.
 */
#include "game/render/textures/list_node_pool.h"

void RecursiveLock::Lock() {
    if (!HeldByCaller()) {
        mutex_.lock();
        owner_.store(std::this_thread::get_id());
    }
    ++depth_;
}

void RecursiveLock::Unlock() {
    // A call from a thread that does not hold the lock does nothing.
    if (!HeldByCaller()) return;
    if (--depth_ == 0) {
        // The owner is cleared while the mutex is still held; doing it afterwards could erase the
        // id of the next holder.
        owner_.store(std::thread::id());
        mutex_.unlock();
    }
}

bool RecursiveLock::HeldByCaller() const { return owner_.load() == std::this_thread::get_id(); }

ListNodePool& ListNodePool::Shared() {
    static ListNodePool pool;
    return pool;
}

// Deletes whole blocks, so nodes still in use become invalid too.
ListNodePool::~ListNodePool() {
    while (blocks_ != nullptr) {
        Node* block = blocks_;
        blocks_ = block->next;
        delete[] block;
    }
}

ListNodePool::Node* ListNodePool::Allocate() {
    lock_.Lock();
    if (freeList_ == nullptr) {
        Node* block = new Node[kBlockNodes]();
        // Node 0 of each block only links the blocks for the destructor and BlockCount, leaving
        // kBlockNodes - 1 nodes to hand out.
        block[0].next = blocks_;
        blocks_ = block;
        for (std::uint32_t i = 1; i + 1 < kBlockNodes; ++i) block[i].next = &block[i + 1];
        block[kBlockNodes - 1].next = nullptr;
        freeList_ = &block[1];
    }
    Node* node = freeList_;
    freeList_ = node->next;
    *node = Node{};
    lock_.Unlock();
    return node;
}

void ListNodePool::Free(Node* node) {
    if (node == nullptr) return;
    lock_.Lock();
    node->item = nullptr;
    node->next = freeList_;
    freeList_ = node;
    lock_.Unlock();
}

std::uint32_t ListNodePool::BlockCount() {
    lock_.Lock();
    std::uint32_t count = 0;
    for (Node* block = blocks_; block != nullptr; block = block->next) ++count;
    lock_.Unlock();
    return count;
}
