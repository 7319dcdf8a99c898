#pragma once

#include <cstdint>
#include <string>

namespace updater {

// One file listed in a manifest.
struct ManifestEntry {
  std::string path;             // relative path as listed (up to 255 characters)
  uint32_t size = 0;            // bytes of the file on disk
  uint32_t compressedSize = 0;  // bytes as served
  uint32_t crc = 0;             // CRC-32 of the file on disk
  int32_t time = 0;             // manifest time (local wall-clock seconds)
  bool stale = false;
};

}  // namespace updater
