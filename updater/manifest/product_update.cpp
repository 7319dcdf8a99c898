/*
 * Updates one set of files, the product's or an optional package's, in the current folder.
 * RunProductManifestStep first fetches the pre-manifest, whose size and time decide whether the
 * stored manifest can be reused. The manifest is then unpacked, parsed and checked against the
 * disk, and the stale files are fetched. The manifest stays on disk after a successful run, which
 * lets the next one skip its download. In prepatch mode failures are returned without a message.
 */
#include "updater/manifest/product_update.h"

#include <zlib.h>

#include <new>

#include "updater/core/manifest_time.h"
#include "updater/core/text_format.h"
#include "updater/manifest/file_check.h"
#include "updater/manifest/manifest_reader.h"
#include "updater/manifest/stale_files.h"
#include "updater/net/http_session.h"
#include "updater/net/updater_error.h"
#include "updater/platform/file_system.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/updater_ui.h"

namespace updater {

const ProductStepTexts kProductTexts = {texts::kNoProductInfo, texts::kBadPreManifest, texts::kBadProductInfo,
                                        texts::kProductTooLarge, texts::kProductIncomplete};
const ProductStepTexts kPackageTexts = {texts::kNoOptionalInfo, texts::kBadOptionalPreManifest,
                                        texts::kBadOptionalInfo, texts::kOptionalTooLarge,
                                        texts::kOptionalIncomplete};

namespace {

constexpr const char* kPreManifestFile = "vpatch.dat";

// Returns false in either case, so callers can return its result directly.
bool Fail(UpdaterContext& context, const std::string& text) {
  if (!context.prepatch && !context.cancelled) {
    ShowUpdaterError(context, text);
  }
  return false;
}

}  // namespace

bool InflateManifest(const std::string& path, const PreManifest& pre, std::string& text) {
  const auto data = ReadWholeFile(path);
  // A longer file is accepted, as only the first compressedSize bytes are unpacked; a shorter one
  // would make uncompress read past the buffer.
  if (!data || data->size() < pre.compressedSize) {
    return false;
  }
  // The size comes from the downloaded pre-manifest, so an allocation that fails is treated as an
  // unusable manifest instead of ending the program.
  try {
    text.assign(static_cast<size_t>(pre.size) + 1, '\0');
  } catch (const std::bad_alloc&) {
    return false;
  }
  uLongf length = pre.size;
  // On input length is the room available and on output the bytes written. Data that unpacks to
  // more than size fails in uncompress, and data that unpacks to less fails the comparison.
  if (uncompress(reinterpret_cast<Bytef*>(text.data()), &length, reinterpret_cast<const Bytef*>(data->data()),
                 pre.compressedSize) != Z_OK ||
      length != pre.size) {
    return false;
  }
  text.resize(length);
  return true;
}

// Compares with compressedSize because the manifest is stored as served, still packed. A missing
// file counts as not current.
bool LocalManifestCurrent(const std::string& path, const PreManifest& pre) {
  ManifestEntry local;
  return StatFile(path, local) && local.size == pre.compressedSize && TimesMatch(local.time, pre.time);
}

bool RunProductManifestStep(UpdaterContext& context, HttpSession& session, const std::string& base,
                            const std::vector<std::string>& fileBases, uint64_t maxPatchSize,
                            const ProductStepTexts& messages) {
  if (!session.Download("http://" + base + "/" + kPreManifestFile, kPreManifestFile, 0)) {
    return Fail(context, context.Text(messages.noInfo));
  }
  const auto preBytes = ReadWholeFile(kPreManifestFile);
  RemoveFile(kPreManifestFile);
  if (!preBytes) {
    return Fail(context, context.Text(messages.badPreManifest));
  }
  const PreManifest pre = ParsePreManifest(*preBytes);
  // Prepatch mode keeps its manifest under another name, so the two modes do not overwrite each
  // other's copy.
  const std::string manifestName = context.prepatch ? "pfl.mft" : "gfl.mft";
  // Without a local copy the test below fails, which forces a fresh download in full-check mode.
  if (context.fullCheck) {
    RemoveFile(manifestName);
  }
  if (!LocalManifestCurrent(manifestName, pre)) {
    if (!session.Download("http://" + base + "/" + manifestName, manifestName, pre.compressedSize)) {
      return Fail(context, context.Text(messages.noInfo));
    }
    // Stamps the copy with the announced time, which LocalManifestCurrent compares on the next
    // run.
    SetFileTimeFromManifest(manifestName, pre.time);
  }
  std::string text;
  ManifestText manifest;
  // Stays in place if unpacking fails, so that case is handled like a manifest with a bad header.
  manifest.error = ManifestText::Error::kHeader;
  if (InflateManifest(manifestName, pre, text)) {
    manifest = ParseManifestText(text);
  }
  uint64_t bytesToFetch = 0;
  // The parse error is tested first, so CheckEntries runs only on a complete list.
  if (manifest.error != ManifestText::Error::kNone ||
      !CheckEntries(context, manifest.entries, true, bytesToFetch)) {
    // A cancel says nothing about the manifest, so the stored copy is kept.
    if (context.cancelled) {
      return false;
    }
    // Drops the refused copy; otherwise its matching size and time would make the next run reuse
    // it.
    RemoveFile(manifestName);
    if (manifest.error != ManifestText::Error::kNone) {
      context.lastError = ManifestErrorCode(manifest.error);
    }
    if (manifest.error == ManifestText::Error::kUnsafePath) {
      return Fail(context, FormatLine(context.strings, texts::kPathOutside, manifest.badPath.c_str()));
    }
    return Fail(context, context.Text(messages.badInfo));
  }
  // A limit of 0 means no limit. The limit itself is still allowed: with 1000, a fetch of 1000
  // bytes goes on and one of 1001 is refused. Prepatch mode skips this test.
  if (!context.prepatch && maxPatchSize != 0 && maxPatchSize < bytesToFetch) {
    context.ui->MessageBox(context.Text(messages.tooLarge), context.Text(texts::kCannotComplete), BoxKind::kWarning);
    return false;
  }
  const StaleFilesResult fetched = DownloadStaleFiles(context, session, manifest.entries, fileBases, bytesToFetch);
  if (!fetched.ok) {
    if (!context.prepatch && !context.cancelled) {
      ShowStaleFilesError(context, fetched, context.Text(messages.incomplete));
    }
    return false;
  }
  return true;
}

}  // namespace updater
