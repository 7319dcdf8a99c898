#pragma once

#include <string>

// File names as the tree tables compare them.

// The name after the last '/' or '\'.
const char* TreeBaseName(const char* pcPath);
// The name with its extension (after the last '.' of the last part) replaced
// by the given one, or the extension added when there is none.
std::string WithTreeExtension(const char* pcName, const char* pcExtension);
