/*
 * Carries out command files on the installation folder: deleting files by wildcard, removing
 * folders, renaming files, keeping a key number and opening a web page. RunCommandFile reads and
 * parses the file, and RunCommands picks the action for each line by name, ignoring case. The file
 * actions resolve their paths and test them against the installation folder before changing
 * anything. A line that fails its tests is passed over without an error, and unknown commands are
 * ignored.
 */
#include "updater/commands/command_runner.h"

#include <fnmatch.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "updater/config/text_lines.h"
#include "updater/core/safe_path.h"
#include "updater/core/updater_context.h"
#include "updater/manifest/program_signature.h"
#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"
#include "updater/platform/url_opener.h"

namespace updater {
namespace {

bool HasSeparator(const std::string& text) { return text.find_first_of("/\\") != std::string::npos; }

// Inside the installation and not the installation folder itself.
bool StrictlyInside(const std::string& install, const std::string& path) {
  return IsInsideFolder(install, path) && CanonicalPath(path) != CanonicalPath(install);
}

void Unlink(const std::string& install, const FileCommand& command) {
  // The destination is the wildcard here and has to be a bare name; with a separator in it, it
  // could point to another folder than the one given.
  if (HasSeparator(command.destination) || command.destination.empty()) {
    return;
  }
  const std::string folder = ResolvePath(command.file);
  // Tests the folder that will really be listed, which is the part up to the last separator of the
  // joined text, before anything is read from it.
  const std::string listed = FolderOf(folder + command.destination);
  if (!IsInsideFolder(install, listed.empty() ? "." : listed)) {
    return;
  }
  for (const std::string& match : ListMatchingFiles(folder, command.destination)) {
    if (StrictlyInside(install, match)) {
      RemoveFile(match);
    }
  }
}

void RemoveFolder(const std::string& install, const FileCommand& command) {
  const std::string folder = ResolvePath(command.file);
  if (!command.file.empty() && StrictlyInside(install, folder)) {
    // Removes only an empty folder. One that still has entries stays, and the failure is not
    // reported.
    rmdir(folder.c_str());
  }
}

// A move never makes a program the updater runs: those are only put in
// place by a download whose signature verified.
void Move(const std::string& install, const FileCommand& command) {
  const std::string from = ResolvePath(command.file);
  const std::string to = ResolvePath(command.destination);
  if (command.file.empty() || command.destination.empty() || !StrictlyInside(install, from) ||
      !StrictlyInside(install, to) || !FileExists(from) || IsLaunchableProgram(RelativePathInside(install, to))) {
    return;
  }
  // An existing target file is replaced. A failed rename is not reported and leaves the source in
  // place.
  std::rename(from.c_str(), to.c_str());
}

}  // namespace

// Splits the joined text at its last '/'. Folder "data/" with pattern "*.tmp" lists "data/" and
// returns names such as "data/a.tmp"; "data" without the slash would instead look in the current
// folder for names matching "data*.tmp".
std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& pattern) {
  const std::string full = folder + pattern;
  const size_t slash = full.find_last_of('/');
  const std::string prefix = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
  const std::string namePattern = slash == std::string::npos ? full : full.substr(slash + 1);
  std::vector<std::string> matches;
  for (const FolderEntry& entry : ListFolder(prefix.empty() ? "." : prefix)) {
    if (!entry.isFolder && fnmatch(namePattern.c_str(), entry.name.c_str(), FNM_CASEFOLD) == 0) {
      matches.push_back(prefix + entry.name);
    }
  }
  return matches;
}

void RunCommands(UpdaterContext& context, const std::vector<FileCommand>& commands, int32_t& cmdkey) {
  const std::string& install = context.installFolder;
  for (const FileCommand& command : commands) {
    if (EqualsNoCase(command.command, "unlink")) {
      Unlink(install, command);
    } else if (EqualsNoCase(command.command, "rmdir")) {
      RemoveFolder(install, command);
    } else if (EqualsNoCase(command.command, "mv")) {
      Move(install, command);
    } else if (EqualsNoCase(command.command, "key")) {
      const long key = std::strtol(command.file.c_str(), nullptr, 10);
      // Text that is not a number reads as 0, so such a line is passed over and the commands after
      // it still run.
      if (key < 1 || key > INT32_MAX) {
        continue;
      }
      // Keeps commands from running twice. With cmdkey at 5, "key 5" ends the whole file,
      // including later lines with higher keys, while "key 6" stores 6 and lets the lines after it
      // run.
      if (cmdkey >= key) {
        return;
      }
      cmdkey = static_cast<int32_t>(key);
    } else if (EqualsNoCase(command.command, "seopen")) {
      if (OpenWebPage(command.file)) {
        // The remaining commands still run; StepProduct looks at the flag only after the whole
        // file.
        context.cancelled = true;
      }
    }
  }
}

bool RunCommandFile(UpdaterContext& context, const std::string& path, int32_t& cmdkey) {
  const auto text = ReadWholeFile(ResolvePath(path));
  if (!text) {
    return false;
  }
  const auto commands = ParseCommandFile(*text);
  if (!commands) {
    // With a wrong first line no command runs and cmdkey keeps its value.
    return false;
  }
  RunCommands(context, *commands, cmdkey);
  return true;
}

}  // namespace updater
