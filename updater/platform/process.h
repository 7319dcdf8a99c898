#pragma once

#include <string>
#include <vector>

namespace updater {

// The full path of the running program file.
std::string OwnProgramPath();

// The file of a program named as on the original system ("login.dll",
// "movie\\binkplay.exe"): the name itself, or the name without its ".exe" or
// ".dll" extension, found without regard to case. Empty when neither exists.
std::string FindProgram(const std::string& name);

// Replaces the running process by path with the given arguments (the first
// is the program's own name). Returns only when that fails.
void ReplaceProcess(const std::string& path, const std::vector<std::string>& args);

// Starts path with the arguments and does not wait for it.
bool StartProcess(const std::string& path, const std::vector<std::string>& args);

// Starts path with the arguments and waits for it to end. False when it
// could not be started.
bool RunProcessAndWait(const std::string& path, const std::vector<std::string>& args);

}  // namespace updater
