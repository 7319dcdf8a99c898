/*
 * Loads the two saved numbers from patch.dat and the optional-downloads address from ucfg.dat, and
 * writes the numbers back. The address is read only, and the written text is built from the
 * settings alone, so other keys found in patch.dat are not carried over.
 */
#include "updater/config/local_settings.h"

#include "updater/config/updater_ini.h"
#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"

namespace updater {

LocalSettings ReadLocalSettings(const std::string& patchDatPath, const std::string& ucfgPath) {
  LocalSettings settings;
  UpdaterIni ini;
  if (ini.Open(patchDatPath) && ini.FindSection("settings")) {
    int value = 0;
    ini.GetInt("cmdkey", value, 0);
    settings.cmdkey = value;
    ini.GetInt("seenmovie", value, 0);
    settings.seenmovie = value;
  }
  if (ini.Open(ucfgPath) && ini.FindSection("optional_downloads")) {
    ini.GetString("url", settings.optionalDownloadsUrl, "");
  }
  return settings;
}

std::string FormatPatchDat(const LocalSettings& settings) {
  std::string text = "[settings]\n";
  // Zero is left out because the reader takes 0 for a missing key. A cmdkey of 7 with seenmovie 0
  // gives just the section line and "cmdkey=7".
  if (settings.cmdkey != 0) {
    text += "cmdkey=" + std::to_string(settings.cmdkey) + "\n";
  }
  if (settings.seenmovie != 0) {
    text += "seenmovie=" + std::to_string(settings.seenmovie) + "\n";
  }
  return text;
}

bool WritePatchDat(const std::string& path, const LocalSettings& settings) {
  return WriteFileReplacing(ResolvePath(path), FormatPatchDat(settings), 0644);
}

}  // namespace updater
