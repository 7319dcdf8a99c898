#pragma once

#include <cstdint>

// A block of bytes with a read position, walked line by line. Every text
// reader of game data reads through one.
class MemoryStream {
public:
    MemoryStream() = default;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    virtual ~MemoryStream();

    // Takes a block of size bytes; position 0. With owned set the stream
    // frees the block (allocated with new[]) when it is destroyed or given
    // another block.
    void Init(std::uint8_t* data, std::int32_t size, bool owned);

    // Takes an owned copy of size bytes; position 0.
    void InitCopy(const void* data, std::int32_t size);

    // Shares another stream's block and size without owning it; position 0.
    void InitView(const MemoryStream& other);

    // True when the end flag is set or the position has reached the size
    // (which sets the flag).
    bool AtEnd();

    // Sets the position, clamped to 0..size, clears the end flag and returns
    // AtEnd.
    bool Seek(std::int32_t position);

    // The byte at the position, or 0 at the end.
    char Peek() const;

    // Copies the bytes up to the next CR or LF (or the end) into out, keeping
    // at most size - 1 of them, terminates, then consumes one CR and after it
    // one LF when present. False with an empty output at the end.
    bool ReadLine(char* out, std::int32_t size);

    // Moves past the next CR or LF and every CR and LF directly after it.
    void SkipLine();

    std::int32_t Size() const { return size_; }
    std::int32_t Position() const { return position_; }
    const std::uint8_t* Data() const { return data_; }
    bool HasData() const { return data_ != nullptr && size_ > 0; }

private:
    void FreeBlock();
    // Where the line at the position ends: its first CR or LF, or the size.
    // Expects a position before the size.
    std::int32_t LineEnd() const;

    std::int32_t size_ = 0;
    std::int32_t position_ = 0;
    std::uint8_t* data_ = nullptr;
    bool owned_ = false;
    bool atEnd_ = false;
};
