/*
 * Cuts formatted or plain text to fit caller-owned buffers: the variadic formatter forwards to the
 * va_list one, and a copy is an append to a buffer first made empty.
 */
#include "util/text/bounded_text.h"

#include <cstdio>
#include <cstring>

bool FormatBounded(char* buffer, std::size_t size, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    bool whole = FormatBoundedV(buffer, size, format, arguments);
    va_end(arguments);
    return whole;
}

bool FormatBoundedV(char* buffer, std::size_t size, const char* format, std::va_list arguments) {
    if (!buffer || size == 0)
        return false;
    if (!format) {
        buffer[0] = '\0';
        return false;
    }
    int length = std::vsnprintf(buffer, size, format, arguments);
    if (length < 0) {
        buffer[0] = '\0';
        return false;
    }
    // vsnprintf returns the length of the uncut text, so length 4 in size 4 means "abcd" was
    // stored as "abc".
    return static_cast<std::size_t>(length) < size;
}

bool CopyBounded(char* buffer, std::size_t size, const char* text) {
    if (!buffer || size == 0)
        return false;
    buffer[0] = '\0';
    return AppendBounded(buffer, size, text);
}

bool AppendBounded(char* buffer, std::size_t size, const char* text) {
    if (!buffer || size == 0)
        return false;
    std::size_t used = strnlen(buffer, size);
    if (used == size) {
        buffer[size - 1] = '\0';
        return false;
    }
    if (!text)
        return true;
    std::size_t length = std::strlen(text);
    // One byte is kept for the terminator: with size 8 and "abc" stored, room is 4, so appending
    // "defgh" gives "abcdefg" and false.
    std::size_t room = size - 1 - used;
    std::size_t copied = length < room ? length : room;
    std::memcpy(buffer + used, text, copied);
    buffer[used + copied] = '\0';
    return copied == length;
}
