#pragma once

#include <cstdint>

// The code page of typed text and its input-method support.

// The configured code page and whether multi-byte text support is on, set
// at start-up.
extern int CodePage;
extern std::uint8_t MultibyteEnabled;
// True when the code page is 1 or the system's OEM code page.
bool IsOemCodePage();

// Reads main.dat [international] and sets the code page and multi-byte
// support.
void InitCodePage();
// 0 unless the code page is 932 and the input-method support is active.
int ImeStateCheck();

// 8-bit text to UTF-16 in the configured code page (byte widening without
// multi-byte support). capacity in units with the terminator; sourceLength
// in bytes, -1 for the whole zero-terminated source. Returns the count.
int CodePageToWide(char16_t* destination, int capacity, const char* source, int sourceLength);
// UTF-16 to 8-bit text. capacity in bytes with the terminator; sourceLength
// in units, -1 for the whole zero-terminated source. Returns the count.
int WideToCodePage(char* destination, int capacity, const char16_t* source, int sourceLength);
