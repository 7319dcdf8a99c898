#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace updater {

// An optional content package offered by the server configuration.
struct OptionalContent {
  std::string name;        // the section name
  std::string folder;      // folder inside the installation
  std::string defaultUrl;  // base used when the package lists no URLs
  std::vector<std::string> urls;
  uint16_t chosenUrl = 0;
  uint64_t maxPatchSize = 0;  // bytes, 0 = no limit
};

// Where the updater fetches from: the server list and what the chosen
// server's configuration said.
struct ServerChoice {
  static constexpr size_t kMaxServers = 10;
  static constexpr size_t kMaxAlternates = 10;
  static constexpr size_t kMaxPackages = 10;
  static constexpr size_t kMaxPackageUrls = 10;

  std::vector<std::string> servers;
  std::string fallback;
  size_t chosen = 0;
  bool redirected = false;
  std::string patcherFileBase;
  std::string productFileBase;
  std::string patcherManifestBase;
  std::string productManifestBase;
  std::vector<std::pair<std::string, std::string>> alternates;  // patcher, product file base
  uint64_t maxPatchSize = 0;                                     // bytes, 0 = no limit
  bool unsupported = false;
  std::vector<OptionalContent> packages;
};

}  // namespace updater
