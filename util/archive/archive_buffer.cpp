/*
 * Reuses one block across requests, giving it up before allocating a larger one.
 */
#include "util/archive/archive_buffer.h"

#include <new>

bool ArchiveBuffer::Reserve(std::uint32_t n) {
    if (data && capacity >= n)
        return true;
    // This also resets borrowed; otherwise the new block would never be deleted.
    Release();
    data = new (std::nothrow) std::uint8_t[n == 0 ? 1 : n];
    if (!data)
        return false;
    capacity = n;
    return true;
}

void ArchiveBuffer::Release() {
    if (!borrowed)
        delete[] data;
    data = nullptr;
    capacity = 0;
    borrowed = false;
}
