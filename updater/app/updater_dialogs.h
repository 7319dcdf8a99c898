#pragma once

#include <string>

#include "updater/core/updater_context.h"
#include "updater/ui/updater_ui.h"

namespace updater {

// Start dialog 113: counts down 30 seconds in its title, then starts the
// update; offers the optional-downloads page and the complete file check.
class StartDialogProc : public DialogProc {
 public:
  StartDialogProc(UpdaterContext& context, std::string optionalDownloadsUrl)
      : context_(context), url_(std::move(optionalDownloadsUrl)) {}
  void OnInit(DialogHost& dialog) override;
  void OnCommand(DialogHost& dialog, int controlId) override;
  void OnTimer(DialogHost& dialog) override;

 private:
  void StartUpdate(DialogHost& dialog);

  UpdaterContext& context_;
  std::string url_;
  int count_ = 30;
};

// Pre-patch offer dialog 106: OK starts pre-patching, also after 30 seconds.
class PrepatchDialogProc : public DialogProc {
 public:
  explicit PrepatchDialogProc(UpdaterContext& context) : context_(context) {}
  void OnInit(DialogHost& dialog) override;
  void OnCommand(DialogHost& dialog, int controlId) override;
  void OnTimer(DialogHost& dialog) override;

 private:
  UpdaterContext& context_;
  int count_ = 30;
};

// Unsupported-installation dialog 105: fixed texts and a link to the
// download page.
class UnsupportedDialogProc : public DialogProc {
 public:
  static constexpr const char* kDownloadPage = "https://www.embervale.example/download";

  explicit UnsupportedDialogProc(UpdaterContext& context) : context_(context) {}
  void OnInit(DialogHost& dialog) override;
  void OnCommand(DialogHost& dialog, int controlId) override;
  void OnTimer(DialogHost&) override {}

 private:
  UpdaterContext& context_;
};

}  // namespace updater
