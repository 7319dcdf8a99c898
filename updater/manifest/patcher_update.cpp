/*
 * Brings the updater's own files up to date and tells the caller whether anything changed.
 * RunPatcherUpdate downloads the text manifest, parses it, marks stale entries with CheckEntries
 * and passes them to DownloadStaleFiles. Failures before the file downloads go through Fail, which
 * stays silent after a cancel. The two base functions share FileBases, which picks one half of
 * each alternate pair.
 */
#include "updater/manifest/patcher_update.h"

#include "updater/core/text_format.h"
#include "updater/manifest/file_check.h"
#include "updater/manifest/manifest_reader.h"
#include "updater/manifest/stale_files.h"
#include "updater/net/http_session.h"
#include "updater/net/updater_error.h"
#include "updater/platform/file_system.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/control_ids.h"
#include "updater/ui/updater_ui.h"

namespace updater {
namespace {

constexpr const char* kManifestFile = "vpatch.dat";

// Returns kFailed in either case, so callers can return its result directly; after a cancel the
// user sees no error box.
PatcherUpdate Fail(UpdaterContext& context, const std::string& text) {
  if (!context.cancelled) {
    ShowUpdaterError(context, text);
  }
  return PatcherUpdate::kFailed;
}

using AlternateBases = std::pair<std::string, std::string>;

// One side of the alternate file bases, or the single base when there are none.
std::vector<std::string> FileBases(const ServerChoice& choice, std::string AlternateBases::*side,
                                   const std::string& single) {
  // The result has at least one element, because the single base stands in for an empty list of
  // alternates. The member pointer selects which half of the pair is collected, in the order of
  // the alternates.
  std::vector<std::string> bases;
  for (const AlternateBases& pair : choice.alternates) {
    bases.push_back(pair.*side);
  }
  if (bases.empty()) {
    bases.push_back(single);
  }
  return bases;
}

}  // namespace

std::vector<std::string> PatcherFileBases(const ServerChoice& choice) {
  return FileBases(choice, &AlternateBases::first, choice.patcherFileBase);
}

// The second half of a pair belongs to the product and the first to the updater; swapping them
// would send requests to the wrong file base.
std::vector<std::string> ProductFileBases(const ServerChoice& choice) {
  return FileBases(choice, &AlternateBases::second, choice.productFileBase);
}

PatcherUpdate RunPatcherUpdate(UpdaterContext& context, HttpSession& session, const ServerChoice& choice) {
  context.ui->SetControlText(kIdStatusUpper, context.Text(texts::kCheckingClient));
  context.ui->SetControlText(kIdStatusLower, context.Text(texts::kPleaseWait));
  if (!session.Download("http://" + choice.patcherManifestBase + "/" + kManifestFile, kManifestFile, 0)) {
    return Fail(context, context.Text(texts::kNoPatcherInfo));
  }
  const auto text = ReadWholeFile(kManifestFile);
  // Deleted as soon as it is read, so no exit below leaves the manifest behind, and its contents
  // are judged from memory.
  RemoveFile(kManifestFile);
  ManifestText manifest;
  // Preset to an error so that a manifest that could not be read takes the same path as one with a
  // bad header.
  manifest.error = ManifestText::Error::kHeader;
  if (text) {
    manifest = ParseManifestText(*text);
  }
  if (manifest.error != ManifestText::Error::kNone) {
    // Set before Fail, so the code is recorded even when no message is shown.
    context.lastError = ManifestErrorCode(manifest.error);
    if (manifest.error == ManifestText::Error::kUnsafePath) {
      return Fail(context, FormatLine(context.strings, texts::kPathOutside, manifest.badPath.c_str()));
    }
    return Fail(context, context.Text(texts::kBadPatcherInfo));
  }
  uint64_t bytesToFetch = 0;
  // Runs without progress display, and so without handling messages during the check.
  if (!CheckEntries(context, manifest.entries, false, bytesToFetch)) {
    return Fail(context, context.Text(texts::kBadPatcherInfo));
  }
  const StaleFilesResult fetched =
      DownloadStaleFiles(context, session, manifest.entries, PatcherFileBases(choice), bytesToFetch);
  if (!fetched.ok) {
    if (!context.cancelled) {
      ShowStaleFilesError(context, fetched, context.Text(texts::kPatcherNotUpdated));
    }
    return PatcherUpdate::kFailed;
  }
  // One fetched file is enough for kUpdated; kCurrent means that no file had to be replaced.
  return fetched.fetched > 0 ? PatcherUpdate::kUpdated : PatcherUpdate::kCurrent;
}

}  // namespace updater
