/*
 * Replaces the global operator new with one that counts each request before calling malloc;
 * default array new forwards here and is counted too.
 */
#include "bench/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> guiAllocations{0};

}  // namespace

uint64_t AllocationCount() { return guiAllocations.load(); }

void* operator new(std::size_t uiSize)
{
    guiAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory, so size 0 requests 1
    // byte.
    if (void* pv = std::malloc(uiSize ? uiSize : 1))
        return pv;
    throw std::bad_alloc();
}

// The replaced operator new allocates with malloc, so free is its match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* pv) noexcept { std::free(pv); }
void operator delete(void* pv, std::size_t) noexcept { std::free(pv); }
