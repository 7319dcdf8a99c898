#pragma once

#include <cstdint>
#include <string>

namespace updater {

// The updater's own state kept between runs.
struct LocalSettings {
  int32_t cmdkey = 0;
  int32_t seenmovie = 0;
  std::string optionalDownloadsUrl;
};

// patch.dat [settings] "cmdkey" and "seenmovie"; ucfg.dat
// [optional_downloads] "url". Missing files or keys leave the defaults.
LocalSettings ReadLocalSettings(const std::string& patchDatPath, const std::string& ucfgPath);

// The text of patch.dat: "[settings]" and each non-zero value.
std::string FormatPatchDat(const LocalSettings& settings);
bool WritePatchDat(const std::string& path, const LocalSettings& settings);

}  // namespace updater
