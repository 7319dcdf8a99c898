#pragma once

#include <string>

// File names as the tree tables compare them.

// The name after the last '/' or '\'.
const char* TreeBaseName(const char* pcPath);
// The name with everything after its first '.' replaced by the given
// extension; a name without '.' stays as it is.
std::string WithTreeExtension(const char* pcName, const char* pcExtension);
