#pragma once

#include <cstdint>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A lock that its owning thread may take again; an unlock from a thread that
// does not hold it does nothing.
class RecursiveLock {
public:
    void Lock();
    void Unlock();
    bool HeldByCaller() const;

private:
    std::mutex mutex_;
    std::atomic<std::thread::id> owner_;
    int depth_ = 0;
};

// The shared pool of three-word list nodes of the name maps: nodes come from
// a free list refilled 2047 at a time from blocks of 2048 (the first node of
// a block links the blocks), so building and tearing down maps does not reach
// the general allocator per node. Blocks are kept until the process ends.
class ListNodePool {
public:
    struct Node {
        Node* next;
        void* item;
        void* value;
    };
    static constexpr std::uint32_t kBlockNodes = 2048;

    static ListNodePool& Shared();

    // A zeroed node.
    Node* Allocate();
    void Free(Node* node);
    std::uint32_t BlockCount();

private:
    ListNodePool() = default;
    ~ListNodePool();

    RecursiveLock lock_;
    Node* freeList_ = nullptr;
    Node* blocks_ = nullptr;
};
