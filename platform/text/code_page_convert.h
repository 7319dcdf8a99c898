#pragma once

#include <string>
#include <string_view>

// Conversions between the client's 8-bit code pages, UTF-8 and UTF-16.
// Code pages are named by their Windows numbers.

inline constexpr int kCodePageUtf8 = 65001;

// Malformed source bytes become U+FFFD.
std::u16string CodePageToUtf16Lenient(int codePage, std::string_view text);
// A character the code page lacks becomes "?".
std::string Utf16ToCodePageLenient(int codePage, std::u16string_view text);
