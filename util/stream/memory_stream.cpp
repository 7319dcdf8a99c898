/*
 * Walks a block of bytes with one read position and an end flag. The block is either owned or only
 * shown, and Init is the single place where a new one is taken, so the other ways of filling the
 * stream end there. Reading and skipping lines both find the line's end through LineEnd and then
 * step over the break.
 */
#include "util/stream/memory_stream.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

MemoryStream::~MemoryStream() {
    FreeBlock();
}

void MemoryStream::FreeBlock() {
    if (owned_)
        delete[] data_;
    data_ = nullptr;
    owned_ = false;
}

void MemoryStream::Init(std::uint8_t* data, std::int32_t size, bool owned) {
    // Passing the current block again must not free it; only its size, ownership and position are
    // then set anew.
    if (data != data_)
        FreeBlock();
    data_ = data;
    size_ = data && size > 0 ? size : 0;
    owned_ = owned && data;
    position_ = 0;
    atEnd_ = false;
}

void MemoryStream::InitCopy(const void* data, std::int32_t size) {
    if (data == nullptr || size <= 0) {
        Init(nullptr, 0, false);
        return;
    }
    // The copy is made before Init frees the old block, so the source may lie inside this stream's
    // own data.
    auto* block = new std::uint8_t[static_cast<std::size_t>(size)];
    std::memcpy(block, data, static_cast<std::size_t>(size));
    Init(block, size, true);
}

void MemoryStream::InitView(const MemoryStream& other) {
    // A view of itself would clear the ownership mark, and the block would never be freed. The
    // other stream has to keep its block for as long as this one shows it.
    if (&other == this)
        return;
    Init(other.data_, other.size_, false);
}

bool MemoryStream::AtEnd() {
    if (position_ >= size_)
        atEnd_ = true;
    return atEnd_;
}

bool MemoryStream::Seek(std::int32_t position) {
    if (position < 0)
        position = 0;
    if (position > size_)
        position = size_;
    position_ = position;
    atEnd_ = false;
    return AtEnd();
}

char MemoryStream::Peek() const {
    if (atEnd_ || position_ >= size_)
        return 0;
    return static_cast<char>(data_[position_]);
}

// An empty line is still a line: "a\r\n\r\nb" reads as "a", "" and "b", whereas SkipLine passes
// both breaks at once. A null out or a size of 0 just consumes the line, and the part of a long
// line that does not fit is lost.
bool MemoryStream::ReadLine(char* out, std::int32_t size) {
    if (AtEnd()) {
        if (out && size > 0)
            out[0] = '\0';
        return false;
    }
    const std::int32_t end = LineEnd();
    if (out && size > 0) {
        const std::int32_t kept = std::min(end - position_, size - 1);
        std::memcpy(out, data_ + position_, static_cast<std::size_t>(kept));
        out[kept] = '\0';
    }
    position_ = end;
    if (position_ < size_ && data_[position_] == '\r')
        ++position_;
    if (position_ < size_ && data_[position_] == '\n')
        ++position_;
    return true;
}

void MemoryStream::SkipLine() {
    if (AtEnd())
        return;
    position_ = LineEnd();
    while (position_ < size_ && (data_[position_] == '\r' || data_[position_] == '\n'))
        ++position_;
}

// In "ab\r\ncd" the LF is at 3, the CR is then sought in the first 3 bytes and found at 2, so the
// length is 2. Without that limit, a text that has no CR would be searched to its end for every
// line.
std::int32_t MemoryStream::LineEnd() const {
    // The block is searched for LF, then for CR only before that LF.
    const std::uint8_t* start = data_ + position_;
    const auto rest = static_cast<std::size_t>(size_ - position_);
    const void* lf = std::memchr(start, '\n', rest);
    const std::size_t beforeLf = lf ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(lf) - start) : rest;
    const void* cr = std::memchr(start, '\r', beforeLf);
    const std::size_t length = cr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(cr) - start) : beforeLf;
    return position_ + static_cast<std::int32_t>(length);
}
