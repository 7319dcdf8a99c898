#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "updater/config/local_settings.h"
#include "updater/config/server_choice.h"
#include "updater/core/updater_context.h"
#include "updater/net/http_session.h"
#include "updater/ui/updater_ui.h"

namespace updater {

// The states of the updater's state machine.
enum UpdaterStateId : uint32_t {
  kStateConnect = 0,
  kStateStartDialog = 2,
  kStateUnsupported = 3,
  kStateAfterStartDialog = 4,
  kStateServerConfig = 5,
  kStateSelfUpdate = 6,
  kStateNotes = 7,
  kStateProduct = 8,
  kStateOptional = 9,
  kStateLaunch = 12,
  kStatePrepatchOffer = 13,
  kStateWaitForPlay = 14,
  kStateFinish = 15,
};

// Result of start-up: go on, or leave the program with exitCode.
struct StartupResult {
  bool proceed = true;
  int exitCode = 0;
};

// The updater: its process-wide state, its main window's events, the state
// machine stepped whenever the message queue is empty, start-up and exit.
class UpdaterApp : public MainWindowEvents {
 public:
  explicit UpdaterApp(UpdaterUi& ui);

  // Command line (the arguments after the program name, joined by spaces).
  void SetCommandLine(const std::vector<std::string>& args);

  // Start-up in the folder of the program file programPath: settings, the
  // self-copy when the program runs under another name than "patch.bin", the
  // server list, the pre-patch check and the texts.
  StartupResult Startup(const std::string& programPath);

  // Creates the main window, runs the message loop and the exit handler;
  // returns the program's exit code: 0, or 1 when the login program could
  // not be started.
  int Run();

  // One step of the state machine (UpdaterStep).
  void Step();
  // The exit handler (UpdaterExit).
  void Exit();

  void OnCommand(int controlId) override;
  void OnLinkClicked(const std::string& linkText) override;
  void OnClose() override;

 private:
  bool SelfCopy(const std::string& programPath, int& exitCode);
  bool PrepatchStartCheck();
  void StepConnect();
  void StepServerConfig();
  void StepSelfUpdate();
  void StepProduct();
  void StepOptional();
  void StepFinish();
  void FinishWindow();
  // Plays the movies and starts the login program; shows an error box and
  // sets a failing exit code when the login program cannot be started.
  void Launch();

  UpdaterUi& ui_;
  UpdaterContext context_;
  HttpSession session_;
  LocalSettings settings_;
  ServerChoice servers_;
  uint32_t state_ = kStateConnect;
  int exitCode_ = 0;
};

}  // namespace updater
