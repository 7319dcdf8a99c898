/*
 * Plays the updater's user interface without a display: control state is kept in maps, user input
 * comes from a HeadlessScript, and what would be shown goes to a transcript. PumpMessage stands in
 * for the window system's queue; it counts turns, posts the scripted presses in posted_ and
 * delivers one per call to the events object. Modal dialogs run in HeadlessDialog, which takes its
 * presses from the same script and writes to the same log.
 */
#include "updater/ui/headless/headless_ui.h"

#include "updater/ui/control_ids.h"

namespace updater {
namespace {

// The queued event that closes the main window rather than pressing a control.
constexpr int kCloseEvent = 0;

// Keeps a logged text on one line: a line feed becomes the two characters \n and a carriage return
// is dropped, so both line-end styles log alike.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

}  // namespace

// A modal dialog without a display.
class HeadlessDialog : public DialogHost {
 public:
  HeadlessDialog(HeadlessUi& ui, int dialogId) : ui_(ui), dialogId_(dialogId) {}

  void SetTitle(const std::string& text) override {
    title_ = text;
    ui_.dialogTitles_.push_back(text);
    ui_.Log("dialog " + std::to_string(dialogId_) + " title", text);
  }
  std::string Title() const override { return title_; }
  void SetControlText(int controlId, const std::string& text) override {
    ui_.Log("dialog " + std::to_string(dialogId_) + " text " + std::to_string(controlId), text);
  }
  bool IsChecked(int controlId) const override {
    return dialogId_ == kStartDialog && controlId == kIdFullCheckBox && ui_.script_.checkFullCheck;
  }
  // Nothing is clickable here; a click on the link has to come from the script as a press of its
  // id.
  void MakeHyperlink(int controlId) override {
    ui_.Log("dialog " + std::to_string(dialogId_) + " link", std::to_string(controlId));
  }
  // The interval is ignored: Run ticks again at once as long as the flag is set, so scripted runs
  // do not wait.
  void StartTimer(unsigned) override { timer_ = true; }
  void StopTimer() override { timer_ = false; }
  void Show(bool) override {}
  void End(int result) override {
    ended_ = true;
    result_ = result;
  }

  // Each round picks one source of input: first the scripted presses, then the timer, and with
  // neither left it presses Cancel. With a timer running, the loop goes on until the procedure
  // ends the dialog or stops the timer.
  int Run(DialogProc& proc) {
    proc.OnInit(*this);
    // A reference into the script, so presses are used up for good: if the same dialog opens again
    // it goes on with those left over. A dialog without an entry gets an empty list.
    std::vector<int>& presses = ui_.script_.dialogPresses[dialogId_];
    while (!ended_) {
      if (!presses.empty()) {
        const int press = presses.front();
        // Removed before the command runs, so a dialog opened from within it does not get the same
        // press again.
        presses.erase(presses.begin());
        proc.OnCommand(*this, press);
      } else if (timer_) {
        proc.OnTimer(*this);
      } else {
        proc.OnCommand(*this, kIdCancel);
        // Ends the dialog even if its procedure ignores Cancel; without this the loop would not
        // finish.
        if (!ended_) {
          End(kIdCancel);
        }
      }
    }
    ui_.Log("dialog " + std::to_string(dialogId_) + " ended", std::to_string(result_));
    return result_;
  }

 private:
  HeadlessUi& ui_;
  int dialogId_;
  std::string title_;
  bool timer_ = false;
  bool ended_ = false;
  int result_ = 0;
};

HeadlessUi::HeadlessUi(HeadlessScript script) : script_(std::move(script)) {
  if (!script_.transcriptPath.empty()) {
    // Appends, so earlier runs stay in the file. If it cannot be opened, transcript_ is null and
    // Log does nothing.
    transcript_ = std::fopen(script_.transcriptPath.c_str(), "a");
  }
}

HeadlessUi::~HeadlessUi() {
  if (transcript_ != nullptr) {
    std::fclose(transcript_);
  }
}

void HeadlessUi::Log(const std::string& what, const std::string& text) {
  if (transcript_ != nullptr) {
    std::fprintf(transcript_, "%s: %s\n", what.c_str(), OneLine(text).c_str());
    // Written out after each entry, so the transcript is up to date even if the process ends
    // abruptly.
    std::fflush(transcript_);
  }
}

// Replaces the control state with a fresh set for the given layout. The turn count and
// playHandled_ are left alone, so the script's turn numbers run on across windows.
bool HeadlessUi::CreateMainWindow(int dialogId, MainWindowEvents& events) {
  events_ = &events;
  created_ = true;
  destroyed_ = false;
  visible_ = false;
  controls_.clear();
  std::vector<int> ids = {kIdCancel, kIdOverallProgress, kIdFileProgress, kIdStatusUpper, kIdStatusLower,
                          kIdVersion};
  if (dialogId == kMainDialog) {
    ids.insert(ids.end(), {kIdPlay, kIdNotes, kIdUpperFrame, kIdLowerFrame});
  }
  for (int id : ids) {
    controls_[id] = Control{};
  }
  if (dialogId == kMainDialog) {
    // Play starts disabled, as in the GTK window; enabling it is what later triggers the scripted
    // press.
    controls_[kIdPlay].enabled = false;
  }
  Log("window", std::to_string(dialogId));
  return true;
}

void HeadlessUi::ShowMainWindow(bool visible) {
  if (visible != visible_) {
    Log("window", visible ? "shown" : "hidden");
  }
  visible_ = visible;
}

// Leaves controls_ in place, so texts and progress can still be read after the window is gone.
// Without a window it logs nothing and does not cause a quit.
void HeadlessUi::DestroyMainWindow() {
  if (created_) {
    Log("window", "destroyed");
    destroyed_ = true;
  }
  created_ = false;
  visible_ = false;
}

void HeadlessUi::SetTitle(const std::string& text) {
  if (text != title_) {
    Log("title", text);
  }
  title_ = text;
}

void HeadlessUi::SetControlText(int controlId, const std::string& text) {
  auto it = controls_.find(controlId);
  if (it == controls_.end()) {
    return;
  }
  // Logs changes only, so setting the same text again and again does not fill the transcript.
  if (it->second.text != text) {
    Log("text " + std::to_string(controlId), text);
  }
  it->second.text = text;
}

void HeadlessUi::SetProgress(int controlId, int percent) {
  auto it = controls_.find(controlId);
  if (it != controls_.end()) {
    // Kept as given, with no clamping to 0..100 and no log entry.
    it->second.progress = percent;
  }
}

void HeadlessUi::EnableControl(int controlId, bool enabled) {
  auto it = controls_.find(controlId);
  if (it != controls_.end()) {
    it->second.enabled = enabled;
  }
}

void HeadlessUi::ShowControl(int controlId, bool visible) {
  auto it = controls_.find(controlId);
  if (it != controls_.end()) {
    it->second.visible = visible;
  }
}

void HeadlessUi::SetDefaultButton(int controlId) { Log("default", std::to_string(controlId)); }
void HeadlessUi::FocusControl(int) {}
void HeadlessUi::StretchNotesToPlay() { Log("notes", "stretched"); }
std::string HeadlessUi::Title() const { return title_; }

std::string HeadlessUi::ControlText(int controlId) const {
  auto it = controls_.find(controlId);
  return it != controls_.end() ? it->second.text : std::string();
}

int HeadlessUi::Progress(int controlId) const {
  auto it = controls_.find(controlId);
  return it != controls_.end() ? it->second.progress : 0;
}

bool HeadlessUi::IsControlEnabled(int controlId) const {
  auto it = controls_.find(controlId);
  return it != controls_.end() && it->second.enabled;
}

bool HeadlessUi::IsControlVisible(int controlId) const {
  auto it = controls_.find(controlId);
  return it != controls_.end() && it->second.visible;
}

bool HeadlessUi::IsMainWindowVisible() const { return visible_; }

PumpResult HeadlessUi::PumpMessage() {
  if (destroyed_) {
    return PumpResult::kQuit;
  }
  // No window has been created yet, so the turn is not counted.
  if (!created_) {
    return PumpResult::kIdle;
  }
  // Counts idle turns too; the script's turn numbers refer to calls, not to delivered events.
  ++pumps_;
  if (pumps_ == script_.cancelAfterPumps) {
    posted_.push_back(kIdCancel);
  }
  if (pumps_ == script_.closeAfterPumps) {
    posted_.push_back(kCloseEvent);
  }
  // Fires once, on the first turn that finds Play enabled in a visible window. A scripted Cancel
  // or close due on the same turn was queued before it and goes out first, leaving this press for
  // the next turn.
  if (!playHandled_ && IsControlEnabled(kIdPlay) && visible_) {
    playHandled_ = true;
    posted_.push_back(script_.pressPlay ? kIdPlay : kIdCancel);
  }
  if (posted_.empty()) {
    return PumpResult::kIdle;
  }
  const int command = posted_.front();
  posted_.pop_front();
  if (command == kCloseEvent) {
    Log("window", "close");
    events_->OnClose();
  } else {
    Log("press", std::to_string(command));
    events_->OnCommand(command);
  }
  // The handler may have destroyed the window, in which case the caller learns of it on this same
  // turn.
  return created_ ? PumpResult::kHandled : PumpResult::kQuit;
}

BoxAnswer HeadlessUi::MessageBox(const std::string& text, const std::string& caption, BoxKind kind) {
  boxes_.push_back({caption, text});
  Log("box " + caption, text);
  // Warnings are answered OK without using up a scripted answer. With the single answer "cancel",
  // a warning followed by two questions gets OK, Cancel, OK.
  if (kind == BoxKind::kWarning) {
    return BoxAnswer::kOk;
  }
  const BoxAnswer answer =
      boxAnswerIndex_ < script_.boxAnswers.size() ? script_.boxAnswers[boxAnswerIndex_++] : BoxAnswer::kOk;
  Log("box answer", answer == BoxAnswer::kOk ? "ok" : "cancel");
  return answer;
}

int HeadlessUi::RunDialog(int dialogId, DialogProc& proc) {
  HeadlessDialog dialog(*this, dialogId);
  return dialog.Run(proc);
}

}  // namespace updater
