#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversions between the client's 8-bit code pages, UTF-8 and UTF-16, on
// the C library's iconv. Code pages are named by their Windows numbers.
//
// Strict conversions (std::optional results) refuse malformed input and
// characters the target lacks. The lenient ones behave as the system
// conversions of the original platform: a malformed source byte sequence
// becomes U+FFFD when widening, a character the code page lacks becomes "?"
// when narrowing.

inline constexpr int kCodePageJapanese = 932;
inline constexpr int kCodePageKorean = 949;
inline constexpr int kCodePageWestern = 1252;
inline constexpr int kCodePageUtf8 = 65001;

// True for 932, 949, 1252 and 65001.
bool IsSupportedCodePage(int codePage);

std::optional<std::u16string> CodePageToUtf16(int codePage, std::string_view text);
std::optional<std::string> Utf16ToCodePage(int codePage, std::u16string_view text);
std::u16string CodePageToUtf16Lenient(int codePage, std::string_view text);
std::string Utf16ToCodePageLenient(int codePage, std::u16string_view text);

// UTF-8 text of the display and the 8-bit text of a code page.
std::optional<std::string> CodePageToUtf8(int codePage, std::string_view text);
std::optional<std::string> Utf8ToCodePage(int codePage, std::string_view utf8);
