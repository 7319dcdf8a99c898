#include "updater/platform/temp_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "updater/platform/file_system.h"

namespace updater {

TempFile::~TempFile() { Discard(); }

bool TempFile::Create(const std::string& finalPath) {
  Discard();
  const std::string folder = FolderOf(finalPath);
  tempPath_ = (folder.empty() ? std::string() : folder + "/") + "." + NameOf(finalPath) + ".XXXXXX";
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
  bool ok = fchmod(fd_, mode) == 0 && fsync(fd_) == 0;
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok && std::rename(tempPath_.c_str(), finalPath_.c_str()) == 0) {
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

}  // namespace updater
