/*
 * Performs blocking GET requests on one reused curl handle and sorts each ending into an outcome.
 * Open must succeed before Get can transfer anything. While curl runs, OnBody receives the body,
 * checks the status and passes it on in limited pieces to the caller's handler; Get then combines
 * the flags left in Transfer with curl's own result.
 */
#include "updater/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>

namespace updater {
namespace {

struct Transfer {
  CURL* handle = nullptr;
  const HttpClient::ChunkHandler* onChunk = nullptr;
  // Stays 0 until the first body data arrives, which is how OnBody knows to check the status once.
  long status = 0;
  bool badStatus = false;
  bool stopped = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  const size_t total = size * count;
  if (transfer->status == 0) {
    curl_easy_getinfo(transfer->handle, CURLINFO_RESPONSE_CODE, &transfer->status);
    if (transfer->status != 200) {
      transfer->badStatus = true;
      // Returning fewer bytes than were offered makes curl abort the transfer, so an error page
      // never reaches the handler.
      return 0;
    }
  }
  for (size_t done = 0; done < total;) {
    const size_t piece = std::min(HttpClient::kHttpChunkSize, total - done);
    if (!(*transfer->onChunk)(reinterpret_cast<const uint8_t*>(data + done), piece)) {
      transfer->stopped = true;
      return 0;
    }
    done += piece;
  }
  return total;
}

bool GlobalInit() {
  // The static local runs curl's global setup once per process; a failure is remembered and not
  // retried.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return initialised;
}

}  // namespace

HttpClient::~HttpClient() { Close(); }

bool HttpClient::Open(const std::string& userAgent) {
  // Opening an open client changes nothing, so the earlier user agent stays in use.
  if (handle_ != nullptr) {
    return true;
  }
  if (!GlobalInit()) {
    return false;
  }
  handle_ = curl_easy_init();
  userAgent_ = userAgent;
  return handle_ != nullptr;
}

void HttpClient::Close() {
  if (handle_ != nullptr) {
    curl_easy_cleanup(static_cast<CURL*>(handle_));
    handle_ = nullptr;
  }
}

HttpResult HttpClient::Get(const std::string& url, const ChunkHandler& onChunk) {
  HttpResult result;
  if (handle_ == nullptr) {
    return result;
  }
  CURL* curl = static_cast<CURL*>(handle_);
  // Reset drops the options of the previous request, so each one must be set again below; live
  // connections are kept.
  curl_easy_reset(curl);
  Transfer transfer;
  transfer.handle = curl;
  transfer.onChunk = &onChunk;
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent_.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // The empty string turns proxies off, including those named by environment variables.
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, so a 302 ends as a bad status.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Together with the limit above, a transfer slower than 1 byte per second for 60 seconds is
  // aborted.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, static_cast<long>(kHttpChunkSize));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  const CURLcode code = curl_easy_perform(curl);
  // The list must outlive the transfer, as curl does not copy it.
  curl_slist_free_all(headers);

  // A response without a body never calls OnBody, so its status is read here.
  if (transfer.status == 0) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &transfer.status);
  }
  result.status = transfer.status;
  // The flags are tested before curl's code, because both kinds of abort by OnBody come back from
  // curl as the same write error.
  if (transfer.badStatus || (code == CURLE_OK && transfer.status != 200)) {
    result.outcome = HttpOutcome::kBadStatus;
  } else if (transfer.stopped) {
    result.outcome = HttpOutcome::kStopped;
  } else if (code == CURLE_OK) {
    result.outcome = HttpOutcome::kComplete;
  } else {
    // Status 0 means no response was received at all.
    result.outcome = transfer.status == 0 ? HttpOutcome::kNotOpened : HttpOutcome::kReadFailed;
  }
  return result;
}

}  // namespace updater
