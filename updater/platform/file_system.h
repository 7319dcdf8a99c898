#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

struct FileStatus {
  uint64_t size = 0;
  time_t modified = 0;
  unsigned mode = 0;
  bool isFolder = false;
};

std::optional<FileStatus> StatPath(const std::string& path);
bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);
bool IsWritable(const std::string& path);
bool MakeWritable(const std::string& path);
bool RemoveFile(const std::string& path);

// Creates every missing folder of the folder part of path (the text up to
// each '/' or '\\').
bool MakeDirectories(const std::string& path);

std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes data to a temporary file in the folder of path and renames it over
// path, so readers see either the old or the complete new file. The file gets
// the permission bits mode.
bool WriteFileReplacing(const std::string& path, std::string_view data, unsigned mode);

bool CopyFileTo(const std::string& from, const std::string& to, unsigned mode);

// Sets the access and modification times of path.
bool SetFileTimes(const std::string& path, time_t when);

std::string CurrentFolder();
bool ChangeFolder(const std::string& path);

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};
// The entries of a folder, without "." and "..".
std::vector<FolderEntry> ListFolder(const std::string& path);

// The folder part of path ("" when it has none) and its last component.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace updater
