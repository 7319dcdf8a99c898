/*
 * Turns the text form of a manifest into a list of entries, or into one error and an empty list.
 * ParseManifestText works line by line and gives up at the first line it cannot accept, dropping
 * the entries read so far, so a caller never gets part of a manifest. ManifestErrorCode then maps
 * the error to the number kept for reporting.
 */
#include "updater/manifest/manifest_reader.h"

#include <cerrno>
#include <cstdlib>

#include "updater/config/text_lines.h"
#include "updater/core/safe_path.h"
#include "updater/net/updater_error.h"

namespace updater {
namespace {

constexpr long kMaxEntries = 50000;
constexpr size_t kLineLength = 511;
constexpr size_t kPathLength = 255;

// Accepts a field only if all of it, after trimming, is one hexadecimal number of at most 32 bits:
// "1F4" gives 500, while "1F4x", "100000000" and an empty field fail. On failure out is left
// unchanged.
bool ParseHex(const std::string& field, uint32_t& out) {
  const std::string text = Trim(field);
  if (text.empty()) {
    return false;
  }
  // strtoull reports overflow only through errno, which it does not clear itself.
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 16);
  // The minus sign needs its own test because strtoull accepts it and returns the negated value as
  // unsigned.
  if (errno != 0 || end == nullptr || *end != '\0' || value > 0xffffffffULL || text[0] == '-') {
    return false;
  }
  out = static_cast<uint32_t>(value);
  return true;
}

}  // namespace

ManifestText ParseManifestText(std::string_view text) {
  ManifestText result;
  TextLines lines(text, kLineLength);
  std::string line;
  if (!lines.Next(line) || line != "Vantor Patch") {
    result.error = ManifestText::Error::kHeader;
    return result;
  }
  if (!lines.Next(line)) {
    result.error = ManifestText::Error::kCount;
    return result;
  }
  char* end = nullptr;
  const long count = std::strtol(line.c_str(), &end, 10);
  // A number too large for long comes back as LONG_MAX or LONG_MIN, so the range test refuses it
  // too. Text after the digits is ignored. The upper limit also bounds the reserve below.
  if (end == line.c_str() || count < 1 || count > kMaxEntries) {
    result.error = ManifestText::Error::kCount;
    return result;
  }
  result.entries.reserve(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    if (!lines.Next(line)) {
      result.error = ManifestText::Error::kShort;
      result.entries.clear();
      return result;
    }
    const std::vector<std::string> fields = SplitFields(line);
    ManifestEntry entry;
    uint32_t time = 0;
    // Fields after the fifth are ignored.
    if (fields.size() < 5 || !ParseHex(fields[0], entry.size) || !ParseHex(fields[1], entry.compressedSize) ||
        !ParseHex(fields[2], entry.crc) || !ParseHex(fields[3], time) || fields[4].size() > kPathLength) {
      result.error = ManifestText::Error::kBadLine;
      result.entries.clear();
      return result;
    }
    // The time is written as unsigned hexadecimal but kept signed, so FFFFFFFF becomes -1.
    entry.time = static_cast<int32_t>(time);
    const auto path = SafeRelativePath(fields[4]);
    if (!path) {
      result.error = ManifestText::Error::kUnsafePath;
      result.badPath = fields[4];
      result.entries.clear();
      return result;
    }
    // The entry keeps the path as returned by SafeRelativePath, not the raw field.
    entry.path = *path;
    result.entries.push_back(entry);
  }
  return result;
}

int ManifestErrorCode(ManifestText::Error error) {
  switch (error) {
    case ManifestText::Error::kNone:
      return 0;
    case ManifestText::Error::kCount:
      return kErrorManifestCount;
    case ManifestText::Error::kUnsafePath:
      return kErrorUnsafePath;
    case ManifestText::Error::kHeader:
    case ManifestText::Error::kShort:
    case ManifestText::Error::kBadLine:
      break;
  }
  return kErrorManifestText;
}

}  // namespace updater
