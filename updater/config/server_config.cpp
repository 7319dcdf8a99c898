/*
 * Reads a server's configuration text twice. The first pass goes line by line in a fixed order:
 * header, patcher base, product base, an unused line, then a keyword that may end the parse early
 * or introduce alternate bases and a patch size limit. The second treats the same text as an ini
 * file, for the optional packages and for manifest bases that override the earlier ones. Results
 * go into choice and the returned kind tells how the parse ended; an early return leaves the rest
 * of choice as it was.
 */
#include "updater/config/server_config.h"

#include <cstdlib>

#include "updater/config/text_lines.h"
#include "updater/config/updater_ini.h"

namespace updater {
namespace {

constexpr uint64_t kMegabyte = 1048576;

// 3 gives 3145728 bytes. Zero and negative values give 0, which stands for no limit.
uint64_t Megabytes(long value) { return value > 0 ? static_cast<uint64_t>(value) * kMegabyte : 0; }

void ReadPackages(UpdaterIni& ini, ServerChoice& choice) {
  choice.packages.clear();
  if (!ini.FindSection("options")) {
    return;
  }
  // Each section after "options" is one package, until "/options" or the limit is reached. The
  // count is tested first, so no further section is read once the list is full.
  while (choice.packages.size() < ServerChoice::kMaxPackages && ini.NextSection()) {
    OptionalContent package;
    package.name = ini.SectionName();
    if (EqualsNoCase(package.name, "/options")) {
      break;
    }
    int maxPatchSize = 0;
    ini.GetInt("max_patch_size", maxPatchSize, 0);
    package.maxPatchSize = Megabytes(maxPatchSize);
    if (!ini.GetString("directory", package.folder, "") || !ini.GetString("default_url", package.defaultUrl, "")) {
      // A package without a directory or default address ends the whole list, not just itself; the
      // packages read before it are kept.
      break;
    }
    std::string url;
    while (package.urls.size() < ServerChoice::kMaxPackageUrls && ini.NextValue(url)) {
      package.urls.push_back(url);
    }
    choice.packages.push_back(package);
  }
}

}  // namespace

ServerConfigResult ParseServerConfig(std::string_view text, ServerChoice& choice, const std::function<int()>& random) {
  ServerConfigResult result;
  TextLines lines(text, 1023);
  std::string line;
  if (!lines.Next(line) || line != "Vantor Patch") {
    result.kind = ServerConfigResult::Kind::kBadHeader;
    return result;
  }
  std::string patcher;
  std::string product;
  // The results need no test: both strings start empty, and an empty base is reported below.
  lines.Next(patcher);
  lines.Next(product);
  if (patcher.empty()) {
    result.kind = ServerConfigResult::Kind::kNoPatcherBase;
    return result;
  }
  if (product.empty()) {
    result.kind = ServerConfigResult::Kind::kNoProductBase;
    return result;
  }
  choice.patcherFileBase = ToLower(patcher);
  choice.productFileBase = ToLower(product);
  // Reset because the same choice is parsed again after a redirect, and values from the earlier
  // text must not remain.
  choice.alternates.clear();
  choice.maxPatchSize = 0;

  std::string unused;
  std::string keyword;
  lines.Next(unused);
  lines.Next(keyword);
  if (EqualsNoCase(keyword, "down")) {
    // Takes at most five status lines, fewer when the text ends sooner.
    for (int i = 0; i < 5 && lines.Next(line); ++i) {
      result.statusLines.push_back(line);
    }
    result.kind = ServerConfigResult::Kind::kDown;
    return result;
  }
  if (EqualsNoCase(keyword, "unsupported")) {
    choice.unsupported = true;
    result.kind = ServerConfigResult::Kind::kUnsupported;
    return result;
  }
  if (EqualsNoCase(keyword, "uurl")) {
    lines.Next(line);
    // Overwrites the chosen entry, so the repeated read goes to the new address. If chosen is not
    // a valid index, the address is added and chosen is pointed at it.
    if (choice.chosen < choice.servers.size()) {
      choice.servers[choice.chosen] = ToLower(line);
    } else {
      choice.servers.push_back(ToLower(line));
      choice.chosen = choice.servers.size() - 1;
    }
    choice.redirected = true;
    result.kind = ServerConfigResult::Kind::kRedirected;
    return result;
  }
  if (EqualsNoCase(keyword, "mft")) {
    lines.Next(line);
    lines.Next(line);
  } else if (EqualsNoCase(keyword, "aurl")) {
    while (choice.alternates.size() < ServerChoice::kMaxAlternates) {
      std::string first;
      std::string second;
      // A pair is stored only when both of its lines are present and not blank; the blank line
      // that ends the list is used up by this test.
      if (!lines.Next(first) || first.empty() || !lines.Next(second) || second.empty()) {
        break;
      }
      choice.alternates.emplace_back(first, second);
    }
    lines.Next(keyword);
  }
  if (EqualsNoCase(keyword, "mps") && lines.Next(line)) {
    choice.maxPatchSize = Megabytes(std::strtol(line.c_str(), nullptr, 10));
  }

  if (choice.alternates.empty()) {
    choice.patcherManifestBase = choice.patcherFileBase;
    choice.productManifestBase = choice.productFileBase;
  } else {
    const size_t n = choice.alternates.size();
    // Files come from alternate m and manifests from the one after it, wrapping round, so with two
    // or more alternates the two come from different entries. With n = 3 and m = 2, files use
    // entry 2 and manifests entry 0; with n = 1 both use entry 0.
    const size_t m = static_cast<size_t>(random()) % n;
    choice.patcherFileBase = choice.alternates[m].first;
    choice.productFileBase = choice.alternates[m].second;
    choice.patcherManifestBase = choice.alternates[(m + 1) % n].first;
    choice.productManifestBase = choice.alternates[(m + 1) % n].second;
  }

  UpdaterIni ini;
  ini.OpenText(text);
  ReadPackages(ini, choice);
  // Runs after the choice above so that it wins over it. Each key works alone: with only "patcher"
  // given, the product manifest base stays as chosen.
  if (ini.FindSection("mft")) {
    std::string base;
    if (ini.GetString("patcher", base, "")) {
      choice.patcherManifestBase = ToLower(base);
    }
    if (ini.GetString("product", base, "")) {
      choice.productManifestBase = ToLower(base);
    }
  }
  return result;
}

}  // namespace updater
