/*
 * Turns zero-terminated UTF-8 into code page 1252 by decoding one code point at a time, looking up
 * its byte and appending it. Whatever fails in either step is left out, and the loop continues at
 * the index the decoder reached.
 */
#include "platform/window/code_page_text.h"

#include <array>
#include <cstddef>

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where the page has none.
constexpr std::array<std::uint16_t, 32> kHighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Decodes one UTF-8 sequence at text[i]; advances i. -1 when malformed.
long DecodeOne(const unsigned char* text, std::size_t& i) {
    // The index moves before any check, so even a malformed byte makes progress and the caller's
    // loop ends.
    unsigned char lead = text[i++];
    if (lead < 0x80) return lead;
    int extra = 0;
    long value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return -1;
    }
    for (int k = 0; k < extra; ++k) {
        unsigned char next = text[i];
        // The terminating zero fails this test too, so a cut-off sequence never reads past the
        // end. The failing byte is not consumed and is decoded next as a lead byte.
        if ((next & 0xC0) != 0x80) return -1;
        ++i;
        value = (value << 6) | (next & 0x3F);
    }
    return value;
}

}  // namespace

int CodePage1252FromUnicode(std::uint32_t codePoint) {
    // Outside 0x80 to 0x9F the page's bytes equal their code points.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        // The index gives the byte: U+2122 is at 25, so 0x80 + 25 = 0x99.
        if (kHighControlRange[i] != 0 && kHighControlRange[i] == codePoint) return static_cast<int>(0x80 + i);
    }
    return -1;
}

std::string Utf8ToCodePage1252(const char* utf8) {
    std::string out;
    if (utf8 == nullptr) return out;
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    std::size_t i = 0;
    while (text[i] != 0) {
        long codePoint = DecodeOne(text, i);
        if (codePoint < 0) continue;
        int byte = CodePage1252FromUnicode(static_cast<std::uint32_t>(codePoint));
        // Drops -1 and also 0, which the overlong form C0 80 decodes to, so no zero byte lands
        // inside the result.
        if (byte > 0) out.push_back(static_cast<char>(byte));
    }
    return out;
}
