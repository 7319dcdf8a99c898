#pragma once

#include <cstdint>

// A reusable block owned by an ArchiveFile, or lent to it by the caller
// (borrowed: never freed by the archive).
struct ArchiveBuffer {
    std::uint8_t* data = nullptr;
    std::uint32_t capacity = 0;
    bool borrowed = false;

    ArchiveBuffer() = default;
    ArchiveBuffer(const ArchiveBuffer&) = delete;
    ArchiveBuffer& operator=(const ArchiveBuffer&) = delete;
    ~ArchiveBuffer() { Release(); }

    // Keeps the block when it holds n bytes already; otherwise releases it and
    // allocates exactly n bytes (the old contents are not kept). False when
    // the allocation fails.
    bool Reserve(std::uint32_t n);

    // Frees the block unless borrowed and clears pointer, capacity and flag.
    void Release();
};
