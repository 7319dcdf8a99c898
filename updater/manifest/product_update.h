#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "updater/core/updater_context.h"
#include "updater/manifest/pre_manifest.h"
#include "updater/text/updater_strings.h"

namespace updater {

class HttpSession;
struct ManifestEntry;

// The messages of one product manifest step: the product's or an optional
// content package's.
struct ProductStepTexts {
  TextLine noInfo;
  TextLine badPreManifest;
  TextLine badInfo;
  TextLine tooLarge;
  TextLine incomplete;
};
extern const ProductStepTexts kProductTexts;
extern const ProductStepTexts kPackageTexts;

// Reads the compressed manifest at path: its first compressedSize bytes
// unpacked to exactly size bytes.
bool InflateManifest(const std::string& path, const PreManifest& pre, std::string& text);

// The local manifest copy is current when it has the announced size and time.
bool LocalManifestCurrent(const std::string& path, const PreManifest& pre);

// The product manifest step in the working folder: pre-manifest, manifest
// (reused when current), the check of every file, the size limit and the
// fetch of stale files from fileBases.
bool RunProductManifestStep(UpdaterContext& context, HttpSession& session, const std::string& base,
                            const std::vector<std::string>& fileBases, uint64_t maxPatchSize,
                            const ProductStepTexts& messages);

}  // namespace updater
