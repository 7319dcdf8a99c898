/*
 * Downloads the stale entries of a manifest one after another and turns a failure into the right
 * message. The loop stops at the first entry that fails, leaving that path in the result and the
 * reason in the context's lastError, which ShowStaleFilesError later reads to pick its text. For
 * programs the signature is fetched first and handed to the session together with the key.
 */
#include "updater/manifest/stale_files.h"

#include "updater/config/text_lines.h"
#include "updater/core/safe_path.h"
#include "updater/core/text_format.h"
#include "updater/manifest/program_signature.h"
#include "updater/net/http_session.h"
#include "updater/net/transfer_progress.h"
#include "updater/net/updater_error.h"
#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"
#include "updater/platform/random.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/control_ids.h"
#include "updater/ui/updater_ui.h"

namespace updater {
namespace {
constexpr size_t kMaxSignatureSize = 16384;
}

// With 3 bases and start 2, files 0, 1 and 2 take bases 2, 0 and 1. The zero test avoids a
// division by zero.
size_t BaseForFile(size_t start, size_t fileNumber, size_t baseCount) {
  return baseCount == 0 ? 0 : (start + fileNumber) % baseCount;
}

StaleFilesResult DownloadStaleFiles(UpdaterContext& context, HttpSession& session,
                                    const std::vector<ManifestEntry>& entries, const std::vector<std::string>& bases,
                                    uint64_t bytesToFetch) {
  StaleFilesResult result;
  // The total has to be in compressed bytes, because DownloadCompressed adds each compressed chunk
  // to the overall count.
  StartOverallProgress(context, bytesToFetch);
  const size_t start = bases.size() > 1 ? static_cast<size_t>(NextRandom()) % bases.size() : 0;
  const std::string folder = CurrentFolder();
  size_t fileNumber = 0;
  for (const ManifestEntry& stale : entries) {
    if (!stale.stale) {
      continue;
    }
    const std::string path = ToLower(stale.path);
    // The file number advances only here, so entries that are not stale do not use up a turn in
    // the rotation.
    const std::string& base = bases.empty() ? std::string() : bases[BaseForFile(start, fileNumber++, bases.size())];
    context.ui->SetControlText(kIdStatusUpper, FormatLine(context.strings, texts::kGettingFile, NameOf(path).c_str()));
    context.ui->SetProgress(kIdFileProgress, 0);
    // Set before anything can fail, so each early return below already names the file; it is
    // cleared after the loop.
    result.failedPath = path;
    if (!IsInsideFolder(folder, ResolvePath(path))) {
      context.lastError = kErrorUnsafePath;
      result.ok = false;
      return result;
    }
    const std::string url = "http://" + base + "/" + path;
    SignatureCheck check;
    // Judged by the place in the installation, so a package folder named
    // like the movie folder cannot bring an unsigned player.
    const bool program = IsLaunchableProgram(RelativePathInside(context.installFolder, ResolvePath(path)));
    if (program) {
      std::string signature;
      // A cancelled fetch keeps the error left by the session; other failures are reported as a
      // missing signature.
      if (!session.Fetch(url + ".sig", signature, kMaxSignatureSize)) {
        if (!context.cancelled) {
          context.lastError = kErrorSignature;
        }
        result.ok = false;
        return result;
      }
      check.signature.assign(signature.begin(), signature.end());
      check.publicKey = SigningPublicKey();
    }
    if (!session.DownloadCompressed(url, path, stale, program ? &check : nullptr)) {
      result.ok = false;
      return result;
    }
    ++result.fetched;
  }
  result.failedPath.clear();
  return result;
}

void ShowStaleFilesError(UpdaterContext& context, const StaleFilesResult& result, const std::string& text) {
  if (context.lastError == kErrorSignature) {
    ShowUpdaterError(context, FormatLine(context.strings, texts::kUnsignedProgram, result.failedPath.c_str()));
  } else if (context.lastError == kErrorUnsafePath) {
    ShowUpdaterError(context, FormatLine(context.strings, texts::kPathOutside, result.failedPath.c_str()));
  } else {
    ShowUpdaterError(context, text);
  }
}

}  // namespace updater
