#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "updater/core/manifest_entry.h"
#include "updater/core/updater_context.h"

namespace updater {

// The standard CRC-32 of a whole file; 0 when it cannot be read completely.
uint32_t FileCrc32(const std::string& path);

// Size and manifest time of an existing file.
bool StatFile(const std::string& path, ManifestEntry& entry);

// Checks one entry against the file at its path in the working folder:
// stale when missing or of another size; when the time differs (or in
// full-check mode) the CRC-32 decides, and a matching file gets the entry's
// time. Returns the entry's stale flag.
bool CheckEntry(ManifestEntry& entry, bool fullCheck);

// Checks every entry; bytesToFetch becomes the sum of the compressed sizes
// of the stale ones. With showProgress the progress bars follow the entries,
// full-check mode shows "Checking file %d of %d", one message is handled per
// entry, and a cancel fails the check.
bool CheckEntries(UpdaterContext& context, std::vector<ManifestEntry>& entries, bool showProgress,
                  uint64_t& bytesToFetch);

}  // namespace updater
