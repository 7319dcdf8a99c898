#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "updater/core/manifest_entry.h"
#include "updater/core/updater_context.h"

namespace updater {

class HttpSession;

struct StaleFilesResult {
  bool ok = true;
  int fetched = 0;
  std::string failedPath;  // the file that failed, when ok is false
};

// Index of the base each stale file comes from: start, then the next base
// (wrapping) after each file.
size_t BaseForFile(size_t start, size_t fileNumber, size_t baseCount);

// Fetches every stale entry, compressed, from "http://<base>/<path>" in the
// working folder, the bases taken in turn from a random start; a program
// file the updater runs also needs its signature "<path>.sig".
StaleFilesResult DownloadStaleFiles(UpdaterContext& context, HttpSession& session,
                                    const std::vector<ManifestEntry>& entries, const std::vector<std::string>& bases,
                                    uint64_t bytesToFetch);

// Shows the error of a failed fetch: the signature and path errors by their
// own texts, anything else with text.
void ShowStaleFilesError(UpdaterContext& context, const StaleFilesResult& result, const std::string& text);

}  // namespace updater
