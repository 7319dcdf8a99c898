#pragma once

#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "updater/ui/headless/headless_script.h"
#include "updater/ui/updater_ui.h"

namespace updater {

// The updater's windows without a display: controls are plain records, the
// user is played by a script, modal dialogs run their timers at once, and
// every text shown is written to a transcript.
class HeadlessUi : public UpdaterUi {
 public:
  explicit HeadlessUi(HeadlessScript script);
  ~HeadlessUi() override;

  bool CreateMainWindow(int dialogId, MainWindowEvents& events) override;
  void ShowMainWindow(bool visible) override;
  void DestroyMainWindow() override;
  void SetTitle(const std::string& text) override;
  void SetControlText(int controlId, const std::string& text) override;
  void SetProgress(int controlId, int percent) override;
  void EnableControl(int controlId, bool enabled) override;
  void ShowControl(int controlId, bool visible) override;
  void SetDefaultButton(int controlId) override;
  void FocusControl(int controlId) override;
  void StretchNotesToPlay() override;
  std::string Title() const override;
  std::string ControlText(int controlId) const override;
  int Progress(int controlId) const override;
  bool IsControlEnabled(int controlId) const override;
  bool IsControlVisible(int controlId) const override;
  bool IsMainWindowVisible() const override;
  PumpResult PumpMessage() override;
  BoxAnswer MessageBox(const std::string& text, const std::string& caption, BoxKind kind) override;
  int RunDialog(int dialogId, DialogProc& proc) override;

  struct Box {
    std::string caption;
    std::string text;
  };
  const std::vector<Box>& Boxes() const { return boxes_; }
  // Titles of the modal dialogs as they were shown, in order.
  const std::vector<std::string>& DialogTitles() const { return dialogTitles_; }

 private:
  struct Control {
    std::string text;
    int progress = 0;
    bool enabled = true;
    bool visible = true;
  };
  friend class HeadlessDialog;

  void Log(const std::string& what, const std::string& text);

  HeadlessScript script_;
  FILE* transcript_ = nullptr;
  MainWindowEvents* events_ = nullptr;
  bool created_ = false;
  bool destroyed_ = false;
  bool visible_ = false;
  bool playHandled_ = false;
  int pumps_ = 0;
  std::string title_;
  std::map<int, Control> controls_;
  std::deque<int> posted_;
  std::vector<Box> boxes_;
  std::vector<std::string> dialogTitles_;
  size_t boxAnswerIndex_ = 0;
};

}  // namespace updater
