/*
 * Handles the events of the start, pre-patch offer and unsupported dialogs. The first two run a
 * one-second timer that counts down in the title and accepts for the user at zero; each path that
 * ends them stops the timer first. The control id passed to End is the answer from which Step
 * picks the next state, while the unsupported dialog leads to the finish whatever its answer.
 */
#include "updater/app/updater_dialogs.h"

#include "updater/core/text_format.h"
#include "updater/platform/url_opener.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/control_ids.h"

namespace updater {

void StartDialogProc::OnInit(DialogHost& dialog) {
  dialog.SetTitle(FormatLine(context_.strings, texts::kCountdown, count_));
  dialog.SetControlText(kIdDialogText, context_.Text(texts::kStartIntro));
  dialog.SetControlText(kIdFullCheckBox, context_.Text(texts::kFullCheck));
  dialog.SetControlText(kIdOptionalDownloads, context_.Text(texts::kOptionalDownloads));
  dialog.SetControlText(kIdStartUpdate, context_.Text(texts::kStartUpdate));
  dialog.SetControlText(kIdStartCancel, context_.Text(texts::kCancel));
  dialog.StartTimer(1000);
}

void StartDialogProc::StartUpdate(DialogHost& dialog) {
  dialog.StopTimer();
  if (dialog.IsChecked(kIdFullCheckBox)) {
    // The box can only switch the full check on. Left unchecked, it does not undo a "fullcheck"
    // given on the command line.
    context_.fullCheck = true;
  }
  dialog.End(kIdStartUpdate);
}

void StartDialogProc::OnTimer(DialogHost& dialog) {
  if (count_ == 0) {
    StartUpdate(dialog);
    return;
  }
  // The title shows count_ before it is lowered. Starting from 30, the first tick shows 30 again,
  // the thirtieth shows 1, and the thirty-first finds 0 and starts the update.
  dialog.SetTitle(FormatLine(context_.strings, texts::kCountdown, count_));
  --count_;
}

void StartDialogProc::OnCommand(DialogHost& dialog, int controlId) {
  switch (controlId) {
    case kIdStartUpdate:
      StartUpdate(dialog);
      break;
    case kIdOptionalDownloads:
      dialog.Show(false);
      // The countdown is paused while the notice is open, or it could start the update behind it.
      // Cancel resumes with the count that was left.
      dialog.StopTimer();
      if (context_.ui->MessageBox(context_.Text(texts::kOptionalNotice), context_.Text(texts::kPleaseNote),
                                  BoxKind::kOkCancel) == BoxAnswer::kCancel) {
        dialog.StartTimer(1000);
        dialog.Show(true);
      } else {
        OpenWebPage(url_);
        // This id is not kIdStartUpdate, so Step goes to kStateFinish and the updater closes
        // without updating.
        dialog.End(kIdOptionalDownloads);
      }
      break;
    case kIdStartCancel:
    case kIdCancel:
      dialog.StopTimer();
      dialog.End(kIdStartCancel);
      break;
    default:
      break;
  }
}

void PrepatchDialogProc::OnInit(DialogHost& dialog) {
  dialog.SetTitle(context_.Text(texts::kPrepatchTitle));
  dialog.SetControlText(kIdDialogText, context_.Text(texts::kPrepatchOffer));
  dialog.SetControlText(kIdOk, context_.Text(texts::kOk));
  dialog.SetControlText(kIdCancel, context_.Text(texts::kCancel));
  dialog.StartTimer(1000);
}

void PrepatchDialogProc::OnTimer(DialogHost& dialog) {
  if (count_ == 0) {
    dialog.StopTimer();
    // Running out of time counts as OK, so an unattended offer is accepted.
    dialog.End(kIdOk);
    return;
  }
  dialog.SetTitle(FormatString("%s (%d)", context_.Text(texts::kPrepatchTitle).c_str(), count_));
  --count_;
}

void PrepatchDialogProc::OnCommand(DialogHost& dialog, int controlId) {
  if (controlId == kIdOk || controlId == kIdCancel) {
    dialog.StopTimer();
    dialog.End(controlId);
  }
}

void UnsupportedDialogProc::OnInit(DialogHost& dialog) {
  dialog.SetTitle("This is an old version of Vesk which is no longer supported.");
  dialog.SetControlText(kIdDialogText,
                        "You are running an old version of Embervale (Vesk) which is no longer supported.  You  "
                        "should uninstall this version, then download and install one of the newer versions of "
                        "Vesk from the following web page:");
  dialog.SetControlText(kIdUnsupportedLink, kDownloadPage);
  dialog.MakeHyperlink(kIdUnsupportedLink);
  dialog.SetControlText(kIdOk, context_.Text(texts::kOk));
}

void UnsupportedDialogProc::OnCommand(DialogHost& dialog, int controlId) {
  if (controlId == kIdUnsupportedLink) {
    // The dialog stays open after the page is opened; only OK or Cancel ends it.
    OpenWebPage(kDownloadPage);
  } else if (controlId == kIdOk || controlId == kIdCancel) {
    dialog.End(controlId);
  }
}

}  // namespace updater
