#pragma once

#include <string>

// The display's name of the key with a set-1 scan code (not extended), as a
// keyboard layout's key-name text; empty when no key has that code.
std::string ScanCodeKeyName(int scanCode);
