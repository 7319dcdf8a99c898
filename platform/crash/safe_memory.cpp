/*
 * Asks the kernel to copy between two ranges of this same process; a short count means failure,
 * though out may already be partly written.
 */
#include "platform/crash/safe_memory.h"

#include <sys/uio.h>
#include <unistd.h>

bool SafeReadMemory(const void* address, void* out, std::size_t size) {
    if (size == 0) return true;
    iovec local{out, size};
    iovec remote{const_cast<void*>(address), size};
    ssize_t got = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    return got == static_cast<ssize_t>(size);
}
