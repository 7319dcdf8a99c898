#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

// One line of "command.dat": command, file and destination (missing fields
// are empty).
struct FileCommand {
  std::string command;
  std::string file;
  std::string destination;
};

// Reads a command file: nullopt when its first line is not "Vantor Patch";
// empty lines and lines starting with ';' are skipped.
std::optional<std::vector<FileCommand>> ParseCommandFile(std::string_view text);

}  // namespace updater
