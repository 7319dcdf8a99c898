#pragma once

#include <cstddef>

// In-place helpers over NUL-terminated byte strings. Functions that take
// pointers check them with the assert dialog; after an ignored check they
// return without effect.

// Removes spaces and tabs at both ends.
void TrimBlanks(char* text);

// Removes all standard white space (space, tab, CR, LF, VT, FF) at both ends;
// returns the new length, 0 for a null text.
std::size_t TrimWhitespace(char* text);

// Removes LF characters from the end, never the first character.
void StripTrailingNewlines(char* buffer);

bool StringsEqual(const char* a, const char* b);
bool StringsEqualNoCase(const char* a, const char* b);

// longstr begins with prestring; false for an empty prestring.
bool StartsWith(const char* longstr, const char* prestring);
bool StartsWithNoCase(const char* longstr, const char* prestring);

// The text before the first '=' (the whole line without one), at most maximum
// characters, trimmed of blanks. out holds maximum + 1 bytes.
void GetKeyText(const char* line, char* out, std::size_t maximum);

// The text after the first '=' up to the first ';', at most maximum
// characters, trimmed of blanks; empty for a line without '='. out holds
// maximum + 1 bytes.
void GetValueText(const char* line, char* out, std::size_t maximum);
