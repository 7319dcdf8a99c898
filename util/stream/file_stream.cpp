/*
 * Reads a whole file into a block that the stream then owns. The size is found by seeking to the
 * end, and a failed step leaves the stream without a block.
 */
#include "util/stream/file_stream.h"

#include "platform/file/file_system.h"

#include <cstdio>
#include <limits>
#include <new>
#include <sys/types.h>

FileStream::FileStream(const char* path) {
    std::FILE* file = PathOpen(path, "rb");
    if (!file)
        return;
    off_t size = fseeko(file, 0, SEEK_END) == 0 ? ftello(file) : -1;
    if (size < 0 || size > std::numeric_limits<std::int32_t>::max() ||
        fseeko(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return;
    }
    // An empty file still gets one byte, so Data is not null and IsRead tells it from a file that
    // could not be read.
    std::uint8_t* block = new (std::nothrow) std::uint8_t[size == 0 ? 1 : size];
    if (block && std::fread(block, 1, static_cast<std::size_t>(size), file) ==
                     static_cast<std::size_t>(size))
        Init(block, static_cast<std::int32_t>(size), true);
    else
        delete[] block;
    std::fclose(file);
}
