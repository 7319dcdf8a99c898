/*
 * Trims, compares and splits zero-terminated strings. The public trims choose a character set and
 * share TrimBoth, while the key and value readers each pick a range of a "key=value;comment" line
 * and hand it to CopyTrimmed, which cuts, terminates and trims it. Trimming works in place, so the
 * text passed in must be writable.
 */
#include "util/text/string_utils.h"

#include "util/assert_dialog.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

template <typename Predicate>
std::size_t TrimBoth(char* text, Predicate trimmed) {
    // The end is trimmed first, so start cannot pass length and all-blank text ends up empty. "  a
    // b " goes from length 6 to 5, start becomes 2, and "a b" moves to the front.
    std::size_t length = std::strlen(text);
    while (length > 0 && trimmed(text[length - 1]))
        --length;
    std::size_t start = 0;
    while (start < length && trimmed(text[start]))
        ++start;
    // Source and destination can overlap, which memcpy does not allow.
    std::memmove(text, text + start, length - start);
    text[length - start] = '\0';
    return length - start;
}

// Copies at most maximum characters of [begin, end) into out and trims it.
void CopyTrimmed(const char* begin, const char* end, char* out, std::size_t maximum) {
    std::size_t length = static_cast<std::size_t>(end - begin);
    // The cut comes before the trim, so leading blanks use up maximum: " abcd" with 3 gives "ab".
    if (length > maximum)
        length = maximum;
    std::memcpy(out, begin, length);
    out[length] = '\0';
    TrimBlanks(out);
}

}  // namespace

void TrimBlanks(char* text) {
    if (text)
        TrimBoth(text, IsBlank);
}

std::size_t TrimWhitespace(char* text) {
    return text ? TrimBoth(text, IsWhite) : 0;
}

void StripTrailingNewlines(char* buffer) {
    UTIL_ASSERT_POINTER(buffer, "Pointer buffer is not valid");
    if (!buffer)
        return;
    std::size_t length = std::strlen(buffer);
    while (length > 1 && buffer[length - 1] == '\n')
        buffer[--length] = '\0';
}

bool StringsEqual(const char* a, const char* b) {
    // Two nulls are equal; null and "" are not.
    if (!a || !b)
        return a == b;
    return std::strcmp(a, b) == 0;
}

bool StringsEqualNoCase(const char* a, const char* b) {
    if (!a || !b)
        return a == b;
    return strcasecmp(a, b) == 0;
}

bool StartsWith(const char* longstr, const char* prestring) {
    UTIL_ASSERT_POINTER(longstr, "Pointer longstr is not valid");
    UTIL_ASSERT_POINTER(prestring, "Pointer prestring is not valid");
    // An empty prefix needs its own test, since strncmp over 0 characters would report a match.
    if (!longstr || !prestring || !*prestring)
        return false;
    return std::strncmp(longstr, prestring, std::strlen(prestring)) == 0;
}

bool StartsWithNoCase(const char* longstr, const char* prestring) {
    UTIL_ASSERT_POINTER(longstr, "Pointer longstr is not valid");
    UTIL_ASSERT_POINTER(prestring, "Pointer prestring is not valid");
    if (!longstr || !prestring || !*prestring)
        return false;
    return strncasecmp(longstr, prestring, std::strlen(prestring)) == 0;
}

void GetKeyText(const char* line, char* out, std::size_t maximum) {
    if (!line || !out)
        return;
    const char* equals = std::strchr(line, '=');
    CopyTrimmed(line, equals ? equals : line + std::strlen(line), out, maximum);
}

void GetValueText(const char* line, char* out, std::size_t maximum) {
    if (!line || !out)
        return;
    const char* equals = std::strchr(line, '=');
    if (!equals) {
        out[0] = '\0';
        return;
    }
    const char* begin = equals + 1;
    // The search starts after '=', so a ';' in the key does not end the value: "a;b = 5 ; x" gives
    // "5".
    const char* end = std::strchr(begin, ';');
    CopyTrimmed(begin, end ? end : begin + std::strlen(begin), out, maximum);
}
