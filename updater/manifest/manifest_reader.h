#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "updater/core/manifest_entry.h"

namespace updater {

struct ManifestText {
  enum class Error {
    kNone,
    kHeader,       // first line is not "Vantor Patch"
    kCount,        // count missing, 0 or above 50000
    kShort,        // fewer entry lines than the count
    kBadLine,      // an entry line without its five fields or with a bad number
    kUnsafePath,   // a path that would leave the installation
  };
  Error error = Error::kNone;
  std::vector<ManifestEntry> entries;
  std::string badPath;  // the refused path of kUnsafePath
};

// Reads a manifest text: "Vantor Patch", the count (1..50000), then one
// line per file: size, compressed size, CRC-32 and time in hexadecimal and
// the relative path, comma-separated.
ManifestText ParseManifestText(std::string_view text);

// The error code a refused manifest is reported with (0 for kNone).
int ManifestErrorCode(ManifestText::Error error);

}  // namespace updater
