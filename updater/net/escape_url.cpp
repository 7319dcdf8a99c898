/*
 * Percent-escapes a fixed set of characters, so a space becomes %20; as '%' is in the set,
 * escaping twice changes the result.
 */
#include "updater/net/escape_url.h"

#include <cstring>

namespace updater {

std::string EscapeUrl(const std::string& url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  static constexpr size_t kMaxLength = 1023;
  std::string out;
  for (char c : url) {
    const bool escape = c != '\0' && std::strchr(" #%[]^`{}", c) != nullptr;
    const size_t needed = escape ? 3 : 1;
    // Stops before an escape that would not fit whole.
    if (out.size() + needed > kMaxLength) {
      break;
    }
    if (escape) {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace updater
