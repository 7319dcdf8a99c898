#pragma once

#include <string>

// The names of the layout files. The character's name is outside input, so
// it is made safe once here and the same name serves the read, the write and
// the copy of the file.

// The longest base name a layout file name keeps (the whole name then stays
// within 29 characters).
inline constexpr size_t kLayoutNameLimit = 20;

// The character name up to its first "-" (the whole name when nothing stands
// before a "-"), with every character other than letters, digits and "_"
// made "_", cut to kLayoutNameLimit; "_" for an empty name.
std::string LayoutBaseName(const char* pcCharacterName);
// "<base>-<server>.ini".
std::string CharacterLayoutFileName(const char* pcCharacterName, int iServerNumber);
// "<whole name made safe>.ini", the file of older versions.
std::string OldLayoutFileName(const char* pcCharacterName);
// "default<W>.ini" of the screen width.
std::string DefaultLayoutFileName(int iScreenWidth);
