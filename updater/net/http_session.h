#pragma once

#include <cstdint>
#include <string>

#include "updater/core/manifest_entry.h"
#include "updater/core/updater_context.h"
#include "updater/platform/http_client.h"
#include "updater/platform/rsa_signature.h"

namespace updater {

// The signature a downloaded program file must carry, and the key it must
// verify under.
struct SignatureCheck {
  Bytes signature;
  Bytes publicKey;
};

// The updater's one HTTP session: plain and compressed downloads that drive
// the progress display, pump the window's messages between chunks, watch the
// cancel flag and leave the last error code in the context. A file is only
// ever replaced by a complete, checked copy.
class HttpSession {
 public:
  static constexpr const char* kUserAgent = "Vantor Update v 1.64";

  explicit HttpSession(UpdaterContext& context) : context_(context) {}

  bool Open(const std::string& userAgent);
  void Close();
  bool IsOpen() const { return client_.IsOpen(); }

  // The file as served into localPath. With a non-zero expectedSize the body
  // must have exactly that size.
  bool Download(const std::string& url, const std::string& localPath, uint32_t expectedSize);

  // A zlib-compressed file of entry: unpacked, checked against the entry's
  // sizes (and the signature when check is given), written to localPath and
  // given the entry's time.
  bool DownloadCompressed(const std::string& url, const std::string& localPath, const ManifestEntry& entry,
                          const SignatureCheck* check);

  // A small file into memory (at most maxSize bytes).
  bool Fetch(const std::string& url, std::string& body, size_t maxSize);

 private:
  // One turn of the message queue; false when the window asked to quit.
  bool Pump();
  void QuitNow();

  UpdaterContext& context_;
  HttpClient client_;
  bool quitRequested_ = false;
};

}  // namespace updater
