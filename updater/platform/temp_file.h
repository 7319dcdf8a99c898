#pragma once

#include <cstddef>
#include <string>

namespace updater {

// A file written beside its final path and renamed over it once complete;
// dropped when it is never committed. It is hidden and named after the final
// file: ".<name>.brenmor-" and six characters.
class TempFile {
 public:
  TempFile() = default;
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Creates the temporary file in the folder of finalPath.
  bool Create(const std::string& finalPath);
  bool Write(const void* data, size_t size);
  // Gives the file the permission bits mode and renames it to the final path.
  bool Commit(unsigned mode);
  void Discard();

 private:
  int fd_ = -1;
  std::string tempPath_;
  std::string finalPath_;
};

// Removes the temporary files that a run ended before it could commit or drop
// them (a killed download) left in folder and the folders below it.
void RemoveStaleTempFiles(const std::string& folder);

}  // namespace updater
