#pragma once

#include <string>

// The parts of the image names the game's loader understands.

// The extension with its dot ("" when the file part has none).
std::string FileExtension(const std::string& name);
// The name with its last four characters replaced by ".dds".
std::string WithDdsExtension(const std::string& name);
// "*acache&<kind>&<archive>&<entry>": false, leaving the outputs undefined,
// unless all three parts are present and non-empty.
bool SplitCacheName(const std::string& name, int& kind, std::string& archive, std::string& entry);
