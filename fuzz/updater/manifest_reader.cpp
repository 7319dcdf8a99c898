// Feeds arbitrary bytes to the manifest readers: the text manifest, the
// binary pre-manifest and the notes manifest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "updater/manifest/manifest_reader.h"
#include "updater/manifest/notes_manifest.h"
#include "updater/manifest/pre_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const updater::ManifestText manifest = updater::ParseManifestText(text);
  for (const updater::ManifestEntry& entry : manifest.entries) {
    const std::string slashed = "/" + entry.path + "/";
    if (entry.path.empty() || entry.path[0] == '/' || slashed.find("/../") != std::string::npos ||
        entry.path.find('\\') != std::string::npos) {
      __builtin_trap();
    }
  }
  updater::ParsePreManifest(text);
  updater::ParseNotesManifest(text);
  return 0;
}
