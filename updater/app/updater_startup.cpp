/*
 * Prepares a run before the main window is created: it enters the program's folder, reads the
 * settings, sees to it that the program runs as patch.bin, clears leftovers and picks a server at
 * random. For a pre-patch run it also asks that server whether the local manifest is out of date.
 * A refusal is reported through proceed and exitCode, and in pre-patch mode that code is 0, so
 * such a run ends quietly.
 */
#include <strings.h>

#include "updater/app/updater_app.h"
#include "updater/config/server_config_reader.h"
#include "updater/config/server_list.h"
#include "updater/core/manifest_time.h"
#include "updater/manifest/pre_manifest.h"
#include "updater/manifest/product_update.h"
#include "updater/platform/clock.h"
#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"
#include "updater/platform/process.h"
#include "updater/platform/random.h"
#include "updater/platform/temp_file.h"

namespace updater {
namespace {
constexpr int kProgramNotWritable = -5;
}

bool UpdaterApp::SelfCopy(const std::string& programPath, int& exitCode) {
  if (strcasecmp(NameOf(programPath).c_str(), "patch.bin") == 0) {
    return true;
  }
  // Tests up to four times with a one-second sleep between tests, so the program gives up after
  // about three seconds.
  for (int waits = 0; !IsWritable(programPath); ++waits) {
    if (waits == 3) {
      exitCode = context_.prepatch ? 0 : kProgramNotWritable;
      return false;
    }
    SleepMilliseconds(1000);
  }
  if (CopyFileTo(programPath, "patch.bin", 0755)) {
    // If the copy fails, or this call returns, the run goes on under its present name.
    ReplaceProcess("patch.bin", {"patch.bin", context_.commandLine});
  }
  return true;
}

bool UpdaterApp::PrepatchStartCheck() {
  if (!session_.Open(HttpSession::kUserAgent) || !ReadServerConfig(context_, session_, servers_, false)) {
    return false;
  }
  std::string preManifest;
  if (!session_.Fetch("http://" + servers_.productManifestBase + "/vpatch.dat", preManifest, 4096)) {
    return false;
  }
  // True means there is something to fetch. The failures above return false as well, so an
  // unreachable server ends the pre-patch run just as an up-to-date manifest does.
  return !LocalManifestCurrent(ResolvePath("pfl.mft"), ParsePreManifest(preManifest));
}

StartupResult UpdaterApp::Startup(const std::string& programPath) {
  SeedRandom(TickCount());
  StartupResult result;
  const std::string folder = FolderOf(programPath);
  if (!folder.empty()) {
    // Has to come before the settings are read and patch.bin is written, since those use relative
    // names; installFolder is later taken from the same current folder.
    ChangeFolder(folder);
  }
  settings_ = ReadLocalSettings("patch.dat", "ucfg.dat");
  if (!SelfCopy(programPath, result.exitCode)) {
    result.proceed = false;
    return result;
  }
  context_.installFolder = CurrentFolder();
  RemoveStaleTempFiles(context_.installFolder);
  InitTimeZone();
  RemoveFile(ResolvePath("vpatch.dat"));
  RemoveFile(ResolvePath("command.dat"));

  const auto list = ReadWholeFile(ResolvePath(context_.prepatch ? "prepatch.dat" : "update.dat"));
  const int listError = ParseServerList(list, servers_);
  if (listError != 0) {
    result.proceed = false;
    result.exitCode = context_.prepatch ? 0 : listError;
    return result;
  }
  // Needs at least one server, as a remainder by zero is undefined. With 3 servers, a draw of 7
  // picks index 1.
  servers_.chosen = static_cast<size_t>(NextRandom()) % servers_.servers.size();

  if (context_.prepatch && !PrepatchStartCheck()) {
    result.proceed = false;
    result.exitCode = 0;
    return result;
  }
  context_.strings.Load("language/patch_strings.dat");
  return result;
}

}  // namespace updater
