/*
 * Runs transfers through the HTTP client and puts their results on disk or in memory. Each
 * transfer passes a chunk handler that collects data and then pumps one window message; a false
 * return from it stops the transfer. Flags set in the handler are turned into error codes once the
 * client has returned, and a quit is acted on only then. Files are built in a temporary file and
 * committed to their final path after the checks have passed.
 */
#include "updater/net/http_session.h"

#include <zlib.h>

#include <new>
#include <vector>

#include "updater/core/manifest_time.h"
#include "updater/net/escape_url.h"
#include "updater/net/message_pump.h"
#include "updater/net/transfer_progress.h"
#include "updater/net/updater_error.h"
#include "updater/platform/clock.h"
#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"
#include "updater/platform/temp_file.h"

namespace updater {
namespace {

constexpr unsigned kFileMode = 0644;
constexpr unsigned kProgramMode = 0755;

// The permission bits a replaced file keeps.
unsigned ModeFor(const std::string& path, bool program) {
  if (program) {
    return kProgramMode;
  }
  const auto status = StatPath(path);
  // The owner can still read and write the result: an old mode of 0444 becomes 0644. Bits above
  // 0777 are dropped.
  return status ? (status->mode | 0600) & 0777 : kFileMode;
}

// The error codes of a transfer that did not complete.
struct TransferErrors {
  int32_t notOpened;
  int32_t readFailed;
  int32_t stopped;
};

// Leaves the error of a transfer that did not complete in lastError; true
// when it completed.
bool Completed(const HttpResult& result, const TransferErrors& errors, int32_t& lastError) {
  switch (result.outcome) {
    case HttpOutcome::kNotOpened:
      lastError = errors.notOpened;
      return false;
    case HttpOutcome::kBadStatus:
      // HTTP statuses share lastError with the updater's own codes, so a missing page leaves 404.
      lastError = static_cast<int32_t>(result.status);
      return false;
    case HttpOutcome::kReadFailed:
      lastError = errors.readFailed;
      return false;
    case HttpOutcome::kStopped:
      lastError = errors.stopped;
      return false;
    case HttpOutcome::kComplete:
      break;
  }
  return true;
}

}  // namespace

bool HttpSession::Open(const std::string& userAgent) { return client_.Open(userAgent); }

void HttpSession::Close() { client_.Close(); }

// Only records the quit, because it runs inside the client's transfer, where closing the handle
// would pull it from under the running call.
bool HttpSession::Pump() {
  if (!PumpOneMessage(context_)) {
    quitRequested_ = true;
    return false;
  }
  return true;
}

// Call only after the client's Get has returned, since it closes the handle. The flag is cleared
// first, so a session opened again does not start in the quitting state.
void HttpSession::QuitNow() {
  quitRequested_ = false;
  Close();
  if (context_.quitDuringTransfer) {
    context_.quitDuringTransfer();
  }
}

bool HttpSession::Download(const std::string& url, const std::string& localPath, uint32_t expectedSize) {
  const std::string path = ResolvePath(localPath);
  TempFile file;
  bool folderFailed = false;
  bool createFailed = false;
  bool writeFailed = false;
  uint64_t written = 0;
  context_.progress.fileSize = expectedSize;
  context_.progress.fileDone = 0;
  const HttpResult result = client_.Get(EscapeUrl(url), [&](const uint8_t* data, size_t size) {
    // The temporary file is made on the first chunk, so a transfer that delivers no body, such as
    // one refused by its status, creates nothing.
    if (written == 0) {
      if (!MakeDirectories(path)) {
        folderFailed = true;
        return false;
      }
      if (!file.Create(path)) {
        createFailed = true;
        return false;
      }
    }
    if (!file.Write(data, size)) {
      writeFailed = true;
      return false;
    }
    written += size;
    context_.progress.fileDone += size;
    return Pump() && !context_.cancelled;
  });
  if (quitRequested_) {
    // Discarded before the quit callback runs, so the cleanup does not depend on that callback
    // returning.
    file.Discard();
    QuitNow();
    return false;
  }
  // A stop with no flag set comes from a cancel and is given the size error.
  const int32_t stopped = folderFailed   ? kErrorMakeFolder
                          : createFailed ? kErrorCreateFile
                          : writeFailed  ? kErrorWrite
                                         : kErrorSize;
  if (!Completed(result, {kErrorOpenUrl, kErrorRead, stopped}, context_.lastError)) {
    return false;
  }
  if (expectedSize != 0 && written != expectedSize) {
    context_.lastError = kErrorSize;
    return false;
  }
  // An empty body never reaches the chunk handler, so the empty file is created here. This happens
  // only when expectedSize is 0, as the size check has already refused other cases.
  if (written == 0) {
    if (!MakeDirectories(path)) {
      context_.lastError = kErrorMakeFolder;
      return false;
    }
    if (!file.Create(path)) {
      context_.lastError = kErrorCreateFile;
      return false;
    }
  }
  if (!file.Commit(ModeFor(path, false))) {
    context_.lastError = kErrorWrite;
    return false;
  }
  return true;
}

bool HttpSession::DownloadCompressed(const std::string& url, const std::string& localPath,
                                     const ManifestEntry& entry, const SignatureCheck* check) {
  const std::string path = ResolvePath(localPath);
  std::vector<uint8_t> packed;
  bool tooLong = false;
  bool noMemory = false;
  TransferProgress& progress = context_.progress;
  progress.fileSize = entry.compressedSize;
  progress.fileDone = 0;
  const HttpResult result = client_.Get(EscapeUrl(url), [&](const uint8_t* data, size_t size) {
    // Keeps memory within the listed size: with 100 bytes listed and 90 held, a chunk of 20 is
    // refused.
    if (packed.size() + size > entry.compressedSize) {
      tooLong = true;
      return false;
    }
    try {
      packed.insert(packed.end(), data, data + size);
    } catch (const std::bad_alloc&) {
      noMemory = true;
      return false;
    }
    progress.fileDone += size;
    progress.overallDone += size;
    UpdateProgress(context_);
    return Pump() && !context_.cancelled;
  });
  if (quitRequested_) {
    QuitNow();
    return false;
  }
  // An oversized body and a cancel both end up as the size error.
  const int32_t stopped = noMemory ? kErrorCompressedMemory : kErrorCompressedSize;
  if (!Completed(result, {kErrorCompressedOpenUrl, kErrorCompressedRead, stopped}, context_.lastError)) {
    return false;
  }
  // The handler catches a body that is too long; this also catches one that ended short.
  if (packed.size() != entry.compressedSize || tooLong) {
    context_.lastError = kErrorCompressedSize;
    return false;
  }
  std::vector<uint8_t> unpacked;
  try {
    // The extra byte keeps the buffer non-empty for a listed size of 0. It is not offered to zlib,
    // which gets the listed size as its limit.
    unpacked.resize(static_cast<size_t>(entry.size) + 1);
  } catch (const std::bad_alloc&) {
    context_.lastError = kErrorCompressedMemory;
    return false;
  }
  uLongf unpackedLength = entry.size;
  // Output longer than listed makes uncompress fail, while shorter output succeeds and is caught
  // by the length comparison.
  if (uncompress(unpacked.data(), &unpackedLength, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      unpackedLength != entry.size) {
    context_.lastError = kErrorUncompress;
    return false;
  }
  const std::string_view content(reinterpret_cast<const char*>(unpacked.data()), entry.size);
  // Unpacked bytes that differ from the listed file (a damaged or mixed-up
  // package) never replace the old file.
  if (crc32(crc32(0L, Z_NULL, 0), unpacked.data(), static_cast<uInt>(entry.size)) != entry.crc) {
    context_.lastError = kErrorUncompress;
    return false;
  }
  // The signature covers the unpacked bytes, not the compressed ones that were sent.
  if (check != nullptr && !VerifySignature(content, check->signature, check->publicKey)) {
    context_.lastError = kErrorSignature;
    return false;
  }
  // Only a download that will replace the old file makes it writable: a
  // refused one leaves it as it was, mode included.
  if (FileExists(path) && !IsWritable(path) && !MakeWritable(path)) {
    context_.lastError = kErrorReadOnly;
    return false;
  }
  if (!MakeDirectories(path)) {
    context_.lastError = kErrorCompressedMakeFolder;
    return false;
  }
  TempFile file;
  if (!file.Create(path)) {
    context_.lastError = kErrorCompressedCreateFile;
    return false;
  }
  // A given check marks the file as a program, which gets the executable mode instead of the old
  // file's bits.
  if (!file.Write(content.data(), content.size()) || !file.Commit(ModeFor(path, check != nullptr))) {
    context_.lastError = kErrorCompressedWrite;
    return false;
  }
  // Must follow the commit, since the path names the new file only from then on.
  SetFileTimeFromManifest(path, entry.time);
  return true;
}

// Leaves the progress counters alone. After a failure body may hold the part that had arrived; a
// body above maxSize ends with kErrorSize.
bool HttpSession::Fetch(const std::string& url, std::string& body, size_t maxSize) {
  body.clear();
  const HttpResult result = client_.Get(EscapeUrl(url), [&](const uint8_t* data, size_t size) {
    if (body.size() + size > maxSize) {
      return false;
    }
    body.append(reinterpret_cast<const char*>(data), size);
    return Pump() && !context_.cancelled;
  });
  if (quitRequested_) {
    QuitNow();
    return false;
  }
  return Completed(result, {kErrorOpenUrl, kErrorRead, kErrorSize}, context_.lastError);
}

}  // namespace updater
