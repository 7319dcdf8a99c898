/*
 * Carries out one state per call of Step, so the message loop can handle window events in between.
 * A normal run connects, may show the start dialog, reads the server configuration, updates the
 * updater itself, shows the notes, updates the product and optional content, and waits for Play.
 * Pre-patching starts with its offer instead and passes over the self-update, the notes and the
 * wait. Handlers leave the next state in state_ and hand their results on through context_,
 * session_ and servers_.
 */
#include "updater/app/updater_app.h"
#include "updater/app/updater_dialogs.h"
#include "updater/commands/command_runner.h"
#include "updater/config/server_config_reader.h"
#include "updater/manifest/optional_content.h"
#include "updater/manifest/patcher_update.h"
#include "updater/manifest/product_update.h"
#include "updater/manifest/update_notes.h"
#include "updater/net/updater_error.h"
#include "updater/platform/clock.h"
#include "updater/platform/file_system.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/control_ids.h"

namespace updater {

void UpdaterApp::Step() {
  switch (state_) {
    case kStateConnect:
      StepConnect();
      break;
    case kStateStartDialog: {
      StartDialogProc proc(context_, settings_.optionalDownloadsUrl);
      state_ = ui_.RunDialog(kStartDialog, proc) == kIdStartUpdate ? kStateAfterStartDialog : kStateFinish;
      break;
    }
    case kStateUnsupported: {
      UnsupportedDialogProc proc(context_);
      ui_.RunDialog(kUnsupportedDialog, proc);
      state_ = kStateFinish;
      break;
    }
    case kStateAfterStartDialog:
      state_ = kStateServerConfig;
      break;
    case kStateServerConfig:
      StepServerConfig();
      break;
    case kStateSelfUpdate:
      StepSelfUpdate();
      break;
    case kStateNotes:
      // The || binds tighter than the ?:, so with prepatch set the notes are not run and the
      // product state follows.
      state_ = context_.prepatch || RunUpdateNotes(context_, session_, servers_.productManifestBase) ? kStateProduct
                                                                                                     : kStateFinish;
      break;
    case kStateProduct:
      StepProduct();
      break;
    case kStateOptional:
      StepOptional();
      break;
    case kStateLaunch:
      Launch();
      state_ = kStateFinish;
      break;
    case kStatePrepatchOffer: {
      PrepatchDialogProc proc(context_);
      state_ = ui_.RunDialog(kPrepatchOfferDialog, proc) == kIdOk ? kStateServerConfig : kStateFinish;
      break;
    }
    case kStateWaitForPlay:
      // Nothing here changes the state; OnCommand does that when a button is pressed. The short
      // sleep keeps the idle loop from using a whole processor.
      SleepMilliseconds(1);
      break;
    case kStateFinish:
      StepFinish();
      // Leaves without the cancelled test below, which could only set the same state again.
      return;
    default:
      state_ = kStateFinish;
      break;
  }
  // A cancel during a step overrides the state that step chose.
  if (context_.cancelled) {
    state_ = kStateFinish;
  }
}

void UpdaterApp::StepConnect() {
  // The session is already open in this mode: PrepatchStartCheck opened it, and start-up would not
  // have gone on otherwise.
  if (context_.prepatch) {
    state_ = kStatePrepatchOffer;
    return;
  }
  if (!session_.Open(HttpSession::kUserAgent)) {
    ui_.MessageBox(context_.Text(texts::kNoInternet), context_.Text(texts::kErrorCaption), BoxKind::kWarning);
    state_ = kStateFinish;
    return;
  }
  state_ = settings_.optionalDownloadsUrl.empty() ? kStateServerConfig : kStateStartDialog;
}

void UpdaterApp::StepServerConfig() {
  ui_.ShowMainWindow(true);
  if (ReadServerConfig(context_, session_, servers_, true)) {
    state_ = context_.prepatch ? kStateProduct : kStateSelfUpdate;
  } else if (servers_.unsupported) {
    state_ = kStateUnsupported;
  } else if (context_.cancelled) {
    state_ = kStateFinish;
  } else if (servers_.redirected) {
    // The redirect has replaced the chosen server's address, so the next idle step runs this state
    // again and reads from the new one.
    state_ = kStateServerConfig;
  } else {
    // Pre-patching ends without an error box.
    if (!context_.prepatch) {
      ShowUpdaterError(context_, context_.Text(texts::kCannotConnect));
    }
    state_ = kStateFinish;
  }
}

void UpdaterApp::StepSelfUpdate() {
  switch (RunPatcherUpdate(context_, session_, servers_)) {
    case PatcherUpdate::kUpdated:
      ui_.MessageBox(context_.Text(texts::kRestart), context_.Text(texts::kTitle), BoxKind::kWarning);
      // The restart itself happens in Exit, after the message loop has ended.
      context_.restartAfterExit = true;
      state_ = kStateFinish;
      break;
    case PatcherUpdate::kCurrent:
      state_ = kStateNotes;
      break;
    case PatcherUpdate::kFailed:
      state_ = kStateFinish;
      break;
  }
}

void UpdaterApp::StepProduct() {
  ui_.SetControlText(kIdStatusUpper, context_.Text(texts::kCheckingFiles));
  ui_.SetControlText(kIdStatusLower, context_.Text(texts::kPleaseWait));
  // The commands run before the manifest step, so that step sees the files as the commands left
  // them. A failed download is no error in itself: unless the user cancelled, the product is still
  // checked.
  if (session_.Download("http://" + servers_.productManifestBase + "/command.dat", "command.dat", 0)) {
    RunCommandFile(context_, "command.dat", settings_.cmdkey);
    RemoveFile("command.dat");
  }
  // Cancelled may come from the user or from a "seopen" command that opened its page.
  if (context_.cancelled) {
    state_ = kStateFinish;
    return;
  }
  const bool ok = RunProductManifestStep(context_, session_, servers_.productManifestBase,
                                         ProductFileBases(servers_), servers_.maxPatchSize, kProductTexts);
  state_ = ok ? kStateOptional : kStateFinish;
}

void UpdaterApp::StepOptional() {
  // The optional content is fetched in pre-patch mode too, because it is the left operand; only
  // the Play button and the wait are left out.
  if (!RunOptionalContent(context_, session_, servers_) || context_.prepatch) {
    state_ = kStateFinish;
    return;
  }
  FinishWindow();
  state_ = kStateWaitForPlay;
}

void UpdaterApp::StepFinish() {
  // Pre-patching leaves patch.dat as it is, so a cmdkey raised during such a run is not kept.
  if (!context_.prepatch) {
    WritePatchDat(context_.installFolder + "/patch.dat", settings_);
  }
  ChangeFolder(context_.installFolder);
  session_.Close();
  ui_.DestroyMainWindow();
}

}  // namespace updater
