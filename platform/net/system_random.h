#pragma once

#include <cstddef>

// Bytes from the operating system's random source, for session keys.
// True when every byte was filled.
bool SystemRandomBytes(void* buffer, std::size_t length);
