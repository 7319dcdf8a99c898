/*
 * Locates program files and launches them through POSIX calls. FindProgram relies on ResolvePath
 * for the spelling on disk. The launchers build a null-ended argument vector: ReplaceProcess hands
 * it to execv, while StartProcess and RunProcessAndWait go through Spawn, which passes on the
 * current environment, and differ in whether the child is waited for.
 */
#include "updater/platform/process.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"

extern char** environ;

namespace updater {
namespace {

// The pointers borrow the strings in args, which must stay alive and unchanged until the call that
// uses the vector is done.
std::vector<char*> ArgumentVector(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  // The exec family finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  return argv;
}

// A path execv and posix_spawn take as a file rather than a search name.
std::string AsFilePath(const std::string& path) {
  return path.find('/') == std::string::npos ? "./" + path : path;
}

bool Spawn(const std::string& path, const std::vector<std::string>& args, pid_t* pid) {
  std::vector<char*> argv = ArgumentVector(args);
  const std::string file = AsFilePath(path);
  return posix_spawn(pid, file.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

}  // namespace

std::string OwnProgramPath() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string FindProgram(const std::string& name) {
  std::string resolved = ResolvePath(name);
  if (FileExists(resolved)) {
    return resolved;
  }
  const size_t dot = name.find_last_of('.');
  // A separator after the last dot means the dot belongs to a folder, as in "data.d/login", and
  // there is no extension to drop.
  if (dot == std::string::npos || name.find_first_of("/\\", dot) != std::string::npos) {
    return {};
  }
  const std::string extension = name.substr(dot);
  if (strcasecmp(extension.c_str(), ".exe") != 0 && strcasecmp(extension.c_str(), ".dll") != 0) {
    return {};
  }
  resolved = ResolvePath(name.substr(0, dot));
  return FileExists(resolved) ? resolved : std::string();
}

void ReplaceProcess(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv = ArgumentVector(args);
  execv(AsFilePath(path).c_str(), argv.data());
}

bool StartProcess(const std::string& path, const std::vector<std::string>& args) {
  pid_t pid = 0;
  return Spawn(path, args, &pid);
}

bool RunProcessAndWait(const std::string& path, const std::vector<std::string>& args) {
  pid_t pid = 0;
  if (!Spawn(path, args, &pid)) {
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait, which is then taken up again; other errors end it.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  // The exit status is not examined, so true also covers a child that ended with an error.
  return true;
}

}  // namespace updater
