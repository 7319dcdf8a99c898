/*
 * Wraps the POSIX file calls behind small functions that report failure by false, an empty
 * optional or an empty value instead of throwing an error of their own. The existence and folder
 * tests rest on StatPath, and whole-file writes and copies go through TempFile.
 */
#include "updater/platform/file_system.h"

#include "updater/platform/temp_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace updater {

std::optional<FileStatus> StatPath(const std::string& path) {
  struct stat info {};
  // Any failure counts as absent, including a folder that may not be searched. Symbolic links are
  // followed, so the status is that of the target.
  if (stat(path.c_str(), &info) != 0) {
    return std::nullopt;
  }
  FileStatus status;
  status.size = static_cast<uint64_t>(info.st_size);
  status.modified = info.st_mtime;
  status.mode = info.st_mode & 07777;
  status.isFolder = S_ISDIR(info.st_mode);
  return status;
}

bool FileExists(const std::string& path) {
  const auto status = StatPath(path);
  return status && !status->isFolder;
}

bool IsFolder(const std::string& path) {
  const auto status = StatPath(path);
  return status && status->isFolder;
}

bool IsWritable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

bool MakeWritable(const std::string& path) {
  const auto status = StatPath(path);
  // Adds only the owner's write bit: 0444 becomes 0644.
  return status && chmod(path.c_str(), status->mode | S_IWUSR) == 0;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

// The last component is not created: "a/b/c.txt" makes "a" and "a/b", while "a/b/" makes both as
// folders. A separator at index 0 is skipped, as it has no name before it.
bool MakeDirectories(const std::string& path) {
  for (size_t i = 0; i < path.size(); ++i) {
    if ((path[i] != '/' && path[i] != '\\') || i == 0) {
      continue;
    }
    const std::string prefix = path.substr(0, i);
    if (IsFolder(prefix)) {
      continue;
    }
    // Another process may create the folder between the test and mkdir, which is fine; a plain
    // file of that name is a failure.
    if (mkdir(prefix.c_str(), 0755) != 0 && !(errno == EEXIST && IsFolder(prefix))) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return std::nullopt;
  }
  std::string data;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    data.append(buffer, got);
  }
  // A read count of 0 means either the end or an error, so this test keeps a partly read file from
  // passing as complete.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    return std::nullopt;
  }
  return data;
}

bool WriteFileReplacing(const std::string& path, std::string_view data, unsigned mode) {
  TempFile file;
  return file.Create(path) && file.Write(data.data(), data.size()) && file.Commit(mode);
}

bool CopyFileTo(const std::string& from, const std::string& to, unsigned mode) {
  // The source is read fully into memory before the target is touched, so an unreadable source
  // leaves the target as it was.
  const auto data = ReadWholeFile(from);
  return data && WriteFileReplacing(to, *data, mode);
}

bool SetFileTimes(const std::string& path, time_t when) {
  const timespec times[2] = {{when, 0}, {when, 0}};
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  // Empty when the folder cannot be determined or its path does not fit the buffer.
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

bool ChangeFolder(const std::string& path) { return chdir(path.c_str()) == 0; }

std::vector<FolderEntry> ListFolder(const std::string& path) {
  std::vector<FolderEntry> entries;
  // An empty path lists the current folder. A folder that cannot be opened gives the same empty
  // list as one without entries.
  DIR* dir = opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) {
    return entries;
  }
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") {
      continue;
    }
    entries.push_back({name, IsFolder((path.empty() ? "." : path) + "/" + name)});
  }
  closedir(dir);
  return entries;
}

// "a/b.txt" gives "a", and "/b.txt" gives "/" so that the root is not lost.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) {
    return {};
  }
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A path ending in a separator gives an empty name.
std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace updater
