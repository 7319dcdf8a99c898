/*
 * Decides which downloaded files count as programs the updater runs, and supplies the key their
 * signatures are checked with.
 */
#include "updater/manifest/program_signature.h"

#include <cstdlib>

#include "updater/config/text_lines.h"
#include "updater/core/safe_path.h"
#include "updater/manifest/release_key.h"
#include "updater/platform/file_system.h"

namespace updater {

bool IsLaunchableProgram(const std::string& relativePath) {
  const auto safe = SafeRelativePath(relativePath);
  if (!safe) {
    return false;
  }
  // The whole path is compared, not just the name, so a login.dll inside some other folder does
  // not match.
  const std::string path = ToLower(*safe);
  for (const char* name : {"brenmor.exe", "brenmor", "patch.bin", "login.dll", "login", "movie/binkplay.exe",
                           "movie/binkplay"}) {
    if (path == name) {
      return true;
    }
  }
  return false;
}

Bytes SigningPublicKey() {
  const char* setting = std::getenv("BRENMOR_SIGNING_KEY");
  // An empty setting counts as unset.
  if (setting == nullptr || *setting == '\0') {
    return Bytes(kReleasePublicKey, kReleasePublicKey + kReleasePublicKeySize);
  }
  const auto key = ReadWholeFile(setting);
  return key ? Bytes(key->begin(), key->end()) : Bytes();
}

}  // namespace updater
