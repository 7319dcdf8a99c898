#pragma once

#include "util/stream/memory_stream.h"

// A memory stream holding a whole loose file, read at construction. A file
// that cannot be read gives an empty stream (no block, size 0).
class FileStream : public MemoryStream {
public:
    explicit FileStream(const char* path);

    // True when the file was read.
    bool IsRead() const { return Data() != nullptr; }
};
