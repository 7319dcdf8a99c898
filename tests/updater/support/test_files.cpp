/*
 * Gives the tests their files, folders and child programs. TempFolder owns a folder and deletes it
 * with its contents, and WriteTestFile makes missing parent folders, so a test can name deep paths
 * directly. RunTestProgram waits for its own child, while ReadRecordOfRuns follows programs
 * started by others by polling the file their script appends to. Both polls use a steady-clock
 * deadline, so a hanging program cannot block the test run for good.
 */
#include "support/test_files.h"

#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace updater::test {
namespace {

// remove deletes files as well as empty folders. A non-zero result stops the nftw walk that calls
// this.
int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
  chmod(path, 0700);
  return remove(path);
}

// Makes the folder before each slash: "/a/b/c.txt" gives "/a" and "/a/b". Starting at 1 skips the
// leading slash, and mkdir simply fails for folders that exist.
void MakeParents(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '/') {
      mkdir(path.substr(0, i).c_str(), 0755);
    }
  }
}

}  // namespace

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/updater-test-XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = pattern;
}

// FTW_DEPTH visits contents before their folder, which must be empty to be removed; FTW_PHYS keeps
// the walk from following symbolic links out of the folder.
TempFolder::~TempFolder() { nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

void WriteTestFile(const std::string& path, const std::string& content, time_t when) {
  MakeParents(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // Closing comes before setting the time, because a later flush would change the modification
  // time again.
  out.close();
  if (when != 0) {
    SetModifiedTime(path, when);
  }
}

std::string ReadTestFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool TestFileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

time_t ModifiedTime(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

void SetModifiedTime(const std::string& path, time_t when) {
  const timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void WriteRecordingScript(const std::string& path, const std::string& recordPath, const std::string& extra) {
  // extra runs before the closing "--" is written, so a counted run has finished it too. It must
  // end with its own newline, as the echo follows directly.
  WriteTestFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + recordPath +
                          "'; done\n" + extra + "echo -- >> '" + recordPath + "'\n");
  chmod(path.c_str(), 0755);
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> ReadRecordOfRuns(const std::string& path, int runs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (true) {
    std::vector<std::string> lines = ReadLines(path);
    // After the deadline the incomplete lines are returned, so the caller's comparison fails
    // instead of hanging.
    if (std::count(lines.begin(), lines.end(), "--") >= runs || std::chrono::steady_clock::now() > deadline) {
      return lines;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int RunTestProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& environment, const std::string& folder,
                   int timeoutSeconds) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    // Inherited variables give way to those of the same name in environment. BRENMOR_ settings of
    // the surrounding shell are dropped, so they cannot alter a test.
    if (environment.count(name) == 0 && name.rfind("BRENMOR_", 0) != 0) {
      env.push_back(text);
    }
  }
  for (const auto& [name, value] : environment) {
    env.push_back(name + "=" + value);
  }
  std::vector<char*> envp;
  for (std::string& entry : env) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  std::vector<std::string> argStrings = {program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argStrings) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return -1001;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child still has to be collected, or it would stay as a zombie.
      waitpid(pid, &status, 0);
      return -1000;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A death by signal becomes a negative number, such as -11 for signal 11, apart from exit
  // statuses and from -1000 and -1001.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace updater::test
