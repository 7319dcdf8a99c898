#pragma once

#include <string>

#include "updater/core/updater_context.h"

namespace updater {

// Own error codes of the transfers, beside the HTTP status codes.
enum UpdaterErrorCode : int {
  kErrorConfigUnreadable = 103,
  kErrorConfigHeader = 104,
  kErrorConfigNoPatcherBase = 105,
  kErrorConfigNoProductBase = 106,
  kErrorOpenUrl = 201,
  kErrorMakeFolder = 202,
  kErrorCreateFile = 203,
  kErrorRead = 204,
  kErrorWrite = 205,
  kErrorSize = 206,
  kErrorCompressedOpenUrl = 301,
  kErrorCompressedMemory = 302,
  kErrorCompressedRead = 303,
  kErrorCompressedSize = 304,
  kErrorUncompress = 305,
  kErrorCompressedMakeFolder = 306,
  kErrorCompressedCreateFile = 307,
  kErrorCompressedWrite = 308,
  kErrorReadOnly = 309,
  kErrorSignature = 310,
  kErrorUnsafePath = 311,
  kErrorManifestCount = 312,  // a manifest whose count is missing, 0 or above 50000
  kErrorManifestText = 313,   // a manifest without its header, or with missing or malformed lines
};

// Shows an error box: the text, then the advice to try again; the caption
// carries the last error code when there is one.
void ShowUpdaterError(UpdaterContext& context, const std::string& text);

}  // namespace updater
