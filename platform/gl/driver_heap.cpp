#include "platform/gl/driver_heap.h"

#include <malloc.h>

#include <mutex>

namespace {

// A software rasteriser takes several megabytes for a frame's vertices and
// bins and frees them once the frame is drawn. By default the C library hands
// freed memory at the top of the heap back to the system as soon as it passes
// a few hundred kilobytes, so every frame faults those pages in again: with a
// hundred creatures in view that was most of the main thread's frame. Freed
// memory up to this much stays in the process instead.
constexpr int kKeptFreeHeap = 64 << 20;
// Setting the trim threshold turns off the library's own growth of the size
// from which a block gets pages of its own; this is the largest size that
// growth reaches.
constexpr int kOwnPagesFrom = 32 << 20;

}  // namespace

void KeepDriverHeap() {
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap);
        mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    });
}
