#pragma once

#include <cstddef>

// The process-wide free list of container nodes shared by every hash map and
// pointer list: every item and list node has the size of three pointers. It
// is refilled in blocks when empty and guarded by its own recursive lock. A
// node taken is zeroed; a node given back is cleared.
class NiNodePool {
public:
    enum : size_t { NODE_SIZE = 3 * sizeof(void*), BLOCK_NODES = 128 };

    static void* Take();
    static void Give(void* pvNode);
    // Nodes on the free list (tests and diagnostics).
    static size_t FreeCount();
};
