/*
 * Converts between 8-bit text and UTF-16 without ever failing: what cannot be converted is
 * replaced by a marker character and the loop goes on.
 */
#include "platform/text/code_page_convert.h"

std::u16string CodePageToUtf16Lenient(int codePage, std::string_view text)
{
    // provisional: the full version converts every supported code page through iconv
    std::u16string wide;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // ASCII, and every byte of a page other than UTF-8, becomes the unit of the same number:
        // 0xE9 gives U+00E9.
        if (codePage != kCodePageUtf8 || lead < 0x80) {
            wide.push_back(lead);
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow; -1 marks a stray continuation byte (0x80 to
        // 0xBF).
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        char32_t code = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : lead & 0x1F;
        bool valid = extra > 0;
        for (int k = 1; valid && k <= extra; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!valid) {
            wide.push_back(0xFFFD);
            // Skips one byte only, so a good character right after a broken sequence is still
            // read.
            ++i;
            continue;
        }
        // Above U+FFFF a surrogate pair is needed: U+1F600 leaves 0xF600, giving 0xD83D and
        // 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(code));
        }
        i += extra + 1;
    }
    return wide;
}

std::string Utf16ToCodePageLenient(int, std::u16string_view text)
{
    // provisional: the full version converts to every supported code page through iconv
    std::string narrow;
    // Works per unit, so a surrogate pair yields two question marks.
    for (char16_t unit : text)
        narrow.push_back(unit < 0x100 ? static_cast<char>(unit) : '?');
    return narrow;
}
