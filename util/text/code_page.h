#pragma once

#include <cstdint>

// The code page of all 8-bit text the client shows and types, chosen by the
// installation's main.dat, and the conversions between that text and UTF-16.
// Without multi-byte support the conversions only widen and narrow bytes.

// Code page 1: the system's OEM code page.
inline constexpr int kOemCodePage = 1;

// Set once at start-up by LoadCodePageSettings.
extern int CodePage;
extern std::uint8_t MultibyteEnabled;
// Input-method messages are left to the system's default handling; the
// in-game interface clears it while it exists (code page 932 only).
extern std::uint8_t ImeSystemDisplay;

// Reads main.dat [international] "mbcs" and "codepage"; a code page the
// system does not know becomes 1. Returns whether the code page was valid.
bool LoadCodePageSettings();
// True when CodePage is 1 or the system's OEM code page.
bool IsOemCodePage();

// 8-bit text to UTF-16. capacity in units with the terminator; sourceLength
// in bytes, -1 for the whole zero-terminated source. Returns the count.
int CodePageToWide(char16_t* destination, int capacity, const char* source, int sourceLength);
// UTF-16 to 8-bit text. capacity in bytes with the terminator; sourceLength
// in units, -1 for the whole zero-terminated source. Returns the count.
int WideToCodePage(char* destination, int capacity, const char16_t* source, int sourceLength);
// The byte copies used without multi-byte support.
int ByteToWideCopy(char16_t* destination, int sourceLength, const char* source, int capacity);
int WideToByteCopy(char* destination, int sourceLength, const char16_t* source, int capacity);

// For the window procedure: non-zero when a handled input-method message
// still goes to the system's default handling.
std::uint8_t ShouldPassImeToSystem();

