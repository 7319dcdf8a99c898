/*
 * Sets up the updater and runs it: the crash filter comes first, then the windows, the command
 * line, start-up and the message loop. Start-up may end the program with its own exit code.
 */
#include "updater/app/updater_main.h"

#include "updater/app/ui_factory.h"
#include "updater/app/updater_app.h"
#include "updater/crash/crash_filter.h"
#include "updater/platform/process.h"

namespace updater {
namespace {
constexpr int kNoWindows = -1;
}

int UpdaterMain(int argc, char** argv) {
  InstallCrashFilter();
  // Copied before CreateUpdaterUi, which takes argc and argv by reference and may change them. The
  // test on argc avoids stepping past an empty argument array.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::unique_ptr<UpdaterUi> ui = CreateUpdaterUi(argc, argv);
  if (!ui) {
    return kNoWindows;
  }
  UpdaterApp app(*ui);
  app.SetCommandLine(args);
  const StartupResult startup = app.Startup(OwnProgramPath());
  if (!startup.proceed) {
    return startup.exitCode;
  }
  return app.Run();
}

}  // namespace updater
