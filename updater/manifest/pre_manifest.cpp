/*
 * Decodes the small binary announcement of a product manifest, assembling its values byte by byte
 * so that the result does not depend on the machine's byte order.
 */
#include "updater/manifest/pre_manifest.h"

namespace updater {
namespace {

// The lowest byte comes first: 10 02 00 00 in hexadecimal gives 0x210, which is 528. The caller
// must ensure that offset + 4 bytes exist.
uint32_t LittleEndian32(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  }
  return value;
}

}  // namespace

PreManifest ParsePreManifest(std::string_view bytes) {
  PreManifest manifest;
  // 19 is the 3-byte mark plus four values of 4 bytes; longer input is accepted and the rest
  // ignored.
  if (bytes.size() < 19 || bytes.substr(0, 3) != "VP~") {
    return manifest;
  }
  manifest.size = LittleEndian32(bytes, 3);
  manifest.compressedSize = LittleEndian32(bytes, 7);
  manifest.crc = LittleEndian32(bytes, 11);
  manifest.time = static_cast<int32_t>(LittleEndian32(bytes, 15));
  return manifest;
}

}  // namespace updater
