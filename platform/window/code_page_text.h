#pragma once

#include <cstdint>
#include <string>

// Text of the display (UTF-8) in the game's single-byte code page 1252.

// The code page byte of a Unicode code point, or -1 when the page lacks it.
int CodePage1252FromUnicode(std::uint32_t codePoint);
// Converts UTF-8 text; characters the page lacks and malformed bytes are
// dropped.
std::string Utf8ToCodePage1252(const char* utf8);
