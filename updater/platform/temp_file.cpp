/*
 * Writes a file under a temporary name and gives it the final name only when it is complete.
 * Create opens the file, Write appends to it, and Commit sets the mode, flushes, closes and
 * renames. An open fd_ and a non-empty tempPath_ mark what is still to be cleaned up, and Discard,
 * also run by the destructor, clears both. Files left by a killed run are found later by their
 * name pattern.
 */
#include "updater/platform/temp_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "updater/platform/file_system.h"

namespace updater {
namespace {

constexpr std::string_view kMarker = ".brenmor-";
constexpr size_t kUniquePart = 6;  // what mkstemp puts in place of "XXXXXX"

bool IsTempFileName(const std::string& name) {
  // The leading dot, the 9 characters of the marker and the 6 unique ones make 16, so a longer
  // name has at least one character of the final name.
  return name.size() > 1 + kMarker.size() + kUniquePart && name[0] == '.' &&
         name.compare(name.size() - kUniquePart - kMarker.size(), kMarker.size(), kMarker) == 0;
}

}  // namespace

TempFile::~TempFile() { Discard(); }

bool TempFile::Create(const std::string& finalPath) {
  Discard();
  const std::string folder = FolderOf(finalPath);
  // Staying in the final folder keeps the later rename within one file system, where it replaces
  // the target in one step.
  tempPath_ = (folder.empty() ? std::string() : folder + "/") + "." + NameOf(finalPath) + std::string(kMarker) + "XXXXXX";
  // mkstemp overwrites the X characters in place, so tempPath_ then holds the real name.
  fd_ = mkstemp(tempPath_.data());
  if (fd_ < 0) {
    tempPath_.clear();
    return false;
  }
  finalPath_ = finalPath;
  return true;
}

bool TempFile::Write(const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0 && fd_ >= 0) {
    // write may take only part of the data; the loop goes on with the remainder.
    const ssize_t written = write(fd_, bytes, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return fd_ >= 0;
}

bool TempFile::Commit(unsigned mode) {
  if (fd_ < 0) {
    return false;
  }
  // The data is flushed before the rename, so that the final name is not given to contents still
  // waiting to be written.
  bool ok = fchmod(fd_, mode) == 0 && fsync(fd_) == 0;
  // close stands first so that it runs even when an earlier step failed.
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok && std::rename(tempPath_.c_str(), finalPath_.c_str()) == 0) {
    // The temporary name no longer exists; clearing it keeps Discard from trying to unlink it.
    tempPath_.clear();
    return true;
  }
  Discard();
  return false;
}

void TempFile::Discard() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!tempPath_.empty()) {
    unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

void RemoveStaleTempFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> stale;
  // Links to folders are not followed: only the installation's own files go.
  fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    std::error_code ignored;
    if (IsTempFileName(entry->path().filename().string()) && entry->is_regular_file(ignored)) {
      // Paths are collected first and removed after the walk, so the folders do not change under
      // the iterator.
      stale.push_back(entry->path());
    }
  }
  for (const fs::path& path : stale) {
    RemoveFile(path.string());
  }
}

}  // namespace updater
