#pragma once

#include <cstdint>
#include <string_view>

namespace updater {

// The small binary file announcing a product manifest: "VP~" and four
// little-endian 32-bit values. Without the mark every value stays 0.
struct PreManifest {
  uint32_t size = 0;            // the manifest unpacked
  uint32_t compressedSize = 0;  // the manifest file as served and stored
  uint32_t crc = 0;
  int32_t time = 0;
};

PreManifest ParsePreManifest(std::string_view bytes);

}  // namespace updater
