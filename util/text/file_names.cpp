/*
 * Swaps the extension of a file name, either after the first '.' or after the last one, and
 * forwards existence checks to the platform; new extensions are passed without a dot because the
 * old one is kept.
 */
#include "util/text/file_names.h"

#include "platform/file/file_system.h"
#include "util/assert_dialog.h"
#include "util/text/bounded_text.h"

#include <cstring>

void ChangeFileExtension(const char* originalFilename, const char* new_extension, char* buffer,
                         std::size_t max_buffer_size) {
    UTIL_ASSERT_POINTER(buffer, "Pointer buffer is not valid");
    UTIL_ASSERT_POINTER(originalFilename, "Pointer originalFilename is not valid");
    UTIL_ASSERT_POINTER(new_extension, "Pointer new_extension is not valid");
    if (!buffer || !originalFilename || !new_extension)
        return;
    UTIL_ASSERT(max_buffer_size > 0 && max_buffer_size < 10000,
                "max_buffer_size > 0 && max_buffer_size < 10000");
    UTIL_ASSERT(std::strlen(new_extension) < kMaxExtension, "strlen(new_extension) < _MAX_EXT");
    UTIL_ASSERT(std::strlen(originalFilename) < kMaxPath, "strlen(originalFilename) < _MAX_PATH");
    if (max_buffer_size == 0)
        return;
    CopyBounded(buffer, max_buffer_size, originalFilename);
    // The search runs on the cut copy, so a '.' that did not fit leaves the name as it is.
    // "a.b.txt" with "dat" becomes "a.dat".
    char* dot = std::strchr(buffer, '.');
    if (!dot)
        return;
    dot[1] = '\0';
    AppendBounded(buffer, max_buffer_size, new_extension);
}

int ReplaceExtension(char* dst, const char* src, const char* ext) {
    if (!dst || !src || !ext)
        return -1;
    if (std::strlen(ext) > kMaxExtension)
        return -2;
    if (std::strlen(src) > kMaxPath)
        return -3;
    const char* dot = std::strrchr(src, '.');
    if (!dot)
        return -4;
    // Counts the '.' itself: in "a.b.txt" the last one is at 3, so 4 characters stay and "dat"
    // gives "a.b.dat". As src is at most 260 long, the terminator still fits dst.
    std::size_t keep = static_cast<std::size_t>(dot - src) + 1;
    std::memcpy(dst, src, keep);
    dst[keep] = '\0';
    AppendBounded(dst, kReplaceExtensionBufferSize, ext);
    return 0;
}

bool FileExists(const char* path) {
    return PathExists(path);
}
