#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// A read-only stdio stream over a memory file's bytes, which must outlive it
// and stay unchanged while it is open. It reads, seeks and tells as a file
// of those bytes would. Its read buffer is part of the one block the stream
// allocates beside stdio's own. Null when the stream cannot be made.
std::FILE* OpenMemoryFileStream(const std::vector<std::uint8_t>& bytes);
