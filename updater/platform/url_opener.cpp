/*
 * Checks an address and hands it to an external opener program, without waiting for that program.
 */
#include "updater/platform/url_opener.h"

#include <spawn.h>
#include <strings.h>

#include <cstdlib>

extern char** environ;

namespace updater {

bool IsWebAddress(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const size_t length = std::char_traits<char>::length(scheme);
    if (url.size() > length && strncasecmp(url.c_str(), scheme, length) == 0) {
      for (char c : url) {
        // Spaces, control characters and DEL are refused anywhere in the address.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
          return false;
        }
      }
      return true;
    }
  }
  return false;
}

bool OpenWebPage(const std::string& url) {
  if (!IsWebAddress(url)) {
    return false;
  }
  const char* opener = std::getenv("BRENMOR_URL_OPENER");
  std::string program = opener != nullptr && *opener != '\0' ? opener : "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // The program is looked up in PATH and gets the address as one argument, with no shell between.
  // True means it was started, not that a page appeared.
  return posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace updater
