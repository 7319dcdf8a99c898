/*
 * Presents a byte vector held elsewhere as a stdio stream through glibc's fopencookie. The cookie
 * is one heap-allocated reader that borrows the bytes and carries both the read position and
 * stdio's buffer. Stdio passes it to the read, seek and close callbacks, and closing the stream
 * frees it.
 */
#include "platform/file/memory_file_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kReadBufferSize = 1024;

struct MemoryReader {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    char buffer[kReadBufferSize];
};

ssize_t ReadBytes(void* cookie, char* out, std::size_t count) {
    auto& reader = *static_cast<MemoryReader*>(cookie);
    const std::size_t taken = std::min(count, reader.size - reader.position);
    if (taken > 0)
        std::memcpy(out, reader.bytes + reader.position, taken);
    reader.position += taken;
    return static_cast<ssize_t>(taken);
}

// A position outside 0..size fails the seek and leaves the position.
int SeekBytes(void* cookie, off64_t* offset, int whence) {
    auto& reader = *static_cast<MemoryReader*>(cookie);
    off64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<off64_t>(reader.position);
    else if (whence == SEEK_END)
        base = static_cast<off64_t>(reader.size);
    else if (whence != SEEK_SET)
        return -1;
    // Tested without adding base and offset first, so a huge offset cannot overflow: with size 10
    // and position 4, SEEK_CUR accepts -4 to 6.
    if (*offset < -base || *offset > static_cast<off64_t>(reader.size) - base)
        return -1;
    reader.position = static_cast<std::size_t>(base + *offset);
    *offset = static_cast<off64_t>(reader.position);
    return 0;
}

int CloseBytes(void* cookie) {
    delete static_cast<MemoryReader*>(cookie);
    return 0;
}

}  // namespace

std::FILE* OpenMemoryFileStream(const std::vector<std::uint8_t>& bytes) {
    auto* reader = new (std::nothrow) MemoryReader;
    if (!reader)
        return nullptr;
    reader->bytes = bytes.data();
    reader->size = bytes.size();
    std::FILE* file = fopencookie(reader, "r", {ReadBytes, nullptr, SeekBytes, CloseBytes});
    if (!file) {
        delete reader;
        return nullptr;
    }
    // Must come before the first read. The buffer lives in the reader, so it lasts until
    // CloseBytes.
    std::setvbuf(file, reader->buffer, _IOFBF, sizeof(reader->buffer));
    return file;
}
