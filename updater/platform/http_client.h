#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace updater {

// How a GET ended.
enum class HttpOutcome {
  kComplete,      // the whole body arrived with status 200
  kNotOpened,     // no answer from the server (address, connection)
  kBadStatus,     // the server answered with a status other than 200
  kReadFailed,    // the body broke off or was shorter than announced
  kStopped,       // the chunk handler asked to stop
};

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::kNotOpened;
  long status = 0;
};

// One reused HTTP connection handle: plain GET requests with a user agent,
// no proxy and no caching, the body handed over in chunks of at most
// kHttpChunkSize bytes.
class HttpClient {
 public:
  static constexpr size_t kHttpChunkSize = 1024;
  // Receives each chunk; returns false to stop the transfer.
  using ChunkHandler = std::function<bool(const uint8_t* data, size_t size)>;

  HttpClient() = default;
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  bool Open(const std::string& userAgent);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

  // GET of an already escaped URL.
  HttpResult Get(const std::string& url, const ChunkHandler& onChunk);

 private:
  void* handle_ = nullptr;
  std::string userAgent_;
};

}  // namespace updater
