#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "updater/commands/command_file.h"

namespace updater {

struct UpdaterContext;

// Every file (not folder) matching folder + pattern: the entries of the
// folder part whose names match the wildcard after the last '/', without
// regard to case; each result is the folder part followed by the name.
std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& pattern);

// Runs the commands of a command file against the installation at
// installFolder: every file operation stays inside it; "key" lines keep
// cmdkey; "seopen" opens a web page and sets cancelled.
void RunCommands(UpdaterContext& context, const std::vector<FileCommand>& commands, int32_t& cmdkey);

// Reads and runs the command file at path; false when it cannot be read or
// its first line is wrong.
bool RunCommandFile(UpdaterContext& context, const std::string& path, int32_t& cmdkey);

}  // namespace updater
