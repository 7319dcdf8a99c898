#pragma once

#include <cstddef>
#include <cstdio>

// The line-level steps of the INI functions, over an open text file.

// Longest line the readers take at once, and the buffer that holds it.
inline constexpr int kIniLineLength = 254;
inline constexpr std::size_t kIniLineBuffer = kIniLineLength + 2;

// The next meaningful line: at most 254 characters, the line end dropped, cut
// at the first ';', trimmed of white space; empty lines are skipped. False at
// the end of the file.
bool IniReadLine(std::FILE* file, char* line);

// True when the line begins with '[' and the text after it begins with the
// section name (without regard to case). The closing ']' is not looked at.
bool IniIsSectionHeader(const char* line, const char* section);

// True when the text before the line's first '=' (the whole line without one)
// equals the key without regard to case.
bool IniIsKeyLine(const char* line, const char* key);

// Reads lines until a header of the section; false at the end of the file.
bool IniSeekSection(std::FILE* file, const char* section);

// Reads lines of the current section until the key's line, which is left in
// line; false at the next header or the end of the file.
bool IniFindKey(std::FILE* file, const char* key, char* line);
