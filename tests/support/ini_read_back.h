#pragma once

#include <string>

// A settings file read back by Python's own INI reader: one
// "section.key=value" per key asked ("section.key,section.key,..."), joined
// by blanks, "-" for a key the file lacks.
std::string ReadIniBack(const std::string& file, const std::string& keys);
