#pragma once

#include <cstddef>

// Reads memory of this process that may not be mapped, without faulting
// (through the kernel). Async-signal-safe. False when any byte is unreadable.
bool SafeReadMemory(const void* address, void* out, std::size_t size);
