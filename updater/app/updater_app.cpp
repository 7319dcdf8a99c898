/*
 * Runs the main window: it takes the command line, fills in the first texts and then pumps
 * messages, calling Step only when none is waiting. Button events do no work themselves; they set
 * state_, which the next idle step picks up. SetCommandLine has to come before Run, because the
 * prepatch flag it derives selects the dialog and its texts. Exit removes the two downloaded data
 * files and can start the program again.
 */
#include "updater/app/updater_app.h"

#include <cstdlib>

#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"
#include "updater/platform/process.h"
#include "updater/platform/url_opener.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/control_ids.h"

namespace updater {
namespace {
constexpr size_t kMaxCommandLine = 1039;
constexpr const char* kVersionText = "v 1.64";
constexpr int kLoginNotStarted = 1;
}  // namespace

UpdaterApp::UpdaterApp(UpdaterUi& ui) : ui_(ui), session_(context_) {
  context_.ui = &ui;
  // Ends the process from inside a transfer. Control never gets back to Run, so the Exit call
  // after the message loop is not reached and has to be made here.
  context_.quitDuringTransfer = [this] {
    Exit();
    std::exit(0);
  };
}

void UpdaterApp::SetCommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) {
    line += line.empty() ? arg : " " + arg;
  }
  // The text is cut before the flags are searched, so a flag word beyond the limit has no effect.
  // The search is for substrings: an argument that merely contains "prepatch" turns the mode on.
  context_.commandLine = line.substr(0, kMaxCommandLine);
  context_.prepatch = context_.commandLine.find("prepatch") != std::string::npos;
  context_.fullCheck = context_.commandLine.find("fullcheck") != std::string::npos;
}

int UpdaterApp::Run() {
  const bool prepatch = context_.prepatch;
  if (!ui_.CreateMainWindow(prepatch ? kPrepatchMainDialog : kMainDialog, *this)) {
    return 1;
  }
  // With an optional-downloads address the start dialog comes first, so the main window stays
  // hidden until StepServerConfig shows it.
  if (settings_.optionalDownloadsUrl.empty()) {
    ui_.ShowMainWindow(true);
  }
  ui_.SetTitle(context_.Text(texts::kTitle));
  ui_.SetControlText(kIdCancel, context_.Text(texts::kCancel));
  if (!prepatch) {
    ui_.SetControlText(kIdPlay, context_.Text(texts::kPlay));
  }
  ui_.SetControlText(kIdVersion, kVersionText);
  ui_.SetControlText(kIdStatusUpper, context_.Text(texts::kConnecting));
  ui_.SetControlText(kIdStatusLower, context_.Text(texts::kPleaseWait));
  ui_.SetProgress(kIdOverallProgress, 0);
  ui_.SetProgress(kIdFileProgress, 0);
  while (true) {
    const PumpResult result = ui_.PumpMessage();
    if (result == PumpResult::kQuit) {
      break;
    }
    if (result == PumpResult::kIdle) {
      Step();
    }
  }
  Exit();
  return exitCode_;
}

void UpdaterApp::Exit() {
  const std::string folder = context_.installFolder.empty() ? std::string() : context_.installFolder + "/";
  RemoveFile(ResolvePath(folder + "vpatch.dat"));
  RemoveFile(ResolvePath(folder + "command.dat"));
  if (context_.restartAfterExit) {
    // Cleared before the start, so a second call of Exit launches no second copy.
    context_.restartAfterExit = false;
    const std::string program = FindProgram(folder + "brenmor.exe");
    if (!program.empty()) {
      StartProcess(program, {"brenmor.exe", context_.commandLine});
    }
  }
}

void UpdaterApp::OnCommand(int controlId) {
  if (controlId == kIdCancel) {
    // The flag is needed besides the state: a step still in progress may overwrite state_ when it
    // ends, and Step then looks at cancelled and returns to kStateFinish.
    context_.cancelled = true;
    state_ = kStateFinish;
  } else if (controlId == kIdPlay) {
    state_ = kStateLaunch;
  }
}

void UpdaterApp::OnLinkClicked(const std::string& linkText) { OpenWebPage(linkText); }

void UpdaterApp::OnClose() { ui_.DestroyMainWindow(); }

void UpdaterApp::FinishWindow() {
  ui_.EnableControl(kIdPlay, true);
  ui_.SetDefaultButton(kIdPlay);
  ui_.FocusControl(kIdNotes);
  for (int id : {kIdLowerFrame, kIdUpperFrame, kIdStatusUpper, kIdStatusLower, kIdFileProgress, kIdOverallProgress}) {
    ui_.ShowControl(id, false);
  }
  ui_.StretchNotesToPlay();
  ui_.SetTitle(context_.Text(texts::kPressPlay));
}

void UpdaterApp::Launch() {
  ui_.ShowMainWindow(false);
  const std::string player = FindProgram("movie\\binkplay.exe");
  const std::string logo = ResolvePath("movie\\halbrooklogo.bik");
  if (!player.empty() && FileExists(logo)) {
    RunProcessAndWait(player, {"movie\\binkplay.exe", logo, "/P /B2 /I102 /C /J /U1"});
  }
  const std::string intro = ResolvePath("movie\\intro_movie.bik");
  // The intro plays while seenmovie is 0. The 1 set afterwards outlasts this run only when
  // StepFinish writes patch.dat.
  if (settings_.seenmovie == 0 && !player.empty() && FileExists(intro)) {
    RunProcessAndWait(player, {"movie\\binkplay.exe", intro, "/D409 /R /B2 /I102 /C /J /U1"});
    settings_.seenmovie = 1;
  }
  const std::string login = FindProgram("login.dll");
  if (login.empty() || !StartProcess(login, {"login.dll", context_.commandLine})) {
    ui_.MessageBox(context_.Text(texts::kLoginNotStarted), context_.Text(texts::kErrorCaption), BoxKind::kWarning);
    // Run returns this value once the loop has ended, so the failure reaches the process's exit
    // code.
    exitCode_ = kLoginNotStarted;
  }
}

}  // namespace updater
