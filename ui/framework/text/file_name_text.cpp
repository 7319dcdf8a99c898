/*
 * Checks a file name byte by byte.
 */
#include "ui/framework/text/file_name_text.h"

#include <cstring>

bool IsValidFileNameText(const char* text) {
    if (text == nullptr || text[0] == '\0') return false;
    for (const char* c = text; *c != '\0'; ++c) {
        // Unsigned, as a negative char would fail the test for control characters.
        const auto code = static_cast<unsigned char>(*c);
        if (code < 32 || code == 127 || std::strchr("\\/:*?\"<>|", *c) != nullptr) return false;
    }
    return true;
}
